// The confetti jump pack, a covered cape and the crystal crown worn by the lab's avatar.
#include "itemrender/CrystalCrownRenderObject.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

using testsupport::ItemDrawRow;

constexpr uint16_t kConfetti = 10534;
constexpr uint16_t kCoveredCape = 8578;
constexpr uint16_t kCrown = 11116;
constexpr uint16_t kBareCoveredCape = 8580;
constexpr const char* kCapeSheet = "game/particles_large2.hxtex";
using Cells = std::set<std::pair<int32_t, int32_t>>;

class ConfettiJumpPackRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    ConfettiJumpPackRenderObjectTest()
    {
        AddItem(kConfetti, kSlotBack, 5, 5, "particles8.hxtex");
        ItemInfo& cape = AddItem(kCoveredCape, kSlotBack, 0, 0);
        cape.extraFile = kCapeSheet;
        cape.frameList = "0,0";
        cape.secondaryFrameList = "4,2|5,2|6,2";
        cape.animInterval = 100;
        AddItem(kCrown, kSlotHat, 2, 1, "particles8.hxtex");
        ItemInfo& bare = AddItem(kBareCoveredCape, kSlotBack, 0, 0);
        bare.extraFile = kCapeSheet;
        bare.frameList = "1,0";
        bare.animInterval = 0;
    }
    static Cells CellsOf(const std::vector<ItemDrawRow>& rows)
    {
        Cells cells;
        for (const ItemDrawRow& row : rows)
            cells.insert({row.cellX, row.cellY});
        return cells;
    }
};

// Two avatars boosting at once each get their own pair, placed at their own position (the rear one 8
// pixels behind); when the boost ends each stops its own pair, and a slot another effect took over
// meanwhile is left running.
TEST_F(ConfettiJumpPackRenderObjectTest, EachAvatarKeepsItsOwnPairAndStopsOnlyItsOwn)
{
    AvatarRenderData& a = Wear({0, 0, 0, 0, 0, 0, kConfetti, 0, 0});
    std::unique_ptr<NetAvatar> other =
        testsupport::MakeDrawnNetAvatar(2, kAvatarPos + CL_Vec2<float>{64.0f, 0.0f}, {0, 0, 0, 0, 0, 0, kConfetti, 0, 0}, false);
    AvatarRenderData& b = other->m_renderData;
    b.SetClothes(*other);
    b.m_pos = kAvatarPos + CL_Vec2<float>{64.0f, 0.0f};
    b.m_facingLeft = 1;
    Owner().m_bItemJump = true;
    other->m_bItemJump = true;
    Update();
    b.Update();
    ASSERT_EQ(RunningEmitters(615).size(), 2u);
    ASSERT_EQ(RunningEmitters(616).size(), 2u);
    for (const ParticleEmitter* rear : RunningEmitters(615)) {
        const bool ofA = rear->m_vars.m_pos == a.m_pos;
        EXPECT_TRUE(ofA || rear->m_vars.m_pos == b.m_pos);
        EXPECT_FLOAT_EQ(rear->m_vars.m_offset.x, ofA ? a.m_renderOffset.x - 8.0f : b.m_renderOffset.x + 8.0f);
        EXPECT_FLOAT_EQ(rear->m_vars.m_offset.y, (ofA ? a : b).m_renderOffset.y - 16.0f);
        EXPECT_FLOAT_EQ(rear->m_vars.m_value, ofA ? 1.0f : -1.0f);
    }
    // Another effect takes the slot of the first avatar's centre emitter.
    ParticleEmitter* taken = nullptr;
    for (ParticleEmitter* centre : RunningEmitters(616)) {
        if (centre->m_vars.m_pos == a.m_pos)
            taken = centre;
    }
    ASSERT_NE(taken, nullptr);
    taken->Setup(999, {0.0f, 0.0f}, 0.0f, false);
    Owner().m_bItemJump = false;
    Update();
    EXPECT_TRUE(taken->m_bActive);
    EXPECT_EQ(taken->m_vars.m_effectType, 999);
    EXPECT_EQ(RunningEmitters(615).size(), 1u);
    EXPECT_EQ(RunningEmitters(616).size(), 1u);
    other->m_bItemJump = false;
    b.Update();
    EXPECT_TRUE(RunningEmitters(615).empty());
    EXPECT_TRUE(RunningEmitters(616).empty());
    EXPECT_TRUE(taken->m_bActive);
}

// Walking cycles the lower row's four cells, the air shows the rising or the falling cell, standing
// the record's cell until the cover delay; then the cape covers: the back cell (6, r) behind and the
// cover cells in front one per period, holding the last, with one wing flap per rest.
TEST_F(ConfettiJumpPackRenderObjectTest, CoveredCapeWalksFliesAndCoversAfterItsDelay)
{
    AvatarRenderData& d = Wear({0, 0, 0, 0, 0, 0, kCoveredCape, 0, 0});
    SurfaceAnim* sheet = LoadItemSheet(kCapeSheet);
    struct Case {
        const char* name;
        bool onGround;
        CL_Vec2<float> velocity;
        Cells cells;
    };
    const Case cases[] = {
        {"walking", true, {40, 0}, {{0, 3}, {1, 3}, {2, 3}, {3, 3}}},
        {"rising", false, {0, -40}, {{1, 2}}},
        {"falling", false, {0, 40}, {{2, 2}}},
        {"standing", true, {0, 0}, {{0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Cells cells;
        for (int frame = 0; frame < 8; ++frame) {
            d.m_onGround = c.onGround;
            d.m_velocity = c.velocity;
            Frame(100);
            const Cells drawn = CellsOf(DrawsOf(sheet));
            cells.insert(drawn.begin(), drawn.end());
        }
        EXPECT_EQ(cells, c.cells);
    }
    EXPECT_TRUE(testsupport::HeardSoundFiles(m_host).empty());
    // The rest began on the first standing frame, 700 ms ago; covering starts at 2000 ms.
    Frame(1200);
    EXPECT_EQ(CellsOf(DrawsOf(sheet)), (Cells{{0, 0}}));
    const std::pair<int32_t, int32_t> covers[] = {{4, 2}, {5, 2}, {6, 2}, {6, 2}};
    Frame(100);
    for (const auto& cover : covers) {
        SCOPED_TRACE(cover.first);
        EXPECT_EQ(CellsOf(DrawsOf(sheet)), (Cells{{6, 2}, cover}));
        Frame(100);
    }
    EXPECT_EQ(testsupport::HeardSoundFiles(m_host), (std::vector<std::string>{"audio/wing_flap.wav"}));
    Walk(40.0f);
    Frame();
    EXPECT_EQ(d.m_idleSinceTick, 0u);
}

// A cape without cover cells (and with a period of 0) never covers: at rest it keeps its record's
// cell and plays no sound; walking still cycles its rows (r = 4).
TEST_F(ConfettiJumpPackRenderObjectTest, CoveredCapeWithoutCoverCellsNeverCovers)
{
    Wear({0, 0, 0, 0, 0, 0, kBareCoveredCape, 0, 0});
    SurfaceAnim* sheet = LoadItemSheet(kCapeSheet);
    Walk(0.0f);
    for (int frame = 0; frame < 6; ++frame) {
        Frame(1000);
        EXPECT_EQ(CellsOf(DrawsOf(sheet)), (Cells{{1, 0}}));
    }
    EXPECT_TRUE(testsupport::HeardSoundFiles(m_host).empty());
    Walk(40.0f);
    Frame();
    EXPECT_EQ(DrawsOf(sheet).size(), 1u);
    EXPECT_EQ(DrawsOf(sheet).at(0).cellY, 5);
}

// While the avatar glides in the air the back slot runs effect 257 at the avatar's scale.
TEST_F(ConfettiJumpPackRenderObjectTest, CoveredCapeRunsItsGlideEffect)
{
    AvatarRenderData& d = Wear({0, 0, 0, 0, 0, 0, kCoveredCape, 0, 0});
    ParticleEmitter& glide = SlotEmitter(kSlotBack);
    Fly(20.0f);
    Frame();
    EXPECT_FALSE(glide.m_bActive);
    Owner().m_bGlideJump = true;
    d.m_itemGlideUsed = 1;
    d.m_scale = {2.0f, 2.0f};
    Fly(20.0f);
    Update();
    ASSERT_EQ(d.m_animState, kAnimAir);
    EXPECT_TRUE(IsRunningEffect(glide, 257));
    EXPECT_GT(d.m_scale.x, 1.0f);
    EXPECT_EQ(glide.m_vars.m_scale, d.m_scale);
}

// The glow (the cell right of the crown's) is unseen for the first second of the 5 s cycle, full
// from 2 to 4 s and linear between; punching shows the crown's punch column and no glow.
TEST_F(ConfettiJumpPackRenderObjectTest, CrownGlowsOnItsCycleAndShowsItsPunchColumn)
{
    Wear({kCrown, 0, 0, 0, 0, 0, 0, 0, 0});
    SurfaceAnim* sheet = ItemSheet(kCrown);
    Walk(0.0f);
    Frame(0);
    struct Step {
        uint32_t ms;
        int alpha;
    };
    // At 0.5, 1.5, 2, 3.5, 4.5 and 5 s (where the cycle starts over), then 1.5 s into the next.
    const Step steps[] = {{500, 0}, {1000, 127}, {500, 255}, {1500, 255}, {1000, 127}, {500, 0}, {1500, 127}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.ms);
        Frame(step.ms);
        const std::vector<ItemDrawRow> rows = DrawsOf(sheet);
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[0].cellX, 2);
        EXPECT_EQ(rows[1].cellX, 3);
        EXPECT_NEAR(static_cast<int>(rows[1].color & 0xFF), step.alpha, 1);
    }
    HoldPunch(true);
    Frame();
    const std::vector<ItemDrawRow> punching = DrawsOf(sheet);
    ASSERT_EQ(punching.size(), 1u);
    EXPECT_EQ(punching[0].cellX, 3);
}

// Standing runs the idle effect (851), walking the trail (848, 29 pixels behind) and the walk effect
// (852); 853 always runs; the idle, walk and crown effects sit at the crown's height. Landing fires
// 854-856 for one frame. Taking the crown off stops all seven.
TEST_F(ConfettiJumpPackRenderObjectTest, CrownEffectsFollowStandingWalkingAndLanding)
{
    AvatarRenderData& d = Wear({kCrown, 0, 0, 0, 0, 0, 0, 0, 0});
    const auto running = [this] {
        std::set<int32_t> effects;
        for (int32_t effect = 848; effect <= 856; ++effect) {
            if (!RunningEmitters(effect).empty())
                effects.insert(effect);
        }
        return effects;
    };
    Walk(0.0f);
    Frame();
    Update();
    EXPECT_EQ(running(), (std::set<int32_t>{851, 853}));
    auto& crown = *RegistryObject<CrystalCrownRenderObject>(kCrown);
    const CL_Vec2<float> crownPos = crown.GetState(&d)->m_crownPos;
    EXPECT_FLOAT_EQ(RunningEmitters(851)[0]->m_vars.m_pos.y, crownPos.y);
    EXPECT_FLOAT_EQ(RunningEmitters(853)[0]->m_vars.m_pos.x, d.m_pos.x);
    Draw();
    Walk(60.0f);
    Update();
    EXPECT_EQ(running(), (std::set<int32_t>{848, 852, 853}));
    EXPECT_FLOAT_EQ(RunningEmitters(848)[0]->m_vars.m_offset.x, -29.0f);
    Draw();
    d.m_jumpSeen = 0;
    Fly(-50.0f);
    Update();
    EXPECT_EQ(running(), (std::set<int32_t>{853}));
    Draw();
    Walk(0.0f);
    Update();
    EXPECT_EQ(running(), (std::set<int32_t>{851, 853, 854, 855, 856}));
    Draw();
    Update();
    EXPECT_EQ(running(), (std::set<int32_t>{851, 853}));
    d.m_jumpSeen = 0;
    Update();
    EXPECT_EQ(running(), (std::set<int32_t>{851, 853, 854, 855, 856}));
    ChangeClothes({0, 0, 0, 0, 0, 0, 0, 0, 0});
    Update();
    EXPECT_TRUE(running().empty());
}

}  // namespace
