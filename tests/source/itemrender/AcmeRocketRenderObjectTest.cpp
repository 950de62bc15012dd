// Rocket boots, the buffet bib, anime hair and the anti-matter hammer, each worn by the lab's avatar
// and run through frames: the boots' flame, puff and take-off squash; the bib's crumbs while
// punching and its per-avatar record; the hair's punch cells and emitters; the hammer's sprites,
// blorbs and landing bursts.
#include "itemrender/AllYouCanEatBibRenderObject.h"
#include "tests/support/avatar/ItemRenderLab.h"
#include "world/Tile.h"
#include "world/WorldTileMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

using testsupport::ItemDrawRow;

constexpr uint16_t kRocketBoots = 9470;
constexpr uint16_t kBib = 10260;
constexpr uint16_t kAnimeHair = 11154;
constexpr uint16_t kHammer = 9954;

class AcmeRocketRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    AcmeRocketRenderObjectTest()
    {
        AddItem(kRocketBoots, kSlotFeet, 4, 0);
        AddItem(kBib, kSlotChest, 0, 1);
        AddItem(kAnimeHair, kSlotHair, 6, 0, "particles8.hxtex");
        AddItem(kHammer, kSlotHand, 5, 0);
    }

    void TakeOff(int32_t airJumps, float vy)
    {
        Fly(vy);
        Owner().m_airJumps = airJumps;
    }
    // The effect the feet-slot emitter was last set up with; 0 once stopped.
    int32_t FeetEffect() { return SlotEmitter(kSlotFeet).m_vars.m_effectType; }
};

// A first jump lights the flame (349) and squashes the boots for 200 ms: 0.75 wide at 100 ms, whole
// again once the 200 ms are over; the feet layer still draws the boots.
TEST_F(AcmeRocketRenderObjectTest, TakeOffLightsTheFlameAndSquashesTheBootsOnce)
{
    AvatarRenderData& d = Wear({0, 0, 0, kRocketBoots, 0, 0, 0, 0, 0});
    TakeOff(1, -120.0f);
    Frame();
    EXPECT_EQ(FeetEffect(), 349);
    EXPECT_EQ(d.m_acmeRocketFlag3, 1);
    EXPECT_FLOAT_EQ(d.m_feetShrink, 1.0f);
    EXPECT_EQ(DrawsOf(ItemSheet(kRocketBoots)).size(), 2u);
    Frame(100);
    EXPECT_FLOAT_EQ(d.m_feetShrink, 0.75f);
    Frame(100);
    Frame(16);
    EXPECT_FLOAT_EQ(d.m_feetShrink, 1.0f);
    EXPECT_EQ(d.m_acmeRocketFlag3, 0);
    // Still in the air: no second squash without a double jump.
    Frame(300);
    EXPECT_EQ(d.m_acmeRocketFlag3, 0);
    EXPECT_EQ(FeetEffect(), 349);
}

// The double jump restarts the flame once and asks for a second squash; from the next frame on the
// flame is out. Falling after it throws the arms back (face 11).
TEST_F(AcmeRocketRenderObjectTest, DoubleJumpRestartsTheFlameOnceThenPutsItOut)
{
    AvatarRenderData& d = Wear({0, 0, 0, kRocketBoots, 0, 0, 0, 0, 0});
    TakeOff(1, -120.0f);
    Frame();
    Frame(250);
    ASSERT_EQ(d.m_acmeRocketFlag3, 0);
    TakeOff(2, -60.0f);
    Frame();
    EXPECT_EQ(d.m_acmeRocketFlag3, 1);
    EXPECT_EQ(d.m_netState, 8);
    Frame();
    EXPECT_EQ(FeetEffect(), 0);
    TakeOff(2, 80.0f);
    Frame();
    EXPECT_EQ(d.m_faceFrame, 11);
}

// Walking puffs 348 with a 349 puff at most once a second; standing, water, plain form and sleep
// put it out.
TEST_F(AcmeRocketRenderObjectTest, WalkingPuffsWithAFlamePuffEverySecond)
{
    AvatarRenderData& d = Wear({0, 0, 0, kRocketBoots, 0, 0, 0, 0, 0});
    Walk(90.0f);
    // The puff is chosen in the frame's update and again in its drawing: the flame puff of a second
    // is set up (and stamped) in the update, and the drawing goes back to 348.
    std::vector<int> flamePuffFrames;
    std::vector<int32_t> afterDrawing;
    for (int frame = 1; frame <= 8; ++frame) {
        Update(250);
        if (d.m_acmeRocketTick == static_cast<float>(m_host.nowTick))
            flamePuffFrames.push_back(frame);
        Draw();
        afterDrawing.push_back(FeetEffect());
    }
    EXPECT_EQ(flamePuffFrames, (std::vector<int>{5}));
    EXPECT_EQ(afterDrawing, std::vector<int32_t>(8, 348));
    struct Stopper {
        const char* name;
        void (*apply)(AvatarRenderData& d);
    };
    const Stopper stoppers[] = {
        {"standing", [](AvatarRenderData& r) { r.m_velocity = {}; }},
        {"in water", [](AvatarRenderData& r) { r.m_inWater = 1; }},
        {"plain form", [](AvatarRenderData& r) { r.m_ownerStateFlags |= 0x10000; }},
    };
    for (const Stopper& stopper : stoppers) {
        SCOPED_TRACE(stopper.name);
        Walk(90.0f);
        d.m_inWater = 0;
        d.m_ownerStateFlags = 0;
        Frame();
        ASSERT_NE(FeetEffect(), 0);
        stopper.apply(d);
        Frame();
        EXPECT_EQ(FeetEffect(), 0);
    }
}

// While punching the bib starts a crumb emitter every 200 to 599 ms; the crumbs follow the avatar
// 14 pixels up, and hiding the effects stops them all.
TEST_F(AcmeRocketRenderObjectTest, BibThrowsCrumbsWhilePunchingThatFollowTheAvatar)
{
    AvatarRenderData& d = Wear({0, 0, 0, 0, 0, 0, 0, 0, kBib});
    Frame();
    Frame();
    EXPECT_TRUE(RunningEmitters(539).empty());
    HoldPunch(true);
    Frame();
    ASSERT_EQ(RunningEmitters(539).size(), 1u);
    Frame(150);
    EXPECT_EQ(RunningEmitters(539).size(), 1u);
    Frame(500);
    const std::vector<ParticleEmitter*> crumbs = RunningEmitters(539);
    ASSERT_EQ(crumbs.size(), 2u);
    d.m_pos += CL_Vec2<float>{40.0f, 0.0f};
    Frame(16);
    for (const ParticleEmitter* crumb : crumbs) {
        EXPECT_EQ(crumb->m_vars.m_pos, d.m_pos + d.m_renderOffset);
        EXPECT_EQ(crumb->m_vars.m_offset, (CL_Vec2<float>{0.0f, -14.0f}));
    }
    d.m_ownerStateFlags |= 0x10000;
    Frame();
    EXPECT_TRUE(RunningEmitters(539).empty());
}

// The bib keeps its record per avatar in the avatar's own record: two avatars have two, and a
// record made where an old one was destroyed starts afresh instead of inheriting the old crumbs.
TEST_F(AcmeRocketRenderObjectTest, BibRecordsBelongToTheirAvatarAndGoWithIt)
{
    Wear({0, 0, 0, 0, 0, 0, 0, 0, kBib});
    auto* bib = RegistryObject<AllYouCanEatBibRenderObject>(kBib);
    ASSERT_NE(bib, nullptr);
    AvatarRenderData other;
    bib->GetRecord(&Record()).m_nextSpawnTick = 5;
    EXPECT_EQ(bib->GetRecord(&other).m_nextSpawnTick, 0u);
    std::optional<AvatarRenderData> gone(std::in_place);
    AvatarRenderData* address = &*gone;
    bib->GetRecord(address).m_crumbEmitters = {{3, 539, 1}, {4, 539, 2}};
    gone.reset();
    gone.emplace();
    ASSERT_EQ(&*gone, address);
    EXPECT_TRUE(bib->GetRecord(address).m_crumbEmitters.empty());
}

// The hair alternates (23, 7) and (24, 7) every 100 ms while punching and shows (22, 7) otherwise or
// while drawn as a tile figure (render mode 5); the punch start bursts once, the two punch emitters
// run while the punch lasts and taking the hair off stops all three.
TEST_F(AcmeRocketRenderObjectTest, AnimeHairFlickersAndKeepsItsPunchEmitters)
{
    Wear({0, 0, 0, 0, 0, 0, 0, kAnimeHair, 0});
    const auto hairCells = [this] {
        std::vector<std::pair<int32_t, int32_t>> cells;
        for (const ItemDrawRow& row : DrawsOf(ItemSheet(kAnimeHair)))
            cells.emplace_back(row.cellX, row.cellY);
        return cells;
    };
    Frame();
    EXPECT_EQ(hairCells(), (std::vector<std::pair<int32_t, int32_t>>{{22, 7}}));
    HoldPunch(true);
    std::vector<std::pair<int32_t, int32_t>> punching;
    for (int frame = 0; frame < 3; ++frame) {
        Frame(100);
        punching.push_back(hairCells().at(0));
    }
    const bool oddStart = (m_host.nowTick - 200) / 100 % 2 == 1;
    const int32_t first = oddStart ? 24 : 23;
    EXPECT_EQ(punching, (std::vector<std::pair<int32_t, int32_t>>{{first, 7}, {47 - first, 7}, {first, 7}}));
    EXPECT_EQ(RunningEmitters(859).size(), 1u);
    EXPECT_EQ(RunningEmitters(857).size(), 1u);
    EXPECT_EQ(RunningEmitters(858).size(), 1u);
    m_renderer->AddRenderMode(5);
    Draw();
    m_renderer->RemoveRenderMode(5);
    EXPECT_EQ(hairCells(), (std::vector<std::pair<int32_t, int32_t>>{{22, 7}}));
    HoldPunch(false);
    for (int frame = 0; frame < 100 && Record().m_animState == kAnimPunch; ++frame)
        Frame();
    ASSERT_NE(Record().m_animState, kAnimPunch);
    Frame();
    EXPECT_TRUE(RunningEmitters(857).empty());
    EXPECT_TRUE(RunningEmitters(858).empty());
    EXPECT_EQ(RunningEmitters(859).size(), 1u);
    ChangeClothes({});
    EXPECT_TRUE(RunningEmitters(859).empty());
}

// The hammer's spinning glow turns with the clock while punching and a blorb (453, aimed at the
// punch target, with its sound) leaves every 0.3 s; landing after an airborne phase bursts 454, 455
// and the legacy dust once. A seat of item 1604 and plain form hide it all.
TEST_F(AcmeRocketRenderObjectTest, HammerSpinsBlorbsAndBurstsOnLanding)
{
    AvatarRenderData& d = Wear({0, 0, 0, 0, 0, kHammer, 0, 0, 0});
    HoldPunch(true);
    Frame();
    const std::vector<ItemDrawRow> spins = [this] {
        std::vector<ItemDrawRow> found;
        for (const ItemDrawRow& row : DrawsOf("game/particles5.hxtex"))
            if (row.cellX == 11 && row.cellY == 9)
                found.push_back(row);
        return found;
    }();
    ASSERT_EQ(spins.size(), 1u);
    const float a = (360.0f - std::fabs(d.m_frontArmAngle)) * 3.1415927f / 180.0f;
    const CL_Vec2<float> head{std::cos(a) * 24.0f + std::sin(a) * 8.0f - 8.0f,
                              std::cos(a) * 8.0f - 16.0f - std::sin(a) * 24.0f};
    EXPECT_NEAR(spins[0].at.x, d.m_pos.x + head.x, 0.01f);
    EXPECT_NEAR(spins[0].at.y, d.m_pos.y + head.y, 0.01f);
    EXPECT_EQ(spins[0].color & 0xFF, 191u);
    const size_t soundsBefore = m_host.sounds.size();
    int blorbs = 0;
    for (int frame = 0; frame < 40; ++frame) {
        Update(50);
        Draw();
        // The blorb timer goes back to 0 at each blorb.
        if (d.m_antiMatterHammerValue == 0.0f) {
            ++blorbs;
            const std::vector<ParticleEmitter*> started = RunningEmitters(453);
            ASSERT_FALSE(started.empty());
            EXPECT_EQ(started.back()->m_vars.m_targetPos, d.m_targetPos);
        }
        m_particles.Update();
    }
    // 40 drawings, the timer stepping by the frame time once a drawing: a blorb every 7th drawing.
    EXPECT_EQ(blorbs, 5);
    const std::vector<std::string> heard = testsupport::HeardSoundFiles(m_host);
    EXPECT_NE(std::find(heard.begin() + static_cast<std::ptrdiff_t>(soundsBefore), heard.end(), "audio/blorb.wav"),
              heard.end());

    HoldPunch(false);
    Fly(50.0f);
    d.m_jumpSeen = 0;
    Frame();
    EXPECT_EQ(d.m_antiMatterHammerFlag, 1);
    Walk(0.0f);
    testsupport::ClearLegacyParticles(m_particles);
    Update();
    Draw();
    EXPECT_EQ(d.m_antiMatterHammerFlag, 0);
    EXPECT_EQ(RunningEmitters(454).size(), 1u);
    EXPECT_EQ(RunningEmitters(455).size(), 1u);
    EXPECT_GT(testsupport::CountLiveLegacyParticles(m_particles), 0);

    d.m_ownerStateFlags |= 0x10000;
    Frame();
    EXPECT_TRUE(DrawsOf("game/particles5.hxtex").empty());
    d.m_ownerStateFlags = 0;
    Tile* seat = m_world.GetTileMap()->GetTileAtPixel(Owner().GetRect().GetCenter());
    ASSERT_NE(seat, nullptr);
    seat->SetForegroundRaw(1604);
    d.m_isSeated = 1;
    Frame();
    EXPECT_TRUE(DrawsOf("game/particles5.hxtex").empty());
}

}  // namespace
