// The Cernunnos mask and the channel news van worn by the lab's avatar.
#include "itemrender/CernunnosMaskRenderObject.h"
#include "avatar/PetRenderData.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using testsupport::ItemDrawRow;

constexpr uint16_t kMask = 10674;
constexpr uint16_t kVan = 11000;
constexpr uint16_t kVanTwinHat = 7390;
constexpr const char* kGlowSheet = "game/io_phari.hxtex";

class CernunnosMaskRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    CernunnosMaskRenderObjectTest()
    {
        AddItem(kMask, kSlotHat, 2, 3, "particles8.hxtex");
        AddItem(kVan, kSlotHand, 1, 1).visualEffect = 6;
        AddItem(kVanTwinHat, kSlotHat);
    }
    void SetVariants(uint32_t color, uint32_t effect)
    {
        Owner().m_serverValues.cernuousMaskA = color;
        Owner().m_serverValues.cernuousMaskB = effect;
    }
};

// The hat's cell takes the effect variant's tint when the pass's clothing colour is above alpha 225;
// a fainter pass, or a variant outside 1..4, draws it in the pass's colour. Punching it draws the
// two cells beside it, the second pulsing.
TEST_F(CernunnosMaskRenderObjectTest, HatTakesItsVariantsTintAndPunchCells)
{
    struct Case {
        const char* name;
        uint32_t effectVariant;
        uint32_t passColor;
        uint32_t drawnColor;
    };
    const Case cases[] = {
        {"variant 2, opaque", 2, 0xFFFFFFFF, 0x506F1EE1},
        {"variant 1, opaque", 1, 0xFFFFFFFF, 0xAC76FFE1},
        {"variant 4, alpha 226", 4, 0x808080E2, 0xA47662E1},
        {"variant 3, alpha 225 keeps its colour", 3, 0x808080E1, 0x808080E1},
        {"variant 0 keeps its colour", 0, 0xFFFFFFFF, 0xFFFFFFFF},
        {"variant 9 keeps its colour", 9, 0xFFFFFFFF, 0xFFFFFFFF},
    };
    Wear({kMask, 0, 0, 0, 0, 0, 0, 0, 0});
    Walk(0.0f);
    Frame();
    ASSERT_EQ(DrawsOf(ItemSheet(kMask)).size(), 1u);
    EXPECT_EQ(DrawsOf(ItemSheet(kMask))[0].color, 0x506F1EE1u);
    auto* mask = RegistryObject<CernunnosMaskRenderObject>(kMask);
    ASSERT_NE(mask, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetVariants(2, c.effectVariant);
        LogDraws();
        mask->RenderHat(kAvatarPos.x, kAvatarPos.y, kMask, c.passColor, false);
        const std::vector<ItemDrawRow> hat = DrawsOf(ItemSheet(kMask));
        ASSERT_EQ(hat.size(), 1u);
        EXPECT_EQ(hat[0].cellX, 2);
        EXPECT_EQ(hat[0].cellY, 3);
        EXPECT_FLOAT_EQ(hat[0].at.y, kAvatarPos.y - 16.0f);
        EXPECT_EQ(hat[0].color, c.drawnColor);
    }
    SetVariants(2, 2);
    HoldPunch(true);
    Frame();
    const std::vector<ItemDrawRow> punching = DrawsOf(ItemSheet(kMask));
    ASSERT_EQ(punching.size(), 2u);
    EXPECT_EQ(punching[0].cellX, 3);
    EXPECT_EQ(punching[0].color, 0x506F1EE1u);
    EXPECT_EQ(punching[1].cellX, 4);
}

// While punching the glow behind cycles its nine cells every 200 ms in the colour variant's colour;
// the glow in front rises a quarter of the way to opaque after half a second (alpha 63) and falls
// again once the punch ends.
TEST_F(CernunnosMaskRenderObjectTest, GlowsCycleBehindWhilePunchingAndFadeInFront)
{
    AvatarRenderData& d = Wear({kMask, 0, 0, 0, 0, 0, 0, 0, 0});
    SurfaceAnim* glow = LoadItemSheet(kGlowSheet);
    Walk(0.0f);
    Frame();
    // Standing: only the front glow, fully faded (colour 0 draws as nothing seen).
    std::vector<ItemDrawRow> rows = DrawsOf(glow);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].cellY, 2);
    EXPECT_EQ(rows[0].color & 0xFF, 0u);
    HoldPunch(true);
    for (int frame = 0; frame < 25; ++frame)
        Frame(20);
    ASSERT_EQ(d.m_animState, kAnimPunch);
    rows = DrawsOf(glow);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].cellY, 3);
    EXPECT_EQ(rows[0].color, 0x506F1EE1u);
    EXPECT_EQ(rows[1].cellY, 2);
    EXPECT_EQ(rows[1].color, 0x506F1E00u | 63u);
    std::set<int32_t> behindCells;
    for (int frame = 0; frame < 10; ++frame) {
        Frame(200);
        behindCells.insert(DrawsOf(glow).at(0).cellX);
    }
    EXPECT_EQ(behindCells, (std::set<int32_t>{0, 1, 2, 3, 4, 5, 6, 7}));
    HoldPunch(false);
    for (int frame = 0; frame < 200 && d.m_animState == kAnimPunch; ++frame)
        Frame();
    for (int frame = 0; frame < 10; ++frame)
        Frame(250);
    rows = DrawsOf(glow);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].color & 0xFF, 0u);
}

// The hat's slot runs the effect variant's effect (652 for variant 2), two glows run beside it in
// the colour variant's colours, a walk starts the walking effect and a punch the two punch effects
// (653, 654) and doubles the slot's speed; a change of variant changes the slot's effect; taking
// the mask off stops them all.
TEST_F(CernunnosMaskRenderObjectTest, EmittersFollowTheVariantsAndStopWhenTakenOff)
{
    Wear({kMask, 0, 0, 0, 0, 0, 0, 0, 0});
    ParticleEmitter& hat = SlotEmitter(kSlotHat);
    Walk(0.0f);
    Frame();
    EXPECT_TRUE(IsRunningEffect(hat, 652));
    EXPECT_FALSE(hat.m_vars.m_bSpeedScale);
    ASSERT_EQ(RunningEmitters(655).size(), 1u);
    ASSERT_EQ(RunningEmitters(656).size(), 1u);
    EXPECT_FLOAT_EQ(RunningEmitters(655)[0]->m_vars.m_interval, 1.5f);
    EXPECT_FLOAT_EQ(RunningEmitters(656)[0]->m_vars.m_color.g, 0.435294f);
    EXPECT_TRUE(RunningEmitters(657).empty());
    Walk(60.0f);
    Frame();
    ASSERT_EQ(RunningEmitters(657).size(), 1u);
    Frame();
    EXPECT_EQ(RunningEmitters(657).size(), 1u);
    Walk(0.0f);
    HoldPunch(true);
    Frame();
    EXPECT_TRUE(hat.m_vars.m_bSpeedScale);
    EXPECT_FLOAT_EQ(hat.m_vars.m_speedScale, 2.0f);
    EXPECT_EQ(RunningEmitters(653).size(), 1u);
    EXPECT_EQ(RunningEmitters(654).size(), 1u);
    EXPECT_FLOAT_EQ(RunningEmitters(655)[0]->m_vars.m_interval, 0.5f);
    HoldPunch(false);
    SetVariants(4, 1);
    Frame();
    EXPECT_TRUE(IsRunningEffect(hat, 690));
    EXPECT_FLOAT_EQ(RunningEmitters(656)[0]->m_vars.m_color.b, 0.643137f);
    ChangeClothes({0, 0, 0, 0, 0, 0, 0, 0, 0});
    Frame();
    EXPECT_FALSE(hat.m_bActive);
    EXPECT_TRUE(RunningEmitters(655).empty());
    EXPECT_TRUE(RunningEmitters(656).empty());
}

// The van stands 8 pixels behind the pet (ahead of it when the pet faces left) and plays its idle,
// walking and punch cells at 100 ms a cell; the twin hat brings a second van following the owner.
TEST_F(CernunnosMaskRenderObjectTest, VanFollowsItsPetsMovesAndTwinsWithTheHat)
{
    Wear({0, 0, 0, 0, 0, kVan, 0, 0, 0});
    PetRenderData& pet = Owner().m_pet;
    const auto vans = [this] { return DrawsOf("game/pets/p_tvan.hxtex"); };
    Walk(0.0f);
    std::set<std::pair<int32_t, int32_t>> idle;
    for (int frame = 0; frame < 12; ++frame) {
        Frame(100);
        const std::vector<ItemDrawRow> drawn = vans();
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_FLOAT_EQ(drawn[0].at.x, pet.m_pos.x + (pet.m_facingLeft ? 8.0f : -8.0f));
        idle.insert({drawn[0].cellX, drawn[0].cellY});
    }
    EXPECT_EQ(idle, (std::set<std::pair<int32_t, int32_t>>{{0, 0}, {1, 0}, {2, 0}}));
    HoldPunch(true);
    std::set<std::pair<int32_t, int32_t>> punch;
    for (int frame = 0; frame < 4; ++frame) {
        Frame(100);
        punch.insert({vans().at(0).cellX, vans().at(0).cellY});
    }
    EXPECT_EQ(punch, (std::set<std::pair<int32_t, int32_t>>{{0, 1}, {1, 1}}));
    HoldPunch(false);
    ChangeClothes({kVanTwinHat, 0, 0, 0, 0, kVan, 0, 0, 0});
    Frame();
    const std::vector<ItemDrawRow> twins = vans();
    ASSERT_EQ(twins.size(), 2u);
    EXPECT_EQ(twins[1].at, Record().m_followerPos);
}

}  // namespace
