// The death and respawn animations an avatar carries: the emitters they start in the world's
// particle manager when it dies and comes back, what their dying frames do to the record (shrink,
// sink, fade, flapping arms) and that each acts on the record it is handed, whichever it served last.
#include "avatar/AvatarRenderData.h"
#include "avatar/DeathRespawnRenderRegistry.h"
#include "avatar/DeathRespawnRenders.h"
#include "avatar/NetAvatar.h"

#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"
#include "tests/support/avatar/AvatarLabHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

namespace {

struct StartedEmitter {
    int32_t effect;
    float x;
    float y;
    float value;
    float scaleX;

    bool operator==(const StartedEmitter& o) const
    {
        return std::tie(effect, x, y, value, scaleX) == std::tie(o.effect, o.x, o.y, o.value, o.scaleX);
    }
};

void PrintTo(const StartedEmitter& e, std::ostream* os)
{
    *os << "{" << e.effect << " at " << e.x << "," << e.y << " value " << e.value << " scale " << e.scaleX << "}";
}

// An animation of `id` started for an avatar facing left or right, and the emitters it must start.
struct AnimationCase {
    int32_t id;
    bool facingLeft;
    std::vector<StartedEmitter> expected;
};

class DeathRespawnAnimationsTest : public ::testing::Test {
protected:
    DeathRespawnAnimationsTest()
    {
        m_host.deltaMs = 50;
        m_host.nowTick = 7000;
        m_record.m_pos = {100, 200};
        m_record.m_rect = {90, 170, 110, 200};
    }
    ~DeathRespawnAnimationsTest() override { DestroyDeathRespawnRenderRegistry(); }

    // The active emitters, by effect type.
    std::vector<StartedEmitter> Started()
    {
        std::vector<StartedEmitter> started;
        for (int32_t slot = 0; slot < ParticleManager::kEmitterCount; ++slot) {
            const ParticleEmitter* e = m_particles.GetEmitter(slot);
            if (e && e->m_bActive)
                started.push_back({e->m_vars.m_effectType, e->m_vars.m_pos.x, e->m_vars.m_pos.y, e->m_vars.m_value,
                                   e->m_vars.m_scale.x});
        }
        std::sort(started.begin(), started.end(),
                  [](const StartedEmitter& a, const StartedEmitter& b) { return a.effect < b.effect; });
        return started;
    }

    void ForgetEmitters()
    {
        for (int32_t slot = 0; slot < ParticleManager::kEmitterCount; ++slot)
            m_particles.GetEmitter(slot)->m_bActive = false;
    }

    // Dying frames of `frames` x 50 ms through the death animation `id`, as the update calls them.
    void DyingFrames(AvatarRenderData& d, int32_t id, int frames)
    {
        for (int i = 0; i < frames; ++i) {
            d.m_renderOffset = {};
            GetDeathRespawnRenderRegistry()->Get(id)->OnDeathRender(&d);
        }
    }

    testsupport::AvatarLabHost m_host;
    ParticleManager m_particles;
    AvatarRenderData m_record;
};

// The kill comes through the record's own death trigger, centred on its box (100, 185).
TEST_F(DeathRespawnAnimationsTest, EachDeathStartsItsEmittersAtTheAvatarsCentre)
{
    const AnimationCase cases[] = {
        {1, true, {{407, 100, 185, 0, 1}, {408, 100, 185, 1, 1}}},
        {1, false, {{407, 100, 185, 0, 1}, {408, 100, 185, 0, 1}}},
        {2, false, {{410, 100, 169, 0, 1}, {411, 100, 201, 0, 1}}},
        // Without a networked owner the third emitter keeps its scale and no sound plays.
        {3, true, {{413, 100, 185, 0, 1}, {414, 100, 185, 0, 1}, {415, 100, 185, 0, 1}}},
    };
    for (const AnimationCase& c : cases) {
        SCOPED_TRACE(c.id);
        ForgetEmitters();
        AvatarRenderData d;
        d.m_rect = m_record.m_rect;
        d.m_deathAnimId = c.id;
        d.m_facingLeft = c.facingLeft;
        d.OnKilled();
        EXPECT_EQ(Started(), c.expected);
        EXPECT_TRUE(m_host.sounds.empty());
    }
}

// A networked avatar facing left turns the standing death's third emitter round and hears the
// gauntlet at its own corner.
TEST_F(DeathRespawnAnimationsTest, DeathStandingTurnsItsLastEmitterWithItsOwner)
{
    NetAvatar owner;
    owner.m_pos = {64, 96};
    owner.m_bFacingLeft = true;
    m_record.AttachToNetAvatar(owner);
    m_record.m_deathAnimId = 3;
    m_record.OnKilled();
    const std::vector<StartedEmitter> started = Started();
    ASSERT_EQ(started.size(), 3u);
    EXPECT_EQ(started[2].effect, 415);
    EXPECT_EQ(started[2].scaleX, -1.0f);
    EXPECT_EQ(started[1].scaleX, 1.0f);
    ASSERT_EQ(m_host.sounds.size(), 1u);
    EXPECT_EQ(m_host.sounds[0].file, "audio/gauntlet_spawn.wav");
    EXPECT_EQ(m_host.sounds[0].position, owner.m_pos);
}

// Every respawn draws at the respawn point, the main door's corner plus 16 (here (0, 0): no world).
TEST_F(DeathRespawnAnimationsTest, EachRespawnStartsItsEmittersAtTheRespawnPoint)
{
    const AnimationCase cases[] = {
        {1, true, {{403, 9, 16, 0, 1}, {404, 9, 16, 1, 1}, {406, 9, 32, 0, 1}}},
        {2, false, {{416, 12, 6, 0, 1}, {417, 12, 6, 0, 1}, {418, 12, 6, 0, 1}, {419, 12, 6, 0, 1}}},
        {3,
         true,
         {{420, 0, -28, 0, 1},
          {421, 0, -12, 0, 1},
          {422, 0, -12, 0, 1},
          {423, 11, 0, 0, -1},
          {424, 11, 16, 0, -1},
          {425, 11, 16, 0, -1},
          {426, 11, 16, 0, 1},
          {427, 16, 16, 0, 1},
          {428, 16, 16, 0, 1}}},
    };
    for (const AnimationCase& c : cases) {
        SCOPED_TRACE(c.id);
        ForgetEmitters();
        AvatarRenderData d;
        d.m_respawnAnimId = c.id;
        d.m_facingLeft = c.facingLeft;
        d.m_animState = kAnimDying;
        d.OnRespawned();
        EXPECT_EQ(Started(), c.expected);
    }
}

// Angel of mercy hides the avatar for its first 600 ms; the others leave the hiding tick alone.
TEST_F(DeathRespawnAnimationsTest, OnlyTheAngelRespawnHidesTheAvatarFromNow)
{
    for (int32_t id : {1, 2, 3}) {
        AvatarRenderData d;
        d.m_hideUntilBase = 1;
        d.m_respawnAnimId = id;
        d.OnRespawned();
        EXPECT_EQ(d.m_hideUntilBase, id == 3 ? 7000u : 1u) << id;
    }
}

// Outside a world nothing starts, but coming home still resets its flapping and burst for the
// frames that follow.
TEST(DeathRespawnAnimationsOutsideAWorldTest, OnlyComingHomesResetsHappen)
{
    testsupport::AvatarLabHost host;
    ASSERT_EQ(GetWorldParticleManager(), nullptr);
    AvatarRenderData d;
    d.m_comingHomeDeathRenderValue1 = d.m_comingHomeDeathRenderValue2 = 0.3f;
    d.m_comingHomeDeathRenderFlag = 1;
    GetDeathRespawnRenderRegistry()->Get(1)->OnKilled(&d, 0, 0);
    EXPECT_EQ(d.m_comingHomeDeathRenderValue2, 0.3f);
    GetDeathRespawnRenderRegistry()->Get(2)->OnKilled(&d, 0, 0);
    EXPECT_EQ(d.m_comingHomeDeathRenderValue1, 0.0f);
    EXPECT_EQ(d.m_comingHomeDeathRenderValue2, 0.0f);
    EXPECT_EQ(d.m_comingHomeDeathRenderFlag, 0);
    d.m_hideUntilBase = 5;
    GetDeathRespawnRenderRegistry()->GetRespawn(3)->OnRespawnRender(&d, 0, 0);
    EXPECT_EQ(d.m_hideUntilBase, 5u);
    DestroyDeathRespawnRenderRegistry();
}

// Seasons close shrinks the avatar away after half a second of dying.
TEST_F(DeathRespawnAnimationsTest, SeasonsCloseShrinksAfterHalfASecond)
{
    m_record.m_deathAnimId = 1;
    m_record.OnKilled();
    DyingFrames(m_record, 1, 9);
    EXPECT_EQ(m_record.m_bodyScale, CL_Vec2<float>(1, 1));
    DyingFrames(m_record, 1, 2);
    EXPECT_EQ(m_record.m_bodyScale, CL_Vec2<float>(0, 0));
}

// Death standing shrinks from 0.2 s, sinks by 32 x (1 - d) and fades out by scale 0.25; the
// respawn ends it.
TEST_F(DeathRespawnAnimationsTest, DeathStandingSinksShrinksAndFadesUntilTheRespawnEndsIt)
{
    m_record.m_deathAnimId = 3;
    m_record.OnKilled();
    DyingFrames(m_record, 3, 3);
    EXPECT_EQ(m_record.m_bodyScale, CL_Vec2<float>(1, 1));
    EXPECT_EQ(m_record.m_renderOffset.y, 0.0f);
    EXPECT_EQ(m_record.m_fading, 1);
    EXPECT_FLOAT_EQ(m_record.m_fadeAlpha, 1.0f);
    EXPECT_EQ(m_record.m_faceFrame, 11);
    EXPECT_EQ(m_record.m_backArmAngle, 180.0f);
    EXPECT_EQ(m_record.m_frontArmAngle, 180.0f);

    DyingFrames(m_record, 3, 14);  // 0.85 s: d = 0.5
    EXPECT_NEAR(m_record.m_bodyScale.y, 0.5f, 1e-4f);
    EXPECT_NEAR(m_record.m_deathStandingDeathRenderValue, -16.0f, 1e-3f);
    EXPECT_NEAR(m_record.m_renderOffset.y, -32.0f, 1e-2f);
    EXPECT_NEAR(m_record.m_fadeAlpha, 1.0f / 3.0f, 1e-4f);

    DyingFrames(m_record, 3, 20);  // 1.85 s: d has passed 0.1, the last values stay
    EXPECT_NEAR(m_record.m_bodyScale.y, 0.1154f, 1e-3f);
    EXPECT_EQ(m_record.m_fadeAlpha, 0.0f);

    m_record.OnRespawned();
    EXPECT_EQ(m_record.m_fading, 0);
    EXPECT_EQ(m_record.m_fadeAlpha, 1.0f);
    EXPECT_EQ(m_record.m_deathStandingDeathRenderValue, 0.0f);
    EXPECT_EQ(m_record.m_comingHomeDeathRenderValue2, 0.0f);
    EXPECT_EQ(m_record.m_renderOffset, CL_Vec2<float>());
}

// Coming home flaps its arms between the goals 161..199 at up to 900 degrees a second, lowers its
// feet and bursts once at the middle of its bottom edge when it shrinks away.
TEST_F(DeathRespawnAnimationsTest, ComingHomeFlapsItsArmsAndBurstsOnce)
{
    m_record.m_deathAnimId = 2;
    m_record.m_backLegOffset = 0.5f;
    m_record.m_frameDelta = 0.05f;
    m_record.m_backArmAngle = 100.0f;
    m_record.m_frontArmAngle = 260.0f;
    m_record.OnKilled();
    ForgetEmitters();
    DyingFrames(m_record, 2, 1);
    // Both goals 180: 45 degrees of turn in 50 ms; the next goal is drawn after 60 ms.
    EXPECT_EQ(m_record.m_faceFrame, 11);
    EXPECT_EQ(m_record.m_backArmAngle, 145.0f);
    EXPECT_EQ(m_record.m_frontArmAngle, 215.0f);
    EXPECT_FLOAT_EQ(m_record.m_backLegOffset, 0.45f);
    EXPECT_EQ(m_record.m_armFlapParam, 0);
    DyingFrames(m_record, 2, 1);
    EXPECT_GE(m_record.m_armFlapParam, 128);
    EXPECT_LT(m_record.m_armFlapParam, 148);
    EXPECT_TRUE(Started().empty());

    DyingFrames(m_record, 2, 9);
    EXPECT_EQ(m_record.m_bodyScale, CL_Vec2<float>(0, 0));
    const std::vector<StartedEmitter> burst{{412, 100, 200, 0, 1}};
    EXPECT_EQ(Started(), burst);
    ForgetEmitters();
    DyingFrames(m_record, 2, 5);
    EXPECT_TRUE(Started().empty());
    for (int i = 0; i < 40; ++i) {
        DyingFrames(m_record, 2, 1);
        const float back = m_record.m_backArmAngle;
        EXPECT_TRUE(back >= 161.0f - 1e-3f && back <= 199.0f + 1e-3f) << back;
    }
}

// One object serves every avatar: the frames of one avatar's death never move another's.
TEST_F(DeathRespawnAnimationsTest, AnAnimationActsOnTheRecordItIsGiven)
{
    AvatarRenderData other;
    m_record.m_deathAnimId = other.m_deathAnimId = 3;
    m_record.OnKilled();
    other.OnKilled();
    DyingFrames(m_record, 3, 20);
    EXPECT_LT(m_record.m_bodyScale.y, 1.0f);
    EXPECT_EQ(other.m_bodyScale, CL_Vec2<float>(1, 1));
    EXPECT_EQ(other.m_comingHomeDeathRenderValue2, 0.0f);
    DyingFrames(other, 3, 1);
    EXPECT_FLOAT_EQ(other.m_comingHomeDeathRenderValue2, 0.05f);
}

}  // namespace
