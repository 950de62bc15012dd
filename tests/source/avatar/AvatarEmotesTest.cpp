// The emote and gesture handlers: which a push ends, how long each lasts, and the effects and sounds
// they pace.
#include "avatar/AvatarRenderData.h"

#include "source/particles/Particle.h"
#include "source/particles/ParticleManager.h"
#include "tests/support/avatar/AvatarLabHost.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr float kEmoteFrame = 1.0f / 64;

class AvatarEmotesTest : public ::testing::Test {
protected:
    static void Prepare(AvatarRenderData& record, uint8_t state)
    {
        record.m_pos = {100, 200};
        record.m_rect = {90, 170, 110, 200};
        record.m_frameDelta = kEmoteFrame;
        record.m_animState = state;
    }

    // Seconds until the record leaves `state` (at most `limit` seconds), a frame of the update at a time.
    float SecondsInState(AvatarRenderData& record, uint8_t state, float limit)
    {
        float elapsed = 0;
        while (record.m_animState == state && elapsed < limit) {
            m_host.Advance(16);
            RunHandler(record);
            elapsed += kEmoteFrame;
        }
        return elapsed;
    }

    static void RunHandler(AvatarRenderData& record)
    {
        switch (record.m_animState) {
        case kAnimPlace: record.UpdatePlaceItemPose(); break;
        case kAnimWave: record.UpdateWaveEmote(); break;
        case kAnimSleep: record.UpdateSleepEmote(); break;
        case kAnimCheer: record.UpdateCheerEmote(); break;
        case kAnimAimTile: record.UpdateAimAtTileEmote(); break;
        case kAnimIdk: record.UpdateIdkEmote(); break;
        case kAnimBelch: record.UpdateBelchEmote(); break;
        case kAnimEat: record.UpdateEatEmote(); break;
        case kAnimFold: record.UpdateFoldEmote(); break;
        case kAnimFacepalm: record.UpdateFacepalmEmote(); break;
        case kAnimDance: record.UpdateDanceEmote(); break;
        case kAnimDab: record.UpdateDabEmote(); break;
        case kAnimDance2: record.UpdateDance2Emote(); break;
        default: record.UpdateSimpleEmote(); break;
        }
    }

    int LiveLegacyCount()
    {
        int count = 0;
        for (int32_t i = 0; i < ParticleManager::kParticleCount; ++i)
            count += m_particles.GetParticle(i)->m_type != 0 ? 1 : 0;
        return count;
    }

    int LegacyCount(int32_t type)
    {
        int count = 0;
        for (int32_t i = 0; i < ParticleManager::kParticleCount; ++i)
            count += m_particles.GetParticle(i)->m_type == type ? 1 : 0;
        return count;
    }

    testsupport::AvatarLabHost m_host;
    ParticleManager m_particles;
};

TEST_F(AvatarEmotesTest, APushWalksAwayFromEveryEmoteButTheWaveAndTheTileGestures)
{
    struct Case {
        uint8_t state;
        bool walks;
    };
    const Case cases[] = {{kAnimDab, true}, {kAnimDance2, true}, {kAnimDance, true}, {kAnimYes, true},  {kAnimSleep, true},   {kAnimCheer, true},   {kAnimFold, true},
                          {kAnimIdk, true},  {kAnimEat, true},     {kAnimFacepalm, true}, {kAnimRollEyes, true},
                          {kAnimWave, false}, {kAnimAimTile, false}, {kAnimPlace, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.state));
        AvatarRenderData record;
        Prepare(record, c.state);
        record.m_velocity = {0, 25};
        RunHandler(record);
        EXPECT_EQ(record.m_animState == kAnimWalk, c.walks);
    }
}

TEST_F(AvatarEmotesTest, EmotesLastTheirOwnTime)
{
    struct Case {
        uint8_t state;
        float seconds;
    };
    const Case cases[] = {{kAnimYes, 3}, {kAnimNo, 3}, {kAnimSassy, 3}, {kAnimRollEyes, 1}, {kAnimPlace, 0.5f},
                          {kAnimWave, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.state));
        AvatarRenderData record;
        Prepare(record, c.state);
        EXPECT_NEAR(SecondsInState(record, c.state, 10), c.seconds, 2 * kEmoteFrame);
    }
}

TEST_F(AvatarEmotesTest, SleepLastsWhileStillAndSnoresEveryTwoSeconds)
{
    AvatarRenderData record;
    Prepare(record, kAnimSleep);
    EXPECT_GE(SecondsInState(record, kAnimSleep, 10), 10.0f);
    EXPECT_EQ(LegacyCount(5), 5);

    AvatarRenderData disguised;
    Prepare(disguised, kAnimSleep);
    disguised.m_disguiseActive = 1;
    SecondsInState(disguised, kAnimSleep, 4);
    EXPECT_EQ(LegacyCount(5), 5);
}

TEST_F(AvatarEmotesTest, TheLastBelchEndsTheStateWithoutItsSound)
{
    AvatarRenderData single;
    Prepare(single, kAnimBelch);
    single.m_animStep = 1;
    single.m_animTime = 0.1f;
    SecondsInState(single, kAnimBelch, 5);
    EXPECT_TRUE(m_host.sounds.empty());

    AvatarRenderData three;
    Prepare(three, kAnimBelch);
    three.m_animStep = 3;
    three.m_animTime = 0.1f;
    SecondsInState(three, kAnimBelch, 5);
    ASSERT_EQ(m_host.sounds.size(), 2u);
    for (const auto& sound : m_host.sounds) {
        EXPECT_EQ(sound.file.substr(0, 11), "audio/belch");
    }
}

TEST_F(AvatarEmotesTest, AimingAtATileSplashesOnceAndHoldsThePose)
{
    AvatarRenderData record;
    Prepare(record, kAnimAimTile);
    record.m_targetTile = {1, 4};
    record.m_velocity = {50, 0};
    EXPECT_GE(SecondsInState(record, kAnimAimTile, 0.4f), 0.4f);
    EXPECT_EQ(LiveLegacyCount(), 0);
    SecondsInState(record, kAnimAimTile, 0.2f);
    const int splash = LiveLegacyCount();
    EXPECT_GT(splash, 0);
    EXPECT_GE(SecondsInState(record, kAnimAimTile, 0.3f), 0.3f);
    EXPECT_EQ(LiveLegacyCount(), splash) << "no second splash while the particles live";
    EXPECT_TRUE(record.m_facingLeft);
}

TEST_F(AvatarEmotesTest, ThePlainDanceBeatsEverySecondAndTurnsOnTheLastTwoBeats)
{
    AvatarRenderData record;
    Prepare(record, kAnimDance);
    std::vector<int> beats;
    std::vector<int> facing;
    for (int second = 0; second < 5; ++second) {
        SecondsInState(record, kAnimDance, 1.0f);
        beats.push_back(record.m_animStep);
        facing.push_back(record.m_facingLeft);
    }
    EXPECT_EQ(beats, (std::vector<int>{1, 2, 3, 0, 1}));
    EXPECT_EQ(facing, (std::vector<int>{0, 0, 1, 1, 0}));
    EXPECT_EQ(record.m_animState, kAnimDance) << "the plain dance has no end of its own";
}

TEST_F(AvatarEmotesTest, TimedInstrumentPlayEndsAtTheFirstFrameAfterItsTick)
{
    AvatarRenderData record;
    Prepare(record, kAnimDance);
    record.m_clothes[kSlotHand] = 9620;
    m_host.nowTick = 1000;
    record.SetDanceEndTick(1500);
    m_host.nowTick = 2500;
    RunHandler(record);
    EXPECT_EQ(record.m_animState, kAnimDance);
    m_host.nowTick = 2501;
    RunHandler(record);
    EXPECT_EQ(record.m_animState, kAnimStand);
    EXPECT_EQ(record.m_danceEndTick, 0);
}

TEST_F(AvatarEmotesTest, TheDabPosesRightThenLeftAndTheSecondDanceTurnsHalfWay)
{
    AvatarRenderData dab;
    Prepare(dab, kAnimDab);
    std::vector<int> facing;
    std::vector<int> faces;
    for (int second = 0; second < 4; ++second) {
        SecondsInState(dab, kAnimDab, 0.5f);
        facing.push_back(dab.m_facingLeft);
        faces.push_back(dab.m_faceFrame);
        SecondsInState(dab, kAnimDab, 0.5f);
    }
    EXPECT_EQ(facing, (std::vector<int>{0, 0, 0, 1}));
    EXPECT_EQ(faces, (std::vector<int>{8, 17, 8, 17}));

    AvatarRenderData second;
    Prepare(second, kAnimDance2);
    std::vector<int> sides;
    for (int i = 0; i < 200; ++i) {
        RunHandler(second);
        if (sides.empty() || sides.back() != second.m_facingLeft)
            sides.push_back(second.m_facingLeft);
    }
    EXPECT_GE(sides.size(), 3u) << "left for steps 0..4, right for 5..9, and again";
    EXPECT_EQ(second.m_animState, kAnimDance2);
}

}  // namespace
