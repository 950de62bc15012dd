// The per-frame half of a punch: how long each kind of punch lasts, the stretching arm of the plain
// punch, the worn objects' offer and the effects that fire while the punch lasts.
#include "avatar/AvatarRenderData.h"

#include "source/particles/ParticleEmitter.h"
#include "source/particles/Particle.h"
#include "source/particles/ParticleManager.h"
#include "tests/support/avatar/AvatarLabHost.h"
#include "tests/support/avatar/RecordingRenderObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// A binary fraction, so that the punch clock adds up exactly.
constexpr float kPunchArmFrame = 1.0f / 64;

class AvatarPunchArmTest : public ::testing::Test {
protected:
    AvatarPunchArmTest() { Prepare(m_record); }

    static void Prepare(AvatarRenderData& record)
    {
        record.m_pos = {100, 200};
        record.m_rect = {90, 170, 110, 200};
        record.m_targetPos = {208, 176};
        record.m_frameDelta = kPunchArmFrame;
        record.m_animState = kAnimPunch;
    }

    // Frames until the punch ends (at most `limit`), each of kPunchArmFrame seconds.
    static int FramesUntilTheEnd(AvatarRenderData& record, int limit = 200)
    {
        for (int frame = 1; frame <= limit; ++frame) {
            record.UpdatePunch(false);
            if (record.m_animState != kAnimPunch)
                return frame;
        }
        return -1;
    }

    testsupport::AvatarLabHost m_host;
    ParticleManager m_particles;
    AvatarRenderData m_record;
};

TEST_F(AvatarPunchArmTest, EachKindOfPunchEndsOnItsOwnTime)
{
    struct Case {
        uint32_t effect;
        int frames;  // of 1/64 s
    };
    const Case cases[] = {{2, 17}, {55, 36}, {82, 36}, {152, 13}, {190, 17}, {6, 17}, {229, 17}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.effect);
        AvatarRenderData record;
        Prepare(record);
        record.m_punchEffectId = c.effect;
        EXPECT_EQ(FramesUntilTheEnd(record), c.frames);
    }
}

TEST_F(AvatarPunchArmTest, ThePlainPunchStretchesToTheTargetAndShrinksBack)
{
    const CL_Vec2<float> shoulder(107, 186);
    const float reach = (m_record.m_targetPos - shoulder).Length();
    int frames = 0;
    while (m_record.m_animStep == 0 && frames < 100) {
        m_record.UpdatePunch(false);
        ++frames;
    }
    EXPECT_EQ(frames, 13) << "the arm reaches the target 0.2 s after the punch began";
    const float stretch = m_record.m_animAuxTime / 0.2f;
    EXPECT_NEAR(m_record.m_armScale.y, reach / 48 * stretch, 0.001f);
    EXPECT_NEAR(m_record.m_armScale.x, 1.5f * stretch, 0.001f);
    EXPECT_NEAR(m_record.m_backArmAngle, std::atan2(176 - 186.0f, 208 - 107.0f) * 180 / 3.14159265f - 90, 0.01f);
    EXPECT_EQ(m_record.m_faceFrame, 4);

    const int more = FramesUntilTheEnd(m_record, 500);
    EXPECT_GT(more, 0);
    EXPECT_LE(m_record.m_armScale.x, 0.3f);
    EXPECT_LE(m_record.m_armScale.y, 0.20833333f);
}

TEST_F(AvatarPunchArmTest, OnlyEffect121MirrorsTheBackArmFacingLeft)
{
    for (const uint32_t effect : {121u, 0u}) {
        SCOPED_TRACE(effect);
        AvatarRenderData record;
        Prepare(record);
        record.m_facingLeft = 1;
        record.m_targetPos = {0, 176};
        record.m_punchEffectId = effect;
        record.UpdatePunch(false);
        const float aim = std::atan2(176 - 186.0f, 0 - 93.0f) * 180 / 3.14159265f - 90;
        const float expected = aim < -180 ? aim + 360 : aim;
        EXPECT_NEAR(record.m_backArmAngle, effect == 121 ? -expected : expected, 0.01f);
    }
}

TEST_F(AvatarPunchArmTest, AWornObjectThatTakesThePunchKeepsThePoseAndTheClock)
{
    testsupport::RenderObjectJournal journal;
    testsupport::RecordingRenderObject worn(4242, journal);
    worn.takesPunchEffect = 214;
    m_record.m_renderObjects = {&worn};
    m_record.m_punchEffectId = 214;
    m_record.m_backArmAngle = 33;
    m_record.m_faceFrame = 9;
    EXPECT_EQ(FramesUntilTheEnd(m_record), 17);
    EXPECT_EQ(m_record.m_backArmAngle, 33.0f);
    EXPECT_EQ(m_record.m_faceFrame, 9);
    EXPECT_EQ(m_record.m_armScale, CL_Vec2<float>(1, 1));
}

TEST_F(AvatarPunchArmTest, SeatedAvatarsForgetTheirSeatlessEffects)
{
    m_record.m_isSeated = 1;
    for (const uint32_t effect : {167u, 190u, 205u, 225u, 232u}) {
        m_record.m_punchEffectId = effect;
        m_record.UpdatePunch(false);
        EXPECT_EQ(m_record.m_punchEffectId, 0u) << effect;
    }
    m_record.m_punchEffectId = 191;
    m_record.UpdatePunch(false);
    EXPECT_EQ(m_record.m_punchEffectId, 191u);
}

TEST_F(AvatarPunchArmTest, ArmRowsWithComputedTargets)
{
    m_record.m_punchEffectId = 141;
    m_record.m_backArmAngle = m_record.m_frontArmAngle = 270;
    m_record.UpdatePunch(false);
    EXPECT_NEAR(m_record.m_backArmAngle, 270 - 900 * kPunchArmFrame, 0.01f) << "both at 270 turn toward 200";
    EXPECT_EQ(m_record.m_backLegTarget, 1.0f);

    AvatarRenderData spinning;
    Prepare(spinning);
    spinning.m_punchEffectId = 211;
    spinning.m_backArmAngle = 100;
    float turned = 0;
    for (int frame = 0; frame < 20; ++frame) {
        const float before = spinning.m_backArmAngle;
        spinning.UpdatePunch(false);
        float step = before - spinning.m_backArmAngle;
        if (step < 0)
            step += 360;
        turned += step;
    }
    EXPECT_NEAR(turned, 20 * 1200 * kPunchArmFrame, 0.1f) << "backwards at 1200 a second for the whole punch";
}

TEST_F(AvatarPunchArmTest, TheRotatingEmitterVariantRunsOnAcrossAvatars)
{
    std::vector<float> variants;
    for (int i = 0; i < 4; ++i) {
        AvatarRenderData record;
        Prepare(record);
        record.m_punchEffectId = 190;
        record.UpdatePunch(false);
        for (int32_t slot = 0; slot < ParticleManager::kEmitterCount; ++slot) {
            ParticleEmitter* emitter = m_particles.GetEmitter(slot);
            if (emitter->m_bActive && emitter->m_vars.m_effectType == 646) {
                variants.push_back(emitter->m_vars.m_value);
                emitter->Stop();
            }
        }
    }
    ASSERT_EQ(variants.size(), 4u);
    for (size_t i = 1; i < variants.size(); ++i) {
        EXPECT_EQ(variants[i], std::fmod(variants[i - 1] + 1, 3.0f));
    }
}

TEST_F(AvatarPunchArmTest, TheNeckShotFiresOnlyOnTheTenthSecondTick)
{
    auto neckShots = [this] {
        int count = 0;
        for (int32_t i = 0; i < ParticleManager::kParticleCount; ++i)
            count += m_particles.GetParticle(i)->m_type != 0 ? 1 : 0;
        return count;
    };
    m_record.m_clothes[kSlotChest] = 6260;
    m_record.m_punchEffectId = 2;
    m_record.UpdatePunch(false);
    EXPECT_EQ(neckShots(), 0);
    m_record.UpdatePunch(true);
    const int afterTick = neckShots();
    EXPECT_GT(afterTick, 0);
    m_record.m_punchEffectId = 18;
    m_record.UpdatePunch(true);
    EXPECT_EQ(neckShots(), afterTick);
}

}  // namespace
