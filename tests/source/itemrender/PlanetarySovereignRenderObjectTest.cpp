// The planetary sovereign hat on the lab's avatar: the orb's turn and the punching halo, the moon
// passing behind and in front, the trail bag that never repeats a variant, and which avatars start
// the twinkles and trails.
#include "itemrender/PlanetarySovereignRenderObject.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using testsupport::ItemSpriteRow;

constexpr uint16_t kPlanet = 10496;

class PlanetarySovereignRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    PlanetarySovereignRenderObjectTest() { AddItem(kPlanet, kSlotHat); }
    AvatarRenderData& WearPlanet()
    {
        AvatarRenderData& d = Wear({kPlanet, 0, 0, 0, 0, 0, 0, 0, 0});
        Frame();
        return d;
    }
    PlanetarySovereignRenderObject* Planet() { return RegistryObject<PlanetarySovereignRenderObject>(kPlanet); }
    std::vector<ItemSpriteRow> Orbs() const { return SpritesOf(LoadItemSheet("game/particles_large2.hxtex")); }
    std::vector<ItemSpriteRow> Moons() const { return SpritesOf(LoadItemSheet("game/particles6.hxtex")); }
};

// Standing, the orb (0, 2) sits 24 pixels above the avatar's whole-pixel position and turns 30
// degrees a second; punching it is (0, 3), 1.2 times as big and as far up, turns 70 degrees a second
// and shows the additive halo (1, 3) growing 1.5 a second from 0.4 and going back to 0.4 past 1.2.
// A second draw in the same tick does not turn it again.
TEST_F(PlanetarySovereignRenderObjectTest, OrbTurnsAndPunchHaloPulses)
{
    AvatarRenderData& d = WearPlanet();
    PlanetarySovereignRenderObject* planet = Planet();
    ASSERT_NE(planet, nullptr);
    d.m_pos = {100.6f, 160.4f};
    planet->m_pAvatarRenderData = &d;
    planet->m_scale = {1.0f, 1.0f};
    m_host.Advance(500);
    PlanetarySovereignRenderObject::State& state = *planet->GetState(&d);
    state.m_orbAngle = 0.0f;
    LogDraws();
    planet->RenderBehind(0.0f, 0.0f, 0);
    planet->RenderBehind(0.0f, 0.0f, 0);
    std::vector<ItemSpriteRow> orbs = Orbs();
    ASSERT_EQ(orbs.size(), 2u);
    EXPECT_EQ(orbs[0].cellX, 0);
    EXPECT_EQ(orbs[0].cellY, 2);
    EXPECT_NEAR(orbs[0].at.x, 100.0f, 1e-4f);
    EXPECT_NEAR(orbs[0].at.y, 136.0f, 1e-4f);
    EXPECT_EQ(orbs[0].alignment, 1u);
    EXPECT_NEAR(orbs[0].rotation, 15.0f, 1e-3f);
    EXPECT_NEAR(orbs[1].rotation, 15.0f, 1e-3f) << "the same tick turns it once";

    d.m_animState = 4;
    state.m_pulseScale = 0.4f;
    m_host.Advance(500);
    LogDraws();
    planet->RenderBehind(0.0f, 0.0f, 0);
    orbs = Orbs();
    ASSERT_EQ(orbs.size(), 2u);
    EXPECT_EQ((CL_Vec2<int32_t>{orbs[0].cellX, orbs[0].cellY}), (CL_Vec2<int32_t>{0, 3}));
    EXPECT_NEAR(orbs[0].at.y, 160.0f - 24.0f * 1.2f, 1e-4f);
    EXPECT_NEAR(orbs[0].size.x, 1.2f, 1e-4f);
    EXPECT_NEAR(orbs[0].rotation, 15.0f + 35.0f, 1e-3f);
    EXPECT_EQ((CL_Vec2<int32_t>{orbs[1].cellX, orbs[1].cellY}), (CL_Vec2<int32_t>{1, 3}));
    EXPECT_NEAR(orbs[1].size.x, 0.4f + 0.75f, 1e-4f);
    EXPECT_NEAR(orbs[1].rotation, 0.0f, 1e-4f);
    m_host.Advance(100);
    planet->RenderBehind(0.0f, 0.0f, 0);
    EXPECT_NEAR(state.m_pulseScale, 0.4f, 1e-4f) << "1.3 is past 1.2";
}

// Two wearers drawn in the same ticks each turn their own orb and swell their own halo at their own
// pace: the punching one 35 degrees and the halo 0.75 in half a second, the standing one 15 degrees,
// however the draws of the two interleave.
TEST_F(PlanetarySovereignRenderObjectTest, EachWearerTurnsItsOwnOrb)
{
    AvatarRenderData& standing = WearPlanet();
    AvatarRenderData& punching = AddSecondWearer({kPlanet, 0, 0, 0, 0, 0, 0, 0, 0}).m_renderData;
    PlanetarySovereignRenderObject* planet = Planet();
    ASSERT_NE(planet, nullptr);
    planet->m_scale = {1.0f, 1.0f};
    for (AvatarRenderData* d : {&standing, &punching}) {
        PlanetarySovereignRenderObject::State& state = *planet->GetState(d);
        state.m_orbAngle = 0.0f;
        state.m_pulseScale = 0.4f;
    }
    punching.m_animState = 4;
    m_host.Advance(500);
    for (AvatarRenderData* d : {&standing, &punching, &standing, &punching}) {
        planet->m_pAvatarRenderData = d;
        planet->RenderBehind(0.0f, 0.0f, 0);
    }
    EXPECT_NEAR(planet->GetState(&standing)->m_orbAngle, 15.0f, 1e-3f);
    EXPECT_NEAR(planet->GetState(&punching)->m_orbAngle, 35.0f, 1e-3f);
    EXPECT_NEAR(planet->GetState(&punching)->m_pulseScale, 0.4f + 0.75f, 1e-4f);
}

// The moon's depth follows a 2400 ms wave a quarter behind its swing: 1200 ms into the wave it is at
// full size while the swing crosses 0, drawn in front only; at the wave's start it is at half size
// and drawn behind only. A
// tinted pass shows neither orb nor moon.
TEST_F(PlanetarySovereignRenderObjectTest, MoonPassesBehindAndInFront)
{
    AvatarRenderData& d = WearPlanet();
    PlanetarySovereignRenderObject* planet = Planet();
    ASSERT_NE(planet, nullptr);
    planet->m_pAvatarRenderData = &d;
    planet->m_scale = {1.0f, 1.0f};
    struct Case {
        uint32_t phase;
        float depth;
        size_t behind;
        size_t front;
    };
    const Case cases[] = {{1200, 1.0f, 0, 1}, {0, 0.5f, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phase);
        m_host.Advance((c.phase + 2400 - ItemClock::Now() % 2400) % 2400);
        // The depth is taken as the moon is drawn, so the front pass decides on the last depth.
        LogDraws();
        planet->RenderFront(0.0f, 0.0f, 0);
        LogDraws();
        planet->RenderBehind(0.0f, 0.0f, 0);
        const size_t behind = Moons().size();
        LogDraws();
        planet->RenderFront(0.0f, 0.0f, 0);
        const std::vector<ItemSpriteRow> front = Moons();
        EXPECT_EQ(behind, c.behind);
        ASSERT_EQ(front.size(), c.front);
        EXPECT_NEAR(planet->GetState(&d)->m_moonDepth, c.depth, 1e-3f);
        if (!front.empty()) {
            EXPECT_NEAR(front[0].size.x, 1.0f, 1e-3f);
            EXPECT_NEAR(front[0].at.x, std::trunc(d.m_pos.x), 1e-3f);
        }
    }
    LogDraws();
    planet->RenderBehind(0.0f, 0.0f, 0x808080FF);
    planet->RenderFront(0.0f, 0.0f, 0x808080FF);
    EXPECT_TRUE(Orbs().empty());
    EXPECT_TRUE(Moons().empty());
}

// Nine picks empty a full bag with every variant 1..9 once, and no pick repeats the one before it,
// across refills too.
TEST_F(PlanetarySovereignRenderObjectTest, TrailBagNeverRepeats)
{
    PlanetarySovereignRenderObject::State state;
    int32_t last = -1;
    for (int32_t fill = 0; fill < 40; ++fill) {
        std::vector<int32_t> picks;
        for (int32_t k = 0; k < 9; ++k) {
            const int32_t v = PlanetarySovereignRenderObject::PickTrailVariant(state);
            EXPECT_NE(v, last);
            last = v;
            picks.push_back(v);
        }
        std::sort(picks.begin(), picks.end());
        EXPECT_EQ(picks, (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
        EXPECT_TRUE(state.m_planetBag.empty());
    }
}

// Standing, only twinkles (611) start, 150..300 ms apart; walking adds trails (610) and sparks;
// dying avatars start nothing yet still show the orb; hidden ones show nothing.
TEST_F(PlanetarySovereignRenderObjectTest, EffectsFollowTheAvatarsState)
{
    AvatarRenderData& d = WearPlanet();
    PlanetarySovereignRenderObject* planet = Planet();
    ASSERT_NE(planet, nullptr);
    auto run = [&](int32_t frames, int32_t& twinkles, int32_t& trails) {
        twinkles = 0;
        trails = 0;
        // The world's 32 emitters would fill up: each run starts from an idle pool.
        for (int32_t slot = 0; slot < ParticleManager::kEmitterCount; ++slot)
            StopEmitter(*m_particles.GetEmitter(slot));
        for (int32_t i = 0; i < frames; ++i) {
            m_host.Advance(10);
            const int32_t before611 = static_cast<int32_t>(RunningEmitters(611).size());
            const int32_t before610 = static_cast<int32_t>(RunningEmitters(610).size());
            planet->UpdateEffects(&d, false, false, false, false);
            twinkles += static_cast<int32_t>(RunningEmitters(611).size()) - before611;
            trails += static_cast<int32_t>(RunningEmitters(610).size()) - before610;
        }
    };
    int32_t twinkles = 0;
    int32_t trails = 0;
    run(100, twinkles, trails);
    EXPECT_GE(twinkles, 3);
    EXPECT_LE(twinkles, 7);
    EXPECT_EQ(trails, 0);

    d.m_velocity = {50.0f, 0.0f};
    run(100, twinkles, trails);
    EXPECT_GE(trails, 3);
    EXPECT_GE(twinkles, 8) << "sparks come on top of twinkles";

    d.m_animState = 6;
    run(50, twinkles, trails);
    EXPECT_EQ(twinkles + trails, 0);
    planet->m_pAvatarRenderData = &d;
    LogDraws();
    planet->RenderBehind(0.0f, 0.0f, 0);
    EXPECT_EQ(Orbs().size(), 1u);

    d.m_animState = 0;
    d.m_ownerStateFlags |= 0x10000;
    run(50, twinkles, trails);
    EXPECT_EQ(twinkles + trails, 0);
    LogDraws();
    planet->RenderBehind(0.0f, 0.0f, 0);
    planet->RenderFront(0.0f, 0.0f, 0);
    EXPECT_TRUE(Orbs().empty());
    EXPECT_TRUE(Moons().empty());
}

}  // namespace
