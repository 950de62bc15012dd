// The headless sound backend and, through it, what both backends share: voices that play for their
// length at their frequency, loop counts, pause, stealing the oldest voice, streams that restart,
// handles of ended voices, memory counts and release.
#include "platform/audio/HeadlessSoundSystem.h"
#include "tests/platform/audio/SoundKitCalls.h"
#include "tests/support/engine/HeadlessTest.h"
#include "tests/support/engine/MidiFiles.h"
#include "tests/support/engine/SoundFile.h"

#include <gtest/gtest.h>

namespace audio = platform::audio;
using testsupport::SoundFileKind;

namespace {

constexpr uint32_t kLooping = audio::kSoundModeLoopNormal;

class HeadlessSoundSystemTest : public testsupport::HeadlessTest, protected SoundKitCalls {
protected:
    HeadlessSoundSystemTest() : SoundKitCalls(m_sound, m_save)
    {
        // 200 ms at 22050 Hz: 4410 frames.
        testsupport::WriteToneFile(m_save.File("tone.wav"), SoundFileKind::kWav, 200);
        EXPECT_EQ(m_sound.Init(4, 0), audio::kSoundOk);
    }

    void Advance(uint32_t ms)
    {
        m_system.Clock().AdvanceMs(ms);
        EXPECT_EQ(m_sound.Update(), audio::kSoundOk);
    }

    audio::HeadlessSoundSystem m_sound;
};


TEST_F(HeadlessSoundSystemTest, AVoicePlaysForItsLengthAndItsHandleThenNamesNothing)
{
    const audio::ChannelId voice = Play(Open("tone.wav"));
    Advance(150);
    EXPECT_TRUE(Playing(voice));
    EXPECT_EQ(Position(voice), 150u);
    Advance(60);
    EXPECT_FALSE(Playing(voice));
    EXPECT_EQ(m_sound.SetVolume(voice, 0.5f), audio::kSoundErrInvalidHandle);
    EXPECT_EQ(m_sound.Stop(voice), audio::kSoundErrInvalidHandle);
    EXPECT_EQ(m_sound.SetVolume(audio::kNoSoundHandle, 0.5f), audio::kSoundErrInvalidHandle);
    // A new voice in the same slot is not reached through the old handle.
    const audio::ChannelId next = Play(Open("tone.wav"));
    EXPECT_NE(next, voice);
    EXPECT_FALSE(Playing(voice));
    EXPECT_TRUE(Playing(next));
}

TEST_F(HeadlessSoundSystemTest, LoopCountsDecideHowOftenAVoicePlays)
{
    struct Case {
        uint32_t mode;
        int loopCount;
        uint32_t elapsed;
        bool playing;
        uint32_t position;
    };
    const Case cases[] = {
        {kLooping, 0, 190, true, 190},
        {kLooping, 0, 210, false, 0},
        {kLooping, 2, 500, true, 100},
        {kLooping, 2, 610, false, 0},
        {kLooping, -1, 10050, true, 50},
        // Without the loop bit in its mode a sound plays once whatever the count.
        {0, -1, 210, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "loop " << c.loopCount << " after " << c.elapsed);
        const audio::ChannelId voice = Play(Open("tone.wav", c.mode));
        ASSERT_EQ(m_sound.SetLoopCount(voice, c.loopCount), audio::kSoundOk);
        Advance(c.elapsed);
        EXPECT_EQ(Playing(voice), c.playing);
        if (c.playing) {
            EXPECT_EQ(Position(voice), c.position);
        }
        m_sound.Stop(voice);
    }
    EXPECT_EQ(m_sound.SetLoopCount(Play(Open("tone.wav")), -2), audio::kSoundErrInvalidParam);
}

TEST_F(HeadlessSoundSystemTest, PauseHoldsAVoiceAndFrequencyChangesItsSpeed)
{
    const audio::SoundId sound = Open("tone.wav");
    const audio::ChannelId paused = Play(sound, true);
    const audio::ChannelId fast = Play(sound);
    ASSERT_EQ(m_sound.SetFrequency(fast, 44100.0f), audio::kSoundOk);
    Advance(60);
    EXPECT_EQ(Position(paused), 0u);
    EXPECT_EQ(Position(fast), 120u);
    EXPECT_TRUE(Playing(paused));

    ASSERT_EQ(m_sound.SetPaused(paused, false), audio::kSoundOk);
    Advance(60);
    EXPECT_EQ(Position(paused), 60u);
    EXPECT_FALSE(Playing(fast));

    EXPECT_EQ(m_sound.SetFrequency(paused, 0.0f), audio::kSoundErrInvalidParam);
    EXPECT_EQ(m_sound.SetPosition(paused, 200), audio::kSoundErrInvalidParam);
    ASSERT_EQ(m_sound.SetPosition(paused, 180), audio::kSoundOk);
    EXPECT_EQ(Position(paused), 180u);
}

TEST_F(HeadlessSoundSystemTest, WhenEveryChannelIsBusyTheOldestVoiceGivesWay)
{
    const audio::SoundId sound = Open("tone.wav");
    std::vector<audio::ChannelId> voices;
    for (int i = 0; i < 5; ++i)
        voices.push_back(Play(sound));
    EXPECT_FALSE(Playing(voices[0]));
    for (int i = 1; i < 5; ++i)
        EXPECT_TRUE(Playing(voices[static_cast<size_t>(i)])) << i;
}

TEST_F(HeadlessSoundSystemTest, AStreamPlaysOnOneVoiceAndStartsAgainWhenPlayedAgain)
{
    testsupport::WriteToneFile(m_save.File("music.ogg"), SoundFileKind::kOgg, 300);
    const audio::SoundId stream = Open("music.ogg", kLooping, true);
    const audio::ChannelId first = Play(stream);
    Advance(100);
    const audio::ChannelId second = Play(stream);
    EXPECT_FALSE(Playing(first));
    EXPECT_TRUE(Playing(second));
    EXPECT_EQ(Position(second), 0u);
    Advance(310);
    EXPECT_FALSE(Playing(second));
}

TEST_F(HeadlessSoundSystemTest, MusicRenderedWithABankEndsWhenThePieceEnds)
{
    testsupport::WriteSoundFont(m_save.File("bank.sf2"));
    testsupport::WriteMidiFile(m_save.File("tune.mid"), 300);
    audio::SoundCreateInfo info = MidiInfo(m_save.File("bank.sf2"));
    audio::SoundId sound = audio::kNoSoundHandle;
    // Even opened whole, MIDI is rendered while it plays.
    ASSERT_EQ(m_sound.CreateSound(m_save.File("tune.mid"), kLooping, &info, &sound), audio::kSoundOk);
    const audio::ChannelId voice = Play(sound);
    Advance(200);
    EXPECT_TRUE(Playing(voice));
    EXPECT_NEAR(Position(voice), 200u, 1u);
    Advance(5000);
    EXPECT_FALSE(Playing(voice));

    info.soundBankName.clear();
    EXPECT_EQ(m_sound.CreateSound(m_save.File("tune.mid"), kLooping, &info, &sound), audio::kSoundErrNoSoundBank);
    EXPECT_EQ(sound, audio::kNoSoundHandle);
}

TEST_F(HeadlessSoundSystemTest, MemoryCountsDecodedSoundsAndReleaseEndsEverything)
{
    int64_t current = 0;
    int64_t highest = 0;
    const audio::SoundId sound = Open("tone.wav");
    ASSERT_EQ(m_sound.GetMemoryStats(&current, &highest), audio::kSoundOk);
    EXPECT_EQ(current, 4410 * 2);
    const audio::ChannelId voice = Play(sound);
    ASSERT_EQ(m_sound.ReleaseSound(sound), audio::kSoundOk);
    EXPECT_FALSE(Playing(voice));
    EXPECT_EQ(m_sound.ReleaseSound(sound), audio::kSoundErrInvalidHandle);
    m_sound.GetMemoryStats(&current, &highest);
    EXPECT_EQ(current, 0);
    EXPECT_EQ(highest, 4410 * 2);

    const audio::ChannelId other = Play(Open("tone.wav"));
    ASSERT_EQ(m_sound.Release(), audio::kSoundOk);
    bool playing = true;
    EXPECT_EQ(m_sound.IsPlaying(other, &playing), audio::kSoundErrNotReady);
    EXPECT_FALSE(playing);
    audio::SoundId none = audio::kNoSoundHandle;
    EXPECT_EQ(m_sound.CreateSound(m_save.File("tone.wav"), 0, nullptr, &none), audio::kSoundErrNotReady);
    EXPECT_EQ(m_sound.Update(), audio::kSoundErrNotReady);
}

TEST(HeadlessSoundSystemSetupTest, TheOutputOpensOnlyAfterNegotiationAndReportsRefusedFormats)
{
    audio::HeadlessSoundSystem sound;
    audio::SoundId id = audio::kNoSoundHandle;
    EXPECT_EQ(sound.CreateSound("x.wav", 0, nullptr, &id), audio::kSoundErrNotReady);
    int drivers = 0;
    ASSERT_EQ(sound.GetNumDrivers(&drivers), audio::kSoundOk);
    EXPECT_EQ(drivers, 1);
    audio::SoundDriverInfo info;
    EXPECT_EQ(sound.GetDriverInfo(1, &info), audio::kSoundErrInvalidParam);
    ASSERT_EQ(sound.GetDriverInfo(0, &info), audio::kSoundOk);
    ASSERT_EQ(sound.SetSoftwareFormat(info.systemRate, info.speakerMode, 0), audio::kSoundOk);
    EXPECT_EQ(sound.SetSoftwareFormat(1, audio::kSpeakerModeStereo, 0), audio::kSoundErrInvalidParam);

    sound.QueueInitResult(audio::kSoundErrCreateBuffer);
    EXPECT_EQ(sound.Init(32, 0), audio::kSoundErrCreateBuffer);
    ASSERT_EQ(sound.SetSoftwareFormat(44100, audio::kSpeakerModeStereo, 0), audio::kSoundOk);
    EXPECT_EQ(sound.Init(32, 0), audio::kSoundOk);
    EXPECT_EQ(sound.InitAttempts(), 2);
    EXPECT_EQ(sound.OpenedSampleRate(), 44100);
    EXPECT_EQ(sound.Init(32, 0), audio::kSoundErrInvalidParam);
    EXPECT_EQ(sound.SetDriver(0), audio::kSoundErrInvalidParam);
}

}  // namespace
