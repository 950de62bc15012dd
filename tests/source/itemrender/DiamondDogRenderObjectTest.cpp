// The diamond dog worn by the lab's avatar: its pet emitter and its back arm.
#include "itemrender/DiamondDogRenderObject.h"
#include "avatar/AvatarRenderer.h"
#include "source/particles/ParticleEmitter.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

namespace {

constexpr uint16_t kDiamondDog = 10454;
constexpr uint16_t kDiamondDogStilts = 10390;

class DiamondDogRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    DiamondDogRenderObjectTest()
    {
        AddItem(kDiamondDog, kSlotHand);
        AddItem(kDiamondDogStilts, kSlotFeet);
    }
};

// The diamond dog's emitter (600) sits at its wearer's pet, scaled with the wearer: each of two
// wearers has its own; an emitter the pool gave another owner in the slot is left where it is, and
// the wearer starts one of its own.
TEST_F(DiamondDogRenderObjectTest, EmitterFollowsEachWearersPet)
{
    AvatarRenderData& d = Wear({0, 0, 0, 0, 0, kDiamondDog, 0, 0, 0});
    AvatarRenderData& other = AddSecondWearer({0, 0, 0, 0, 0, kDiamondDog, 0, 0, 0}).m_renderData;
    auto* dog = RegistryObject<DiamondDogRenderObject>(kDiamondDog);
    ASSERT_NE(dog, nullptr);
    Owner().m_pet.m_pos = {60.0f, 150.0f};
    m_second->m_pet.m_pos = {200.0f, 140.0f};
    d.m_scale = {1.5f, 1.5f};
    dog->UpdateEffects(&d, false, false, false, false);
    dog->UpdateEffects(&other, false, false, false, false);
    dog->UpdateEffects(&d, false, false, false, false);
    const std::vector<ParticleEmitter*> running = RunningEmitters(600);
    ASSERT_EQ(running.size(), 2u);
    std::set<std::pair<float, float>> at;
    for (const ParticleEmitter* emitter : running)
        at.insert({emitter->m_vars.m_pos.x, emitter->m_vars.m_pos.y});
    const CL_Vec2<float> mine = Owner().m_pet.GetBasePos();
    const CL_Vec2<float> theirs = m_second->m_pet.GetBasePos();
    EXPECT_EQ(at, (std::set<std::pair<float, float>>{{mine.x, mine.y}, {theirs.x, theirs.y}}));
    ParticleEmitter* own = m_particles.GetEmitter(dog->GetState(&d)->m_emitter);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->m_vars.m_scale, (CL_Vec2<float>{1.5f, 1.5f}));

    // The emitter ends and another owner is given its slot, for the same effect.
    EmitterHandle ended = dog->GetState(&d)->m_emitter;
    m_particles.StopEmitter(ended);
    const EmitterHandle taken = m_particles.StartOwnedEmitter(600, {5.0f, 5.0f}, 0.0f, false, {999, kDiamondDog});
    dog->UpdateEffects(&d, false, false, false, false);
    EXPECT_EQ(m_particles.GetEmitter(taken)->m_vars.m_pos, (CL_Vec2<float>{5.0f, 5.0f}));
    ParticleEmitter* again = m_particles.GetEmitter(dog->GetState(&d)->m_emitter);
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, m_particles.GetEmitter(taken));
    EXPECT_EQ(again->m_vars.m_pos, mine);
}

// With the stilt feet (10390) the dog's back arm hangs straight down (270 degrees) while the avatar
// stands; seated, it takes the arm's own angle, as it always does without those feet.
TEST_F(DiamondDogRenderObjectTest, BackArmHangsDownOnStilts)
{
    struct Case {
        const char* name;
        uint16_t feet;
        bool seated;
        float rotation;
    };
    const Case cases[] = {
        {"standing on stilts", kDiamondDogStilts, false, 270.0f},
        {"seated on stilts", kDiamondDogStilts, true, 30.0f},
        {"standing without stilts", 0, false, 30.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AvatarRenderData& d = Wear({0, 0, 0, c.feet, 0, kDiamondDog, 0, 0, 0});
        auto* dog = RegistryObject<DiamondDogRenderObject>(kDiamondDog);
        ASSERT_NE(dog, nullptr);
        d.m_isSeated = c.seated;
        dog->m_pAvatarRenderData = &d;
        dog->m_pAvatarRenderer = m_renderer;
        m_renderer->m_pAvatarRenderData = &d;
        dog->m_scale = {1.0f, 1.0f};
        LogDraws();
        dog->RenderHandItemBack(100.0f, 150.0f, 0xFFFFFFFF, 0xFFFFFFFF, kDiamondDog, 30.0f, false);
        const std::vector<testsupport::ItemSpriteRow> arms = SpritesOf(m_renderer->m_pPlayerArm);
        ASSERT_FALSE(arms.empty());
        EXPECT_FLOAT_EQ(arms[0].rotation, c.rotation);
    }
}

}  // namespace
