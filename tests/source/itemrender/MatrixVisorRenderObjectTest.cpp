// The visor and aura on the lab's avatar: the visor's punch with effect 239 (raised arm, glow at the
// visor, ray to the punched point), its bursts at hit and broken tiles and the hit effects it takes
// away; the aura's two emitters, its glow behind the avatar and on the seat.
#include "itemrender/MatrixAuraRenderObject.h"
#include "itemrender/MatrixVisorRenderObject.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/ItemEmitters.h"
#include "tests/support/avatar/ItemRenderLab.h"
#include "tests/support/avatar/LabCounts.h"
#include "world/Tile.h"

#include <gtest/gtest.h>

namespace {

using testsupport::ItemSpriteRow;

constexpr uint16_t kVisor = 11384;
constexpr uint16_t kAura = 10332;
constexpr uint32_t kVisorEffect = 239;

class MatrixVisorRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    MatrixVisorRenderObjectTest()
    {
        AddItem(kVisor, kSlotFace);
        AddItem(kAura, kSlotBack, 1, 1, "particles_large4.hxtex");
        AddItem(7384, kSlotFeet);
        AddItem(6294, kSlotPants);
    }
    AvatarRenderData& WearVisor(uint32_t punchEffect)
    {
        AvatarRenderData& d = Wear({0, 0, 0, 0, kVisor, 0, 0, 0, 0});
        Frame();
        d.m_punchEffectId = punchEffect;
        m_particles.StopEmittersWhere([](ParticleEmitterVars&) { return true; });
        return d;
    }
    size_t AllRunning()
    {
        size_t count = 0;
        for (int32_t slot = 0; slot < ParticleManager::kEmitterCount; ++slot)
            count += m_particles.GetEmitter(slot)->m_bActive ? 1 : 0;
        return count;
    }
};

// Punching with effect 239 raises the front arm to -165 on every punch frame, lights the visor
// (1023) at the anchor with the visor's offset and fires the ray (1024) from the visor at the
// punched point; another punch effect leaves all that alone.
TEST_F(MatrixVisorRenderObjectTest, PunchRaisesTheArmAndFiresTheRay)
{
    AvatarRenderData& d = WearVisor(kVisorEffect);
    // One punch, then the frames of its animation.
    HoldPunch(true);
    Update();
    HoldPunch(false);
    for (int frame = 0; frame < 4; ++frame) {
        d.m_frontArmAngle = 0.0f;
        Update();
        EXPECT_EQ(d.m_animState, kAnimPunch) << frame;
        EXPECT_EQ(d.m_frontArmAngle, -165.0f) << frame;
        Draw();
    }
    const std::vector<ParticleEmitter*> visor = RunningEmitters(1023);
    const std::vector<ParticleEmitter*> ray = RunningEmitters(1024);
    ASSERT_EQ(visor.size(), 1u);
    ASSERT_EQ(ray.size(), 1u);
    const CL_Vec2<float> point = MatrixVisorRenderObject::GetVisorPoint(&d);
    EXPECT_EQ(visor[0]->m_vars.m_offset, point);
    EXPECT_EQ(ray[0]->m_vars.m_targetPos, d.m_targetPos);
    EXPECT_EQ(ray[0]->m_vars.m_pos, visor[0]->m_vars.m_pos + point);

    AvatarRenderData& other = WearVisor(1);
    HoldPunch(true);
    Update();
    HoldPunch(false);
    EXPECT_NE(other.m_frontArmAngle, -165.0f);
    EXPECT_TRUE(RunningEmitters(1023).empty());
    EXPECT_TRUE(RunningEmitters(1024).empty());
}

// The visor point sits 4 pixels ahead and 27 above the body's offset; 6 higher on the launcher feet,
// 3 higher in the horse pants.
TEST_F(MatrixVisorRenderObjectTest, VisorPointByFacingAndClothes)
{
    struct Case {
        const char* name;
        uint16_t feet;
        uint16_t pants;
        bool facingLeft;
        float x;
        float lift;
    };
    const Case cases[] = {
        {"plain", 0, 0, false, 4, 0},
        {"facing left", 0, 0, true, -4, 0},
        {"launcher feet", 7384, 0, false, 4, 6},
        {"horse pants", 0, 6294, false, 4, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AvatarRenderData& d = Wear({0, 0, c.pants, c.feet, kVisor, 0, 0, 0, 0});
        d.m_scale = {1.0f, 1.0f};
        d.m_facingLeft = c.facingLeft;
        const CL_Vec2<float> point = MatrixVisorRenderObject::GetVisorPoint(&d);
        EXPECT_EQ(point.x, c.x);
        EXPECT_FLOAT_EQ(point.y, d.GetBodyYOffset(true) - 27.0f - c.lift);
    }
}

// A tile hit by a wearer punching with 239 bursts 15 particles of 1025 at its centre; a broken one
// 25 and effect 1026, with the ordinary break effects after; with another punch effect the ordinary
// hit effects are still kept away.
TEST_F(MatrixVisorRenderObjectTest, BurstsAtHitAndBrokenTiles)
{
    AvatarRenderData& d = WearVisor(kVisorEffect);
    Tile* tile = PunchedTile();
    ASSERT_NE(tile, nullptr);
    tile->SetForegroundRaw(2);
    d.ShowTileHit(tile);
    std::vector<ParticleEmitter*> bursts = RunningEmitters(1025);
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_EQ(bursts[0]->m_vars.m_particlesPerBurst, 15);
    EXPECT_EQ(bursts[0]->m_vars.m_pos, tile->GetCenterPos());
    EXPECT_EQ(AllRunning(), 1u) << "no ordinary hit effect";
    EXPECT_EQ(testsupport::CountLiveLegacyParticles(m_particles), 0);

    m_particles.StopEmittersWhere([](ParticleEmitterVars&) { return true; });
    d.ShowTileBreak(tile);
    bursts = RunningEmitters(1025);
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_EQ(bursts[0]->m_vars.m_particlesPerBurst, 25);
    EXPECT_EQ(RunningEmitters(1026).size(), 1u);
    EXPECT_GT(testsupport::CountLiveLegacyParticles(m_particles), 0) << "the ordinary break effects follow";

    AvatarRenderData& other = WearVisor(1);
    const int live = testsupport::CountLiveLegacyParticles(m_particles);
    other.ShowTileHit(tile);
    EXPECT_EQ(AllRunning(), 0u);
    EXPECT_EQ(testsupport::CountLiveLegacyParticles(m_particles), live);
}

// The aura keeps 552 on the back slot's emitter and 553 in a pool slot, both at the avatar with its
// owner; dying stops both and the next frame after it starts them again.
TEST_F(MatrixVisorRenderObjectTest, AuraKeepsItsTwoEmitters)
{
    AvatarRenderData& d = Wear({0, 0, 0, 0, 0, 0, kAura, 0, 0});
    Update();
    ParticleEmitter& glow = SlotEmitter(kSlotBack);
    EXPECT_TRUE(IsRunningEffect(glow, 552));
    ASSERT_NE(GetWorldParticleManager()->GetEmitter(d.m_matrixAuraId), nullptr);
    ParticleEmitter* ring = m_particles.GetEmitter(d.m_matrixAuraId);
    ASSERT_NE(ring, nullptr);
    EXPECT_TRUE(IsRunningEffect(*ring, 553));
    EXPECT_EQ(ring->m_vars.m_pos, d.m_pos + d.m_renderOffset);
    EXPECT_EQ(ring->m_vars.m_ownerNetID, d.m_ownerNetId);
    EXPECT_EQ(glow.m_vars.m_ownerNetID, d.m_ownerNetId);

    auto* aura = RegistryObject<MatrixAuraRenderObject>(kAura);
    ASSERT_NE(aura, nullptr);
    d.m_animState = kAnimDying;
    aura->UpdateEffects(&d, false, false, false, false);
    EXPECT_FALSE(glow.m_bActive);
    EXPECT_FALSE(ring->m_bActive);
    d.m_animState = kAnimStand;
    aura->UpdateEffects(&d, false, false, false, false);
    EXPECT_TRUE(IsRunningEffect(glow, 552));
    EXPECT_TRUE(IsRunningEffect(*m_particles.GetEmitter(d.m_matrixAuraId), 553));
}

// The glow is cell (7, 0) 6 pixels below the behind point, centred, white at alpha 225; seated it
// moves to 8 left of and 24 above the seat point; a translucent pass shows none.
TEST_F(MatrixVisorRenderObjectTest, AuraGlowBehindTheAvatarAndOnTheSeat)
{
    AvatarRenderData& d = Wear({0, 0, 0, 0, 0, 0, kAura, 0, 0});
    Frame();
    auto* aura = RegistryObject<MatrixAuraRenderObject>(kAura);
    ASSERT_NE(aura, nullptr);
    aura->m_pAvatarRenderData = &d;
    const auto glowAt = [&](uint32_t tint) -> std::vector<ItemSpriteRow> {
        LogDraws();
        aura->RenderBehind(100.0f, 150.0f, tint);
        return SpritesOf(aura->m_auraSurface);
    };
    std::vector<ItemSpriteRow> glow = glowAt(0);
    ASSERT_EQ(glow.size(), 1u);
    EXPECT_EQ((ItemCell{glow[0].cellX, glow[0].cellY}), (ItemCell{7, 0}));
    EXPECT_EQ(glow[0].at, (CL_Vec2<float>{100, 156}));
    EXPECT_EQ(glow[0].color, 0xFFFFFFE1u);
    EXPECT_EQ(glow[0].alignment, 1u);
    EXPECT_TRUE(glowAt(0x808080E0).empty()) << "translucent pass";
    EXPECT_EQ(glowAt(0x808080E1).size(), 1u);

    d.m_isSeated = 1;
    glow = glowAt(0);
    ASSERT_EQ(glow.size(), 1u);
    EXPECT_EQ(glow[0].at, d.GetSeatPosition() + CL_Vec2<float>(-8, -18));
}

}  // namespace
