// The emote and gesture handlers: which a push ends, how long each lasts, and the effects and sounds
// they pace.
#include "avatar/AvatarRenderData.h"

#include "source/particles/Particle.h"
#include "source/particles/ParticleManager.h"
#include "tests/support/avatar/AvatarLabHost.h"
#include "tests/support/avatar/LabCounts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// A power of two, so frame times add up with no rounding: 64 frames make exactly 1.0 second and 32
// make 0.5. A limit that is not a multiple ends on the next whole frame, as 0.4 does after 26
// frames (0.40625).
constexpr float kEmoteFrame = 1.0f / 64;

class AvatarEmotesTest : public ::testing::Test {
protected:
    // Puts a new record at a known place with a frame length, without which the handlers' timers
    // would not advance. Clothes, facing, steps and disguise flags keep their defaults; a test
    // sets those it needs itself.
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
        // The state is checked before a frame runs, so the frame that ends the state is counted in
        // the result. A result below `limit` means the state ended early. The record keeps its own
        // timers between calls, so calls made one after another form one continuous run.
        while (record.m_animState == state && elapsed < limit) {
            // The host's clock moves by 16 a frame while the record's time moves by 15.625 ms, so
            // 64 frames are 1.0 second for the record and 1024 on the host. The clock goes first,
            // so the handler sees the new tick.
            m_host.Advance(16);
            RunHandler(record);
            elapsed += kEmoteFrame;
        }
        return elapsed;
    }

    // Picks the handler by the state the record has now, so a handler that changes the state sends
    // the next call to another one.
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
        // The yes, no, sassy and eye-rolling states have no case of their own and share this
        // handler.
        default: record.UpdateSimpleEmote(); break;
        }
    }

    // Counts particles of whatever type, for effects where the test cares that something appeared
    // and not what.
    int LiveLegacyCount() { return testsupport::CountLiveLegacyParticles(m_particles); }

    int LegacyCount(int32_t type) { return testsupport::CountLegacyParticles(m_particles, type); }

    testsupport::AvatarLabHost m_host;
    // No test here steps the particles, so what the handlers spawn piles up through a test and
    // keeps its place. Counts taken after a second record therefore include those of the first.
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
        // The push is vertical speed alone, with none sideways, and a single frame has to be
        // enough for the change to walking.
        record.m_velocity = {0, 25};
        RunHandler(record);
        // For the last three states this asks no more than that the record does not walk; whether
        // it keeps its pose is not checked here.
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
        // The limit of 10 lies well above the longest time in the table, so a state that does not
        // end returns about 10 and fails. Two frames, 0.03125 seconds, are allowed for where the
        // last frame falls.
        EXPECT_NEAR(SecondsInState(record, c.state, 10), c.seconds, 2 * kEmoteFrame);
    }
}

TEST_F(AvatarEmotesTest, SleepLastsWhileStillAndSnoresEveryTwoSeconds)
{
    AvatarRenderData record;
    Prepare(record, kAnimSleep);
    EXPECT_GE(SecondsInState(record, kAnimSleep, 10), 10.0f);
    // Ten seconds at one snore every two give five particles of type 5.
    EXPECT_EQ(LegacyCount(5), 5);

    AvatarRenderData disguised;
    Prepare(disguised, kAnimSleep);
    disguised.m_disguiseActive = 1;
    SecondsInState(disguised, kAnimSleep, 4);
    // Still the five from the first sleeper: four seconds of sleep would have added two more had
    // the disguise not held them back.
    EXPECT_EQ(LegacyCount(5), 5);
}

TEST_F(AvatarEmotesTest, TheLastBelchEndsTheStateWithoutItsSound)
{
    AvatarRenderData single;
    Prepare(single, kAnimBelch);
    // The step holds how many belches are left. With 1 the first belch is also the last, so no
    // sound is heard.
    single.m_animStep = 1;
    single.m_animTime = 0.1f;
    SecondsInState(single, kAnimBelch, 5);
    EXPECT_TRUE(m_host.sounds.empty());

    AvatarRenderData three;
    Prepare(three, kAnimBelch);
    three.m_animStep = 3;
    three.m_animTime = 0.1f;
    SecondsInState(three, kAnimBelch, 5);
    // Three belches, of which the last is silent, leave two sounds. The list is shared with the
    // first record, so this count also relies on that one having added nothing.
    ASSERT_EQ(m_host.sounds.size(), 2u);
    for (const auto& sound : m_host.sounds) {
        // The first 11 characters are just "audio/belch", so whatever follows in the file name is
        // accepted.
        EXPECT_EQ(sound.file.substr(0, 11), "audio/belch");
    }
}

TEST_F(AvatarEmotesTest, AimingAtATileSplashesOnceAndHoldsThePose)
{
    AvatarRenderData record;
    Prepare(record, kAnimAimTile);
    record.m_targetTile = {1, 4};
    // Speed to the right, which must neither end the gesture nor decide the facing: the last check
    // wants the record turned left, to its target tile.
    record.m_velocity = {50, 0};
    EXPECT_GE(SecondsInState(record, kAnimAimTile, 0.4f), 0.4f);
    EXPECT_EQ(LiveLegacyCount(), 0);
    // The first call ran 26 frames with no splash; these 13 more bring the pose to about 0.61
    // seconds, so the splash must fall between 0.41 and 0.61.
    SecondsInState(record, kAnimAimTile, 0.2f);
    // The number of particles in a splash is not fixed by the test, so it is kept here and
    // compared after another 20 frames.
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
        // Exactly 64 frames, so the sample is taken on the frame where the beat number changes.
        SecondsInState(record, kAnimDance, 1.0f);
        beats.push_back(record.m_animStep);
        facing.push_back(record.m_facingLeft);
    }
    EXPECT_EQ(beats, (std::vector<int>{1, 2, 3, 0, 1}));
    // Read these against the beat that has just ended: beats 2 and 3 face left, so the ones stand
    // beside the new step numbers 3 and 0.
    EXPECT_EQ(facing, (std::vector<int>{0, 0, 1, 1, 0}));
    EXPECT_EQ(record.m_animState, kAnimDance) << "the plain dance has no end of its own";
}

TEST_F(AvatarEmotesTest, TimedInstrumentPlayEndsAtTheFirstFrameAfterItsTick)
{
    AvatarRenderData record;
    Prepare(record, kAnimDance);
    record.m_clothes[kSlotHand] = 9620;
    m_host.nowTick = 1000;
    // The argument is a length counted from the current tick: 1000 + 1500 gives an end at 2500.
    // The comparison is strict, so tick 2500 still plays and 2501 stops and clears the end tick to
    // 0.
    record.SetDanceEndTick(1500);
    m_host.nowTick = 2500;
    RunHandler(record);
    EXPECT_EQ(record.m_animState, kAnimDance);
    m_host.nowTick = 2501;
    RunHandler(record);
    EXPECT_EQ(record.m_animState, kAnimStand);
    EXPECT_EQ(record.m_danceEndTick, 0);
}

TEST_F(AvatarEmotesTest, EachInstrumentPlaysItsPoseAndOnlySomeAreHeard)
{
    // (hand item, face after a frame of "/dance", music heard in "/dance", face and music in "/dance2").
    struct Case {
        uint16_t hand;
        int danceFace;
        int danceMusic;
        int dance2Face;
        int dance2Music;
    };
    // Being heard can depend on the dance: 9618, 9620 and 10816 make music in the first dance and
    // not in the second, while 7996 does in both. The face can differ too, as 10816 shows 28 and
    // then 8.
    const Case cases[] = {
        {1570, 26, 0, 26, 0}, {6044, 26, 0, 26, 0},    {1714, 8, 0, 8, 0},       {4644, 28, 0, 28, 0},
        {9618, 0, 9618, 0, 0}, {9620, 28, 9620, 28, 0}, {10816, 28, 10816, 8, 0}, {7246, 26, 0, 26, 0},
        {7996, 26, 7996, 26, 7996},
    };
    for (const Case& c : cases) {
        for (const uint8_t state : {kAnimDance, kAnimDance2}) {
            SCOPED_TRACE(testing::Message() << "hand " << c.hand << " state " << int(state));
            AvatarRenderData record;
            Prepare(record, state);
            record.m_clothes[kSlotHand] = c.hand;
            // The host outlives the records, so without this a silent instrument would be credited
            // with the previous one's music.
            m_host.musicSources.clear();
            RunHandler(record);
            const bool dance = state == kAnimDance;
            EXPECT_EQ(record.m_faceFrame, dance ? c.danceFace : c.dance2Face);
            const int heard = m_host.musicSources.empty() ? 0 : m_host.musicSources.back().item;
            EXPECT_EQ(heard, dance ? c.danceMusic : c.dance2Music);
            if (heard != 0) {
                EXPECT_EQ(m_host.musicSources.back().at, record.m_pos);
            }
            EXPECT_EQ(record.m_faceExpression, c.hand == 7996 ? 21 : 0);
        }
    }
}

TEST_F(AvatarEmotesTest, InstrumentArmsSwingInTheirBandsAndTheDrumLeavesThemAlone)
{
    AvatarRenderData raised;
    Prepare(raised, kAnimDance);
    raised.m_clothes[kSlotHand] = 4644;
    int flips = 0;
    for (int frame = 0; frame < 256; ++frame) {
        const uint8_t side = raised.m_animSubStep;
        RunHandler(raised);
        flips += raised.m_animSubStep != side ? 1 : 0;
        // The first second is left out, as the arms start outside their bands and need time to get
        // there.
        if (frame > 64) {
            // The band is 290 to 300 with a degree of slack on both sides, since an arm moving 20
            // / 64 = 0.3125 degrees a frame can step a little past its edge before it turns.
            ASSERT_GE(raised.m_frontArmAngle, 289.0f);
            ASSERT_LE(raised.m_frontArmAngle, 301.0f);
            ASSERT_GE(raised.m_backArmAngle, 119.0f);
            ASSERT_LE(raised.m_backArmAngle, 141.0f);
        }
    }
    // One crossing takes 10 / 20 = 0.5 seconds, so the four seconds hold more than three turns
    // even after the time spent reaching the band.
    EXPECT_GE(flips, 3) << "the front arm swings across its 10-degree band at 20 degrees a second";
    // The head leans with the arm around the band's middle: 290 gives -0.5 and 300 gives 0.5. The
    // clamp matters while the arm is still far from the band.
    EXPECT_FLOAT_EQ(raised.m_headBob.x, std::clamp((raised.m_frontArmAngle - 295) / 10, -1.0f, 1.0f));

    // The keyed instrument's band runs across 0: the front arm settles between 350 and 10, and the
    // swing side never changes.
    AvatarRenderData keyed;
    Prepare(keyed, kAnimDance);
    keyed.m_clothes[kSlotHand] = 9618;
    keyed.m_backArmAngle = 90;
    keyed.m_frontArmAngle = 180;
    for (int frame = 0; frame < 128; ++frame)
        RunHandler(keyed);
    EXPECT_FLOAT_EQ(keyed.m_backArmAngle, 230);
    // Coming down from 180 the arm meets the edge at 10 first and stops there; on the way up it
    // would have met 350.
    EXPECT_FLOAT_EQ(keyed.m_frontArmAngle, 10);
    EXPECT_EQ(keyed.m_animSubStep, 0);

    AvatarRenderData drum;
    Prepare(drum, kAnimDance);
    drum.m_clothes[kSlotHand] = 10816;
    drum.m_backArmAngle = 33;
    drum.m_frontArmAngle = 77;
    // Rounds up to 68 frames, past the first beat at 64 and well short of the second at 128, so a
    // single note is due.
    SecondsInState(drum, kAnimDance, 1.05f);
    EXPECT_EQ(drum.m_backArmAngle, 33);
    EXPECT_EQ(drum.m_frontArmAngle, 77);
    EXPECT_EQ(LegacyCount(370), 1) << "a note at the first full beat";
    EXPECT_EQ(drum.m_animStep, 1);
}

TEST_F(AvatarEmotesTest, InstrumentNotesSpawnAtTheInstrumentEachBeatUnlessDisguised)
{
    // The strummed note sits 8 pixels ahead and 23 up, moved by the body's draw offset mirrored
    // for the facing; the beat counts to 4 and the face follows it.
    AvatarRenderData strum;
    Prepare(strum, kAnimDance);
    strum.m_clothes[kSlotHand] = 1570;
    strum.m_facingLeft = 1;
    strum.m_bodyDrawOffset = {3, -2};
    std::vector<int> beats;
    for (int beat = 0; beat < 4; ++beat) {
        SecondsInState(strum, kAnimDance, 1.0f);
        beats.push_back(strum.m_animStep);
    }
    EXPECT_EQ(beats, (std::vector<int>{1, 2, 3, 0}));
    // Effect 22 turns into either of two note particles (22 or 23).
    EXPECT_EQ(LegacyCount(22) + LegacyCount(23), 4);
    for (int32_t i = 0; i < ParticleManager::kParticleCount; ++i) {
        const Particle* note = m_particles.GetParticle(i);
        if (note->m_type == 22 || note->m_type == 23) {
            // Facing left turns both the 8 pixels ahead and the body's offset of 3 around, giving
            // 89. The vertical offset is not mirrored: 200 - 23 - 2 = 175.
            EXPECT_NEAR(note->m_x, 100 - 8 - 3, 0.01f);
            EXPECT_NEAR(note->m_y, 200 - 23 - 2, 0.01f);
        }
    }

    // A disguised avatar still plays but is not heard; an avatar disguised as a block shows no notes.
    AvatarRenderData hidden;
    Prepare(hidden, kAnimDance);
    hidden.m_clothes[kSlotHand] = 9620;
    // The two flags do different work: this one silences the music, as the dab test shows with it
    // alone, and the next one holds back the notes, as it does the sleeper's snores.
    hidden.m_isDisguised = 1;
    hidden.m_disguiseActive = 1;
    m_host.musicSources.clear();
    SecondsInState(hidden, kAnimDance, 2.05f);
    EXPECT_TRUE(m_host.musicSources.empty());
    EXPECT_EQ(hidden.m_faceFrame, 28);
    EXPECT_EQ(LegacyCount(370), 0);
}

TEST_F(AvatarEmotesTest, DancesNoteTheFirstMusicMakingItemAndTheDabEndsOnFace9660)
{
    // (worn items, state) -> music heard last, face frame after the frame.
    struct Case {
        uint16_t hand;
        uint16_t feet;
        uint16_t back;
        uint16_t face;
        uint8_t state;
        int heard;
        int faceFrame;
    };
    // The two dances search the worn items in different orders: with feet 6780 and back 7670 both
    // worn, the first dance settles on 7670 and the second on 6780.
    const Case cases[] = {
        {3300, 0, 0, 0, kAnimDance, 3300, 17},    {0, 0, 3512, 0, kAnimDance, 3512, 8},
        {0, 0, 7670, 0, kAnimDance, 7670, 17},    {0, 0, 0, 9660, kAnimDance, 9660, 8},
        {0, 6780, 7670, 0, kAnimDance, 7670, 17}, {0, 6780, 7670, 0, kAnimDance2, 6780, 8},
        {3300, 0, 0, 9660, kAnimDab, 9660, 17},   {0, 0, 0, 0, kAnimDab, 0, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "hand " << c.hand << " feet " << c.feet << " back " << c.back
                                        << " face " << c.face << " state " << int(c.state));
        AvatarRenderData record;
        Prepare(record, c.state);
        record.m_clothes[kSlotHand] = c.hand;
        record.m_clothes[kSlotFeet] = c.feet;
        record.m_clothes[kSlotBack] = c.back;
        record.m_clothes[kSlotFace] = c.face;
        m_host.musicSources.clear();
        RunHandler(record);
        // Looks at the last source noted, which is what decides the dab with both 3300 and 9660
        // worn: the face item is the one that must come last.
        EXPECT_EQ(m_host.musicSources.empty() ? 0 : m_host.musicSources.back().item, c.heard);
        EXPECT_EQ(record.m_faceFrame, c.faceFrame);
    }

    // A disguised avatar dabbing with the singing hand item shows the face but is not heard.
    AvatarRenderData hidden;
    Prepare(hidden, kAnimDab);
    hidden.m_animStep = 1;
    hidden.m_clothes[kSlotHand] = 3300;
    hidden.m_isDisguised = 1;
    m_host.musicSources.clear();
    RunHandler(hidden);
    EXPECT_EQ(hidden.m_faceFrame, 17);
    EXPECT_TRUE(m_host.musicSources.empty());
}

TEST_F(AvatarEmotesTest, TheDabPosesRightThenLeftAndTheSecondDanceTurnsHalfWay)
{
    AvatarRenderData dab;
    Prepare(dab, kAnimDab);
    std::vector<int> facing;
    std::vector<int> faces;
    for (int second = 0; second < 4; ++second) {
        // Sampling half way through a second keeps clear of the frame where the pose changes; the
        // second call below then completes that second.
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
        // Stores a side when it differs from the last one, so the list holds turns and not frames;
        // three entries mean two turns within the 200 frames, or 3.125 seconds.
        if (sides.empty() || sides.back() != second.m_facingLeft)
            sides.push_back(second.m_facingLeft);
    }
    EXPECT_GE(sides.size(), 3u) << "left for steps 0..4, right for 5..9, and again";
    EXPECT_EQ(second.m_animState, kAnimDance2);
}

}  // namespace
