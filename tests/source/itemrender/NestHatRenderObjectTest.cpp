// The nest hat and the noodle bowl hat worn by the lab's avatar.
#include "itemrender/NestHatRenderObject.h"
#include "itemrender/NoodleBowlHatRenderObject.h"
#include "itemrender/kit/ItemClock.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using testsupport::ItemDrawRow;

constexpr uint16_t kNestHat = 9444;
constexpr uint16_t kNoodleBowl = 11132;

class NestHatRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    NestHatRenderObjectTest()
    {
        AddItem(kNestHat, kSlotHat, 28, 18, "particles8.hxtex");
        AddItem(kNoodleBowl, kSlotHat, 22, 4, "particles7.hxtex");
    }

    // The nest's columns drawn over `ms` of frames of 100 ms.
    std::set<int32_t> NestColumns(SurfaceAnim* sheet, uint32_t ms)
    {
        std::set<int32_t> columns;
        for (uint32_t t = 0; t < ms; t += 100) {
            Frame(100);
            for (const ItemDrawRow& row : DrawsOf(sheet))
                if (row.cellY == 18)
                    columns.insert(row.cellX);
        }
        return columns;
    }
};

// Moving: calm (28) for the first second, then the excited pair (28, 29), after 3 s the agitated
// pair (30, 31); after stopping the agitated pair stays for 2 s, then calm. Two one-second walks
// with a stop between never get excited; state 23 is always agitated.
TEST_F(NestHatRenderObjectTest, NestGrowsRestlessWithMovementAndCalmsAfterAStop)
{
    AvatarRenderData& d = Wear({kNestHat, 0, 0, 0, 0, 0, 0, 0, 0});
    auto* nest = RegistryObject<NestHatRenderObject>(kNestHat);
    ASSERT_NE(nest, nullptr);
    SurfaceAnim* sheet = nest->m_pSurface;
    Walk(0.0f);
    Frame();
    Walk(50.0f);
    EXPECT_EQ(NestColumns(sheet, 1000), (std::set<int32_t>{28}));
    EXPECT_EQ(NestColumns(sheet, 1000), (std::set<int32_t>{28, 29}));
    NestColumns(sheet, 1100);
    EXPECT_EQ(NestColumns(sheet, 500), (std::set<int32_t>{30, 31}));
    Walk(0.0f);
    EXPECT_EQ(NestColumns(sheet, 2000), (std::set<int32_t>{30, 31}));
    NestColumns(sheet, 200);
    EXPECT_EQ(NestColumns(sheet, 500), (std::set<int32_t>{28}));
    for (int walk = 0; walk < 2; ++walk) {
        Walk(50.0f);
        EXPECT_EQ(NestColumns(sheet, 900), (std::set<int32_t>{28}));
        Walk(0.0f);
        NestColumns(sheet, 100);
    }
    Update();
    d.m_animState = kAnimFurious;
    Draw();
    std::set<int32_t> furious;
    for (const ItemDrawRow& row : DrawsOf(sheet))
        if (row.cellY == 18)
            furious.insert(row.cellX);
    EXPECT_FALSE(furious.count(28));
}

// Moving shows the bowl's second cell with steam (row 5 of the steam sheet) and keeps each wearer's
// steam emitter 845 on, 45 pixels above the avatar; standing stops it and starts the standing clock
// the puffs wait on.
TEST_F(NestHatRenderObjectTest, NoodleBowlSteamsWhileMovingAndPuffsAfterStanding)
{
    AvatarRenderData& d = Wear({kNoodleBowl, 0, 0, 0, 0, 0, 0, 0, 0});
    auto* bowl = RegistryObject<NoodleBowlHatRenderObject>(kNoodleBowl);
    ASSERT_NE(bowl, nullptr);
    Walk(50.0f);
    Frame();
    Frame();
    EXPECT_EQ(bowl->m_frames.at(0).x, 23);
    bool steamDrawn = false;
    for (const ItemDrawRow& row : DrawsOf(bowl->m_pSteamSurface))
        steamDrawn = steamDrawn || row.cellY == 5;
    EXPECT_TRUE(steamDrawn);
    bowl->UpdateEffects(&d, false, false, false, false);
    ParticleManager& world = *GetWorldParticleManager();
    const EmitterHandle steam = bowl->GetState(&d)->m_steamEmitter;
    ASSERT_NE(world.GetEmitterVars(steam), nullptr);
    EXPECT_FLOAT_EQ(world.GetEmitterVars(steam)->m_pos.y, d.m_pos.y - 45.0f);
    Walk(0.0f);
    bowl->UpdateEffects(&d, true, false, false, false);
    EXPECT_EQ(world.GetEmitterVars(steam), nullptr);
    Frame();
    EXPECT_EQ(bowl->m_frames.at(0).x, 22);
    // The standing clock starts with the first still frame and goes back to 0 on the next move.
    const uint32_t still = bowl->GetState(&d)->m_stillSinceTick;
    EXPECT_NE(still, 0u);
    Update(1000);
    bowl->UpdateEffects(&d, true, false, false, false);
    EXPECT_EQ(bowl->GetState(&d)->m_stillSinceTick, still);
    Walk(50.0f);
    bowl->UpdateEffects(&d, false, false, false, false);
    EXPECT_EQ(bowl->GetState(&d)->m_stillSinceTick, 0u);
}

// Each clock counts from the first frame of its kind and turns only past its value: moving, the nest
// is still calm at 1000 ms and excited at 1001, excited at 3000 and agitated at 3001; at rest it is
// still agitated at 2000 ms and calm at 2001.
TEST_F(NestHatRenderObjectTest, NestTurnsAMillisecondPastEachClock)
{
    AvatarRenderData& d = Wear({kNestHat, 0, 0, 0, 0, 0, 0, 0, 0});
    const auto mood = [&d] { return d.m_nestHatFlag2 ? "agitated" : d.m_nestHatFlag1 ? "excited" : "calm"; };
    Walk(0.0f);
    Frame();
    Walk(50.0f);
    Frame();
    Frame(1000);
    EXPECT_STREQ(mood(), "calm");
    Frame(1);
    EXPECT_STREQ(mood(), "excited");
    Frame(1999);
    EXPECT_STREQ(mood(), "excited");
    Frame(1);
    EXPECT_STREQ(mood(), "agitated");
    Walk(0.0f);
    Frame();
    Frame(2000);
    EXPECT_STREQ(mood(), "agitated");
    Frame(1);
    EXPECT_STREQ(mood(), "calm");
}

// Standing, the bowl puffs (effect 390) on a 300 ms tick only once it has stood for more
// than 2000 ms: none at 2000, some at 2001.
TEST_F(NestHatRenderObjectTest, NoodleBowlPuffsOnlyPastTwoSecondsOfStanding)
{
    AvatarRenderData& d = Wear({kNoodleBowl, 0, 0, 0, 0, 0, 0, 0, 0});
    auto* bowl = RegistryObject<NoodleBowlHatRenderObject>(kNoodleBowl);
    ASSERT_NE(bowl, nullptr);
    const auto particles = [this] {
        size_t count = 0;
        for (int32_t i = 0; i < ParticleManager::kParticleCount; ++i)
            count += m_particles.GetParticle(i)->m_type != 0 ? 1 : 0;
        return count;
    };
    Walk(0.0f);
    Frame();
    bowl->UpdateEffects(&d, false, false, false, false);
    const uint32_t still = bowl->GetState(&d)->m_stillSinceTick;
    ASSERT_NE(still, 0u);
    const size_t before = particles();
    m_host.Advance(still + 2000 - ItemClock::Now());
    bowl->UpdateEffects(&d, true, false, false, false);
    EXPECT_EQ(particles(), before);
    m_host.Advance(1);
    bowl->UpdateEffects(&d, false, false, false, false);
    EXPECT_EQ(particles(), before) << "no 300 ms tick";
    bowl->UpdateEffects(&d, true, false, false, false);
    EXPECT_GT(particles(), before);
}

}  // namespace
