// The particle pets and the particle tester held by the lab's avatar.
#include "itemrender/ParticlePetRenderObject.h"
#include "itemrender/ParticlesTesterRenderObject.h"
#include "avatar/PetRenderData.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using testsupport::ClearLegacyParticles;

constexpr uint16_t kParticlePetItem = 10604;
constexpr uint16_t kParticlePetArmDownFeet = 10390;
constexpr uint16_t kParticlesTester = 9726;

class ParticlePetRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    ParticlePetRenderObjectTest()
    {
        AddItem(kParticlePetItem, kSlotHand, 3, 2, "particles8.hxtex");
        AddItem(10612, kSlotHand, 5, 4, "particles8.hxtex");
        AddItem(kParticlePetArmDownFeet, kSlotFeet, 1, 3);
        AddItem(kParticlesTester, kSlotHand, 2, 2, "particles8.hxtex");
    }

    // The sparkles (legacy effect 18) now in the pool, as offsets from the pet's base position.
    std::vector<CL_Vec2<float>> Sparkles()
    {
        std::vector<CL_Vec2<float>> found;
        const CL_Vec2<float> base = Owner().m_pet.GetBasePos();
        for (int32_t i = 0; i < ParticleManager::kParticleCount; ++i) {
            const Particle* p = m_particles.GetParticle(i);
            if (p->m_type == 18)
                found.push_back({p->m_x - base.x, p->m_y - base.y});
        }
        return found;
    }
};

// One sparkle in each frame whose 0.3 s timer fires, none in the others, each a whole number of
// pixels in [-10, 10) from the pet's base on both axes; none while disguised or in plain form.
TEST_F(ParticlePetRenderObjectTest, SparklesRiseAtThePetOnTheSlowTimer)
{
    AvatarRenderData& d = Wear({0, 0, 0, 0, 0, kParticlePetItem, 0, 0, 0});
    ASSERT_NE(RegistryObject<ParticlePetRenderObject>(kParticlePetItem), nullptr);
    int fired = 0;
    for (int frame = 0; frame < 24; ++frame) {
        ClearLegacyParticles(m_particles);
        Update(50);
        const std::vector<CL_Vec2<float>> sparkles = Sparkles();
        ASSERT_EQ(sparkles.size(), d.m_effectTicks.tick300 ? 1u : 0u) << frame;
        for (const CL_Vec2<float>& at : sparkles) {
            EXPECT_EQ(at.x, std::floor(at.x));
            EXPECT_EQ(at.y, std::floor(at.y));
            EXPECT_GE(at.x, -10.0f);
            EXPECT_LT(at.x, 10.0f);
            EXPECT_GE(at.y, -10.0f);
            EXPECT_LT(at.y, 10.0f);
        }
        fired += d.m_effectTicks.tick300 ? 1 : 0;
        Draw();
    }
    EXPECT_GE(fired, 3);
    struct Case {
        const char* name;
        uint8_t disguised;
        uint32_t ownerFlags;
    };
    const Case hidden[] = {{"disguised", 1, 0}, {"plain form", 0, 0x10000}};
    for (const Case& c : hidden) {
        SCOPED_TRACE(c.name);
        d.m_isDisguised = c.disguised;
        d.m_ownerStateFlags = c.ownerFlags;
        int ticks = 0;
        for (int frame = 0; frame < 12; ++frame) {
            ClearLegacyParticles(m_particles);
            Update(50);
            ticks += d.m_effectTicks.tick300 ? 1 : 0;
            EXPECT_TRUE(Sparkles().empty());
        }
        EXPECT_GT(ticks, 0);
    }
}

// Each item of the family is its own object drawing its own cell.
TEST_F(ParticlePetRenderObjectTest, EachPetItemShowsItsOwnCell)
{
    Wear({});
    const auto* first = RegistryObject<ParticlePetRenderObject>(kParticlePetItem);
    const auto* second = RegistryObject<ParticlePetRenderObject>(10612);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    ASSERT_EQ(first->m_frames.size(), 1u);
    ASSERT_EQ(second->m_frames.size(), 1u);
    EXPECT_EQ(first->m_frames[0], (CL_Vec2<int32_t>{3, 2}));
    EXPECT_EQ(second->m_frames[0], (CL_Vec2<int32_t>{5, 4}));
}

// With feet 10390 the back arm hangs at 270 degrees, unless the avatar punches, sits or is in plain
// form; without those feet it keeps the angle it is given.
TEST_F(ParticlePetRenderObjectTest, ArmDownFeetForceTheBackArmAngle)
{
    AvatarRenderData& d = Wear({0, 0, 0, kParticlePetArmDownFeet, 0, kParticlePetItem, 0, 0, 0});
    Frame();
    auto* pet = RegistryObject<ParticlePetRenderObject>(kParticlePetItem);
    ASSERT_NE(pet, nullptr);
    pet->m_flags |= kGenericOnBackArm;
    struct Case {
        const char* name;
        uint16_t feet;
        uint8_t animState;
        uint8_t seated;
        uint32_t ownerFlags;
        float turn;
    };
    const Case cases[] = {
        {"arm-down feet", kParticlePetArmDownFeet, kAnimStand, 0, 0, 270.0f},
        {"punching", kParticlePetArmDownFeet, kAnimPunch, 0, 0, 45.0f},
        {"seated", kParticlePetArmDownFeet, kAnimStand, 1, 0, 45.0f},
        {"plain form", kParticlePetArmDownFeet, kAnimStand, 0, 0x10000, 45.0f},
        {"other feet", 0, kAnimStand, 0, 0, 45.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChangeClothes({0, 0, 0, c.feet, 0, kParticlePetItem, 0, 0, 0});
        d.m_animState = c.animState;
        d.m_isSeated = c.seated;
        d.m_ownerStateFlags = c.ownerFlags;
        d.m_punchEffectId = 1;
        LogDraws();
        pet->m_pAvatarRenderData = &d;
        pet->RenderHandItemBack(kAvatarPos.x, kAvatarPos.y, d.m_skinColor, 0, kParticlePetItem, 45.0f, false);
        const std::vector<testsupport::ItemSpriteRow> sprites = SpritesOf(pet->m_pSurface);
        ASSERT_EQ(sprites.size(), 1u);
        EXPECT_FLOAT_EQ(sprites[0].rotation, c.turn);
        EXPECT_EQ(sprites[0].cellX, 4);
    }
    pet->m_flags &= ~kGenericOnBackArm;
}

// A held punch fires effect 356 in the hand slot once, aimed -1 facing right and +1 facing left;
// it is set up again only after the avatar stood (state 0), which also stops it. Two avatars arm
// on their own.
TEST_F(ParticlePetRenderObjectTest, TesterFiresOncePerPunchAndRearmsWhenStanding)
{
    AvatarRenderData& d = Wear({0, 0, 0, 0, 0, kParticlesTester, 0, 0, 0});
    auto* tester = RegistryObject<ParticlesTesterRenderObject>(kParticlesTester);
    ASSERT_NE(tester, nullptr);
    ParticleEmitter& hand = SlotEmitter(kSlotHand);
    Walk(0.0f);
    Frame();
    EXPECT_FALSE(hand.m_bActive);
    HoldPunch(true);
    Frame();
    ASSERT_EQ(d.m_animState, kAnimPunch);
    ASSERT_TRUE(hand.m_bActive);
    EXPECT_EQ(hand.m_vars.m_effectType, 356);
    EXPECT_FLOAT_EQ(hand.m_vars.m_value, -1.0f);
    // Stopped by hand while the punch lasts: a disarmed tester does not set it up again.
    hand.Stop();
    for (int frame = 0; frame < 5; ++frame) {
        Frame();
        ASSERT_EQ(d.m_animState, kAnimPunch);
        EXPECT_FALSE(hand.m_bActive);
    }
    HoldPunch(false);
    for (int frame = 0; frame < 60 && d.m_animState != kAnimStand; ++frame)
        Frame();
    ASSERT_EQ(d.m_animState, kAnimStand);
    EXPECT_FALSE(hand.m_bActive);
    ASSERT_NE(tester->GetState(&d), nullptr);
    EXPECT_TRUE(tester->GetState(&d)->m_armed);
    // A punch turns the avatar to its target on the right, so the left-facing shot is driven here.
    d.m_facingLeft = 1;
    d.m_animState = kAnimPunch;
    tester->m_pAvatarRenderData = &d;
    tester->Update();
    ASSERT_TRUE(hand.m_bActive);
    EXPECT_FLOAT_EQ(hand.m_vars.m_value, 1.0f);
    EXPECT_FALSE(tester->GetState(&d)->m_armed);
    AvatarRenderData other;
    EXPECT_TRUE(tester->GetState(&other)->m_armed);
    tester->OnUnequip(&d);
    EXPECT_FALSE(hand.m_bActive);
}

}  // namespace
