// The turkey float: the balloon above its pet, its sway behind the pet's motion, and the flame of
// punch effect 236.
#include "itemrender/TurkeyFloatRenderObject.h"
#include "avatar/PetRenderData.h"
#include "tests/support/avatar/ItemRenderLab.h"

#include <gtest/gtest.h>

namespace {

using testsupport::ItemDrawRow;

constexpr uint16_t kTurkeyFloat = 11354;
constexpr uint32_t kTurkeyFlameEffect = 236;

class TurkeyFloatRenderObjectTest : public testsupport::ItemRenderLab {
protected:
    TurkeyFloatRenderObjectTest()
    {
        ItemInfo& turkey = AddItem(kTurkeyFloat, kSlotHand, 13, 1, "particles8.hxtex");
        turkey.visualEffect = 6;
        turkey.extraFile = "game/particles2.hxtex";
    }

    TurkeyFloatRenderObject* Dress()
    {
        Wear({0, 0, 0, 0, 0, kTurkeyFloat, 0, 0, 0});
        Frame();
        return RegistryObject<TurkeyFloatRenderObject>(kTurkeyFloat);
    }
};

// The balloon floats 40 pixels above the pet, less its sway, mirrored with the pet; a pet of another
// item (or the hiding mode 0x1000) shows no balloon.
TEST_F(TurkeyFloatRenderObjectTest, BalloonAboveItsOwnPet)
{
    TurkeyFloatRenderObject* turkey = Dress();
    ASSERT_NE(turkey, nullptr);
    AvatarRenderData& d = Record();
    PetRenderData& pet = Owner().m_pet;
    ASSERT_EQ(pet.m_itemId, kTurkeyFloat);
    pet.m_pos = {80.0f, 160.0f};
    pet.m_facingLeft = 1;
    turkey->GetState(&d)->m_swayOffset = 5.0f;
    Draw();
    const std::vector<ItemDrawRow> rows = DrawsOf(turkey->m_pBalloonSurface);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0], (ItemDrawRow{28, 4, {75.0f, 120.0f}, 0xFFFFFFFF, true}));
    d.m_stateFlags2 |= 0x1000;
    Draw();
    EXPECT_TRUE(DrawsOf(turkey->m_pBalloonSurface).empty());
    d.m_stateFlags2 &= ~0x1000u;
    pet.m_itemId = 10994;
    Draw();
    EXPECT_TRUE(DrawsOf(turkey->m_pBalloonSurface).empty());
}

// The sway, 0.1 s a frame: behind a pet moving right it grows by 16 x 2 x 3 x 0.1 = 9.6 a frame and
// stops at 16; after the stop it swings back at 12 x 2 x 2.5 x 0.1 = 6 a frame until it passes -12,
// then rocks at 12 x 2 x 0.5 x 0.1 = 1.2 a frame.
TEST_F(TurkeyFloatRenderObjectTest, SwayTrailsThePetAndSettles)
{
    TurkeyFloatRenderObject* turkey = Dress();
    ASSERT_NE(turkey, nullptr);
    AvatarRenderData& d = Record();
    PetRenderData& pet = Owner().m_pet;
    TurkeyFloatRenderObject::State& s = *turkey->GetState(&d);
    // From a balloon at rest (the lab's first frame may have moved it).
    s.m_swayOffset = 0.0f;
    s.m_swayTarget = 0.0f;
    s.m_swayPhase = 0;
    struct Step {
        float move;
        float offset;
    };
    const Step steps[] = {{5.0f, 9.6f},  {5.0f, 19.2f}, {5.0f, 16.0f}, {0.0f, 10.0f},  {0.0f, 4.0f},
                          {0.0f, -2.0f}, {0.0f, -8.0f}, {0.0f, -14.0f}, {0.0f, -12.8f}, {0.0f, -11.6f}};
    for (const Step& step : steps) {
        pet.m_lastMove = {step.move, 0.0f};
        d.m_frameDelta = 0.1f;
        turkey->FrameHook(&d);
        EXPECT_NEAR(s.m_swayOffset, step.offset, 1e-4f);
    }
    EXPECT_EQ(s.m_swayPhase, 0);
}

// The flame leaves 16 scaled pixels (10 below scale 1) along the aim from the shoulder, 7 pixels
// forward and 12 up, toward the aim point within 8 pixels; the arm points along the aim.
TEST_F(TurkeyFloatRenderObjectTest, FlameFromTheShoulderTowardTheAim)
{
    TurkeyFloatRenderObject* turkey = Dress();
    ASSERT_NE(turkey, nullptr);
    AvatarRenderData& d = Record();
    EXPECT_FALSE(turkey->HandlePunchEffect(&d, 111, 0));
    EXPECT_TRUE(RunningEmitters(996).empty());
    struct Case {
        const char* name;
        CL_Vec2<float> scale;
        bool facingLeft;
        CL_Vec2<float> aim;
        CL_Vec2<float> muzzle;
        float arm;
    };
    const Case cases[] = {
        {"right", {1.0f, 1.0f}, false, {193.0f, 148.0f}, {109.0f, 148.0f}, -90.0f},
        {"left", {1.0f, 1.0f}, true, {7.0f, 148.0f}, {91.0f, 148.0f}, -90.0f},
        {"large", {2.0f, 2.0f}, false, {186.0f, 136.0f}, {118.0f, 136.0f}, -90.0f},
        {"small", {0.5f, 0.5f}, false, {196.5f, 154.0f}, {101.5f, 154.0f}, -90.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        d.m_scale = c.scale;
        d.m_facingLeft = c.facingLeft ? 1 : 0;
        d.m_targetPos = c.aim;
        EXPECT_TRUE(turkey->HandlePunchEffect(&d, static_cast<int32_t>(kTurkeyFlameEffect), 0));
        EXPECT_NEAR(d.m_frontArmAngle, c.arm, 1e-3f);
        const std::vector<ParticleEmitter*> flames = RunningEmitters(996);
        ASSERT_EQ(flames.size(), 1u);
        EXPECT_NEAR(flames[0]->m_vars.m_pos.x, c.muzzle.x, 1e-3f);
        EXPECT_NEAR(flames[0]->m_vars.m_pos.y, c.muzzle.y, 1e-3f);
        EXPECT_LE(std::abs(flames[0]->m_vars.m_targetPos.x - c.aim.x), 8.0f);
        EXPECT_LE(std::abs(flames[0]->m_vars.m_targetPos.y - c.aim.y), 8.0f);
    }
    // The first drawing without a punch switches it off.
    d.m_animState = 0;
    Draw();
    EXPECT_TRUE(RunningEmitters(996).empty());
}

// The punch sound: the flame's for effect 236, which silences the default punch sound.
TEST_F(TurkeyFloatRenderObjectTest, FlamePunchSound)
{
    TurkeyFloatRenderObject* turkey = Dress();
    ASSERT_NE(turkey, nullptr);
    for (const uint32_t effect : {kTurkeyFlameEffect, 111u}) {
        SCOPED_TRACE(effect);
        m_host.sounds.clear();
        bool handled = false;
        turkey->OnPunch(&Record(), nullptr, {}, {}, effect, handled);
        const bool flame = effect == kTurkeyFlameEffect;
        EXPECT_EQ(handled, flame);
        ASSERT_EQ(m_host.sounds.size(), flame ? 1u : 0u);
        if (flame) {
            EXPECT_EQ(m_host.sounds[0].file, "audio/flame_go.wav");
        }
    }
}

}  // namespace
