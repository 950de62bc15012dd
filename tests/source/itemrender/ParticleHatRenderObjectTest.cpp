// The puff hats and the set hat worn by the lab's avatar.
#include "itemrender/ParticleHatRenderObject.h"
#include "avatar/AvatarGeometry.h"
#include "itemrender/kit/ItemClock.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using testsupport::ClearLegacyParticles;

constexpr uint16_t kPuffHat = 7102;
constexpr uint16_t kHighPuffHat = 8496;
constexpr uint16_t kSetFeet = 7250;
constexpr uint16_t kSetPants = 7252;
constexpr uint16_t kSetShirt = 7254;
constexpr uint16_t kSetHat = 7256;

class ParticleHatRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    ParticleHatRenderObjectTest()
    {
        AddItem(kPuffHat, kSlotHat, 2, 1, "particles8.hxtex").frameList = "2,1";
        AddItem(kHighPuffHat, kSlotHat, 3, 1, "particles8.hxtex").frameList = "3,1";
        AddItem(kSetFeet, kSlotFeet, 1, 3);
        AddItem(kSetPants, kSlotPants, 1, 2);
        AddItem(kSetShirt, kSlotShirt, 1, 1);
        AddItem(kSetHat, kSlotHat, 4, 2, "particles8.hxtex");
    }

    // The puffs (legacy effect 258) in the pool, in the order they were spawned.
    std::vector<CL_Vec2<float>> Puffs()
    {
        std::vector<CL_Vec2<float>> found;
        for (int32_t i = 0; i < ParticleManager::kParticleCount; ++i) {
            const Particle* p = m_particles.GetParticle(i);
            if (p->m_type == 258)
                found.push_back({p->m_x, p->m_y});
        }
        return found;
    }
    // The puffs one call of the effects spawns, with the 0.1 s timer fired.
    std::vector<CL_Vec2<float>> PuffsOnce(ParticleHatRenderObject& hat)
    {
        ClearLegacyParticles(m_particles);
        hat.UpdateEffects(&Record(), false, true, false, false);
        return Puffs();
    }
    void ShowPants(uint16_t pants)
    {
        Owner().m_clothes[kSlotPants] = pants;
        Owner().m_wornClothes[kSlotPants] = pants;
    }
};

// Four puffs per firing of the 0.1 s timer and none in other frames: the right pair 16 pixels apart
// at the bobbing height, the left pair 8 apart and 2 higher; item 8496 5 pixels (times scale) higher.
TEST_F(ParticleHatRenderObjectTest, PuffsComeInTwoPairsOnTheFastTimer)
{
    AvatarRenderData& d = Wear({kPuffHat, 0, 0, 0, 0, 0, 0, 0, 0});
    int fired = 0;
    for (int frame = 0; frame < 12; ++frame) {
        ClearLegacyParticles(m_particles);
        Update(40);
        EXPECT_EQ(Puffs().size(), d.m_effectTicks.tick100 ? 4u : 0u) << frame;
        fired += d.m_effectTicks.tick100 ? 1 : 0;
        Draw();
    }
    EXPECT_GE(fired, 3);
    struct Case {
        uint16_t hat;
        CL_Vec2<float> scale;
        float lift;
    };
    const Case cases[] = {{kPuffHat, {1.0f, 1.0f}, 0.0f}, {kHighPuffHat, {1.0f, 1.0f}, 5.0f},
                          {kHighPuffHat, {2.0f, 1.5f}, 7.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hat);
        ChangeClothes({c.hat, 0, 0, 0, 0, 0, 0, 0, 0});
        Frame();
        auto* hat = RegistryObject<ParticleHatRenderObject>(c.hat);
        ASSERT_NE(hat, nullptr);
        d.m_scale = c.scale;
        const std::vector<CL_Vec2<float>> puffs = PuffsOnce(*hat);
        ASSERT_EQ(puffs.size(), 4u);
        const CL_Vec2<float> head = d.m_pos + d.SumRenderObjectOffsets();
        const float bob = 2.0f * ItemClock::PulseSystem(1000);
        const float sway = 2.0f * ItemClock::PulseSystem(1800);
        EXPECT_NEAR(puffs[0].y, std::floor(head.y) + (bob - 34.0f) * c.scale.y - c.lift, 0.001f);
        EXPECT_NEAR(puffs[1].x - puffs[0].x, 16.0f * c.scale.x, 0.001f);
        EXPECT_FLOAT_EQ(puffs[1].y, puffs[0].y);
        EXPECT_NEAR(puffs[2].y, puffs[0].y - 2.0f * c.scale.y, 0.001f);
        EXPECT_NEAR(puffs[3].x - puffs[2].x, 8.0f * c.scale.x, 0.001f);
        EXPECT_FLOAT_EQ(puffs[3].y, puffs[2].y);
        // The random sway is within [-2, 2) on each pair.
        const float right = (puffs[0].x - head.x) / c.scale.x - sway + 9.0f;
        EXPECT_GE(right, -2.0f);
        EXPECT_LT(right, 2.0f);
        const float left = -2.0f * (puffs[2].x - head.x) / c.scale.x - sway - 4.0f;
        EXPECT_GE(left, -2.001f);
        EXPECT_LT(left, 2.001f);
        d.m_scale = {1.0f, 1.0f};
    }
}

// No puffs while dying or in plain form; a sleeping avatar's puffs start at the bed point, a seated
// one's at the seat point.
TEST_F(ParticleHatRenderObjectTest, PuffsFollowTheHeadOntoBedsAndSeats)
{
    AvatarRenderData& d = Wear({kPuffHat, 0, 0, 0, 0, 0, 0, 0, 0});
    Frame();
    auto* hat = RegistryObject<ParticleHatRenderObject>(kPuffHat);
    ASSERT_NE(hat, nullptr);
    d.m_animState = kAnimDying;
    EXPECT_TRUE(PuffsOnce(*hat).empty());
    d.m_animState = kAnimStand;
    d.m_ownerStateFlags = 0x10000;
    EXPECT_TRUE(PuffsOnce(*hat).empty());
    d.m_ownerStateFlags = 0;
    // Frames in which only the other timers fire.
    ClearLegacyParticles(m_particles);
    hat->UpdateEffects(&d, true, false, true, true);
    EXPECT_TRUE(Puffs().empty());
    const float bob = 2.0f * ItemClock::PulseSystem(1000) - 34.0f;
    d.m_animState = kAnimSleep;
    const CL_Vec2<float> bed = ComputeGridAnchor(d.m_rect, {}, d.m_scale, false);
    std::vector<CL_Vec2<float>> puffs = PuffsOnce(*hat);
    ASSERT_EQ(puffs.size(), 4u);
    EXPECT_NEAR(puffs[0].y, std::floor(bed.y) + bob, 0.001f);
    d.m_animState = kAnimStand;
    d.m_isSeated = 1;
    const Tile* seat = GetTileUnderAvatar(Owner());
    ASSERT_NE(seat, nullptr);
    const CL_Vec2<float> anchor =
        ComputeTileAnchoredPosition(d.m_rect, d.m_scale, false, true, seat->GetVisibleForeground(), 10, 8, 2, 10);
    puffs = PuffsOnce(*hat);
    ASSERT_EQ(puffs.size(), 4u);
    EXPECT_NEAR(puffs[0].y, std::floor(anchor.y) + bob, 0.001f);
    EXPECT_LT(std::fabs(puffs[0].x - (anchor.x - 9.0f)), 4.01f);
}

// The whole set runs effect 131 at the avatar's position (y floored); without a piece the hat slot
// goes one frame without an emitter, then runs 130 40 pixels above the head with up to 10 pixels of
// jitter; putting the piece back switches the same way.
TEST_F(ParticleHatRenderObjectTest, SetHatSwitchesEffectsThroughOneStoppedFrame)
{
    AvatarRenderData& d = Wear({kSetHat, kSetShirt, kSetPants, kSetFeet, 0, 0, 0, 0, 0});
    d.m_pos.y += 0.75f;
    ParticleEmitter& hat = SlotEmitter(kSlotHat);
    Walk(0.0f);
    Frame();
    ASSERT_TRUE(hat.m_bActive);
    EXPECT_EQ(hat.m_vars.m_effectType, 131);
    EXPECT_FLOAT_EQ(hat.m_vars.m_pos.x, d.m_pos.x);
    EXPECT_FLOAT_EQ(hat.m_vars.m_pos.y, std::floor(d.m_pos.y));
    EXPECT_EQ(hat.m_vars.m_targetPos, hat.m_vars.m_pos);
    // The owner's shown clothes change under the worn objects (a clothes change would unequip them).
    ShowPants(0);
    Frame();
    EXPECT_FALSE(hat.m_bActive);
    EXPECT_EQ(hat.m_vars.m_effectType, 0);
    for (int frame = 0; frame < 5; ++frame) {
        Frame();
        ASSERT_TRUE(hat.m_bActive);
        EXPECT_EQ(hat.m_vars.m_effectType, 130);
        const CL_Vec2<float> o = d.SumRenderObjectOffsets();
        EXPECT_FLOAT_EQ(hat.m_vars.m_pos.y, std::floor(d.m_pos.y + o.y) - 40.0f);
        EXPECT_LE(std::fabs(hat.m_vars.m_pos.x - d.m_pos.x - o.x), 10.0f);
    }
    ShowPants(kSetPants);
    Frame();
    EXPECT_FALSE(hat.m_bActive);
    Frame();
    EXPECT_EQ(hat.m_vars.m_effectType, 131);
    d.m_ownerStateFlags = 0x10000;
    Frame();
    EXPECT_EQ(hat.m_vars.m_effectType, 131);
    d.m_ownerStateFlags = 0;
    RegistryObject<ParticleHatRenderObjectJSet>(kSetHat)->OnUnequip(&d);
    EXPECT_FALSE(hat.m_bActive);
}

// Facing left the set hat shows the next column's picture unmirrored; facing right its own cell.
TEST_F(ParticleHatRenderObjectTest, SetHatFacingLeftDrawsTheNextColumn)
{
    AvatarRenderData& d = Wear({kSetHat, 0, 0, 0, 0, 0, 0, 0, 0});
    Frame();
    auto* hat = RegistryObject<ParticleHatRenderObjectJSet>(kSetHat);
    ASSERT_NE(hat, nullptr);
    for (const bool left : {false, true}) {
        SCOPED_TRACE(left);
        d.m_facingLeft = left;
        LogDraws();
        hat->RenderHat(kAvatarPos.x, kAvatarPos.y, kSetHat, 0xFFFFFFFF, left);
        const std::vector<testsupport::ItemDrawRow> rows = DrawsOf(hat->m_pSurface);
        ASSERT_FALSE(rows.empty());
        EXPECT_EQ(rows.back().cellX, left ? 5 : 4);
        EXPECT_EQ(rows.back().cellY, 2);
        EXPECT_FALSE(rows.back().mirror);
    }
}

}  // namespace
