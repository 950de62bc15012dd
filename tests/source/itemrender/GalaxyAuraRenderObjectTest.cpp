// The galaxy aura on the lab's avatar: its breathing layers on the 6 s period, the star orbit split
// between the passes, what a tinted pass leaves out, and its mist and jump effects.
#include "itemrender/GalaxyAuraRenderObject.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using testsupport::ItemSpriteRow;

constexpr uint16_t kGalaxy = 9408;

class GalaxyAuraRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    GalaxyAuraRenderObjectTest() { AddItem(kGalaxy, kSlotBack); }
    AvatarRenderData& WearGalaxy()
    {
        AvatarRenderData& d = Wear({0, 0, 0, 0, 0, 0, kGalaxy, 0, 0});
        Frame();
        return d;
    }
    GalaxyAuraRenderObject* Galaxy() { return RegistryObject<GalaxyAuraRenderObject>(kGalaxy); }
    // Moves the clock on to `phaseMs` into the 6 s period.
    void AtPhase(uint32_t phaseMs)
    {
        Update((phaseMs + 6000 - ItemClock::Now() % 6000) % 6000);
        ASSERT_EQ(ItemClock::Now() % 6000, phaseMs);
    }
};

// The first glow layer's three copies a third of the period apart, at the start of the period: the
// first at scale 1.0, -15 degrees and no alpha; the second 2 s on (scale 1 + 0.2/3, 15 degrees,
// alpha 255 sin 60) and the third 4 s on (scale 1 + 0.4/3, 45 degrees, alpha 255 - 255 sin 30);
// each 2c right and below the centre, sized c x scale x (102, 51) / 64.
TEST_F(GalaxyAuraRenderObjectTest, GlowLayerBreathesOnItsPeriod)
{
    WearGalaxy();
    auto* galaxy = Galaxy();
    ASSERT_NE(galaxy, nullptr);
    AtPhase(0);
    Draw();
    const std::vector<ItemSpriteRow> glow = SpritesOf(LoadItemSheet("game/io_gax.hxtex"));
    ASSERT_EQ(glow.size(), 5u);
    const CL_Vec2<float> center = galaxy->GetCenter();
    const float c = (galaxy->m_scale.x + galaxy->m_scale.y) / 2.0f;
    struct Copy {
        float scale;
        float rotation;
        uint32_t alpha;
    };
    const Copy copies[] = {{1.0f, -15.0f, 0}, {1.0f + 0.2f / 3.0f, 15.0f, 220}, {1.0f + 0.4f / 3.0f, 45.0f, 127}};
    for (size_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ((CL_Vec2<int32_t>{glow[k].cellX, glow[k].cellY}), (CL_Vec2<int32_t>{0, 0}));
        EXPECT_NEAR(glow[k].rotation, copies[k].rotation, 1e-3f);
        EXPECT_NEAR(glow[k].size.x, c * copies[k].scale * 102.0f / 64.0f, 1e-4f);
        EXPECT_NEAR(glow[k].size.y, c * copies[k].scale * 51.0f / 64.0f, 1e-4f);
        EXPECT_EQ(glow[k].color, 0xFFFFFF00u | copies[k].alpha);
        EXPECT_EQ(glow[k].at, center + CL_Vec2<float>(2.0f * c, 2.0f * c));
        EXPECT_EQ(glow[k].alignment, 1u);
    }
    // Half way through the period the first copy is at full alpha.
    AtPhase(3000);
    Draw();
    EXPECT_EQ(SpritesOf(LoadItemSheet("game/io_gax.hxtex")).at(0).color & 0xFF, 255u);
}

// Every star is drawn once over the two passes: behind on the upper half of its orbit, where it is
// smaller (0.4 + 0.2 sin), in front on the lower half. A tinted pass leaves out the whole behind
// pass, while the front pass still draws.
TEST_F(GalaxyAuraRenderObjectTest, StarsSplitBetweenThePassesAndTint)
{
    WearGalaxy();
    auto* galaxy = Galaxy();
    ASSERT_NE(galaxy, nullptr);
    SurfaceAnim* stars = LoadItemSheet("game/particles4.hxtex");
    LogDraws();
    galaxy->RenderBehind(0.0f, 0.0f, 0);
    const std::vector<ItemSpriteRow> behind = SpritesOf(stars);
    LogDraws();
    galaxy->RenderFront(0.0f, 0.0f, 0);
    const std::vector<ItemSpriteRow> front = SpritesOf(stars);
    EXPECT_EQ(behind.size() + front.size(), 20u);
    for (const ItemSpriteRow& star : behind)
        EXPECT_LT(star.size.x, 0.4f);
    for (const ItemSpriteRow& star : front)
        EXPECT_GE(star.size.x, 0.4f);

    LogDraws();
    galaxy->RenderBehind(0.0f, 0.0f, 0x808080FF);
    EXPECT_TRUE(m_log.m_frames.empty()) << "no layer, no star";
    LogDraws();
    galaxy->RenderFront(0.0f, 0.0f, 0x808080FF);
    EXPECT_EQ(SpritesOf(LoadItemSheet("game/io_wav.hxtex")).size(), 4u);
}

// The mist (326) runs 6 pixels above the avatar from the avatar's aura slots; the jump effect (330)
// starts on the back slot in the tick of a jump, is not restarted by another jump while it runs and
// stops once the avatar falls; the plain form stops the mist and takes its slot from the aura slots.
TEST_F(GalaxyAuraRenderObjectTest, MistAndJumpEffects)
{
    AvatarRenderData& d = WearGalaxy();
    auto* galaxy = Galaxy();
    ASSERT_NE(galaxy, nullptr);
    Update();
    ASSERT_GE(d.m_galaxyAuraPoints.size(), 3u);
    ParticleEmitter* mist = m_particles.GetEmitter(d.m_galaxyAuraPoints[2]);
    ASSERT_NE(mist, nullptr);
    EXPECT_TRUE(IsRunningEffect(*mist, 326));

    ParticleEmitter& jump = SlotEmitter(kSlotBack);
    EXPECT_FALSE(jump.m_bActive);
    d.m_lastJumpTick = ItemClock::Now();
    d.m_velocity.y = -100.0f;
    galaxy->UpdateEffects(&d, false, false, false, false);
    ASSERT_TRUE(IsRunningEffect(jump, 330));
    jump.m_vars.m_furtherField1 = 77;
    galaxy->UpdateEffects(&d, false, false, false, false);
    EXPECT_EQ(jump.m_vars.m_furtherField1, 77) << "not set up again while it runs";
    d.m_velocity.y = 50.0f;
    galaxy->UpdateEffects(&d, false, false, false, false);
    EXPECT_FALSE(jump.m_bActive);

    d.m_ownerStateFlags |= 0x10000;
    galaxy->UpdateEffects(&d, false, false, false, false);
    EXPECT_FALSE(mist->m_bActive);
    EXPECT_EQ(d.m_galaxyAuraPoints[2].m_slot, -1) << "a slot no longer the aura's is not moved for it";
}

}  // namespace
