// The OpenAL Soft backend on OpenAL Soft's null output, which mixes in real time: negotiation, whole
// sounds and streams that play for their length, loops, pause, and MIDI music rendered into a
// stream. Waits are bounded and short; the fixtures last a few hundred milliseconds.
#include "platform/audio/OpenALSoundSystem.h"
#include "tests/platform/audio/SoundKitCalls.h"
#include "tests/support/TempDir.h"
#include "tests/support/engine/MidiFiles.h"
#include "tests/support/engine/NullSoundOutput.h"
#include "tests/support/engine/SoundFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>

namespace audio = platform::audio;
using testsupport::SoundFileKind;
using Clock = std::chrono::steady_clock;

namespace {

constexpr uint32_t kOpenAlLooping = audio::kSoundModeLoopNormal;

class OpenALSoundSystemTest : public testing::Test, protected SoundKitCalls {
protected:
    static void SetUpTestSuite() { testsupport::UseNullSoundOutput(); }

    OpenALSoundSystemTest() : SoundKitCalls(m_sound, m_dir)
    {
        testsupport::WriteToneFile(m_dir.File("tone.wav"), SoundFileKind::kWav, 150);
        testsupport::WriteToneFile(m_dir.File("music.ogg"), SoundFileKind::kOgg, 400, 44100, 2);
        EXPECT_EQ(m_sound.Init(8, 0), audio::kSoundOk);
    }

    // Updates like a frame loop until `done` holds or the time is up (by default half a minute, for
    // sounds of a fraction of a second: the device plays in real time, whose pace a busy machine
    // keeps); the milliseconds it took.
    int64_t UpdateUntil(const std::function<bool()>& done, int timeoutMs = 30000)
    {
        const Clock::time_point start = Clock::now();
        while (!done() && Clock::now() - start < std::chrono::milliseconds(timeoutMs)) {
            m_sound.Update();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
    }

    testsupport::TempDir m_dir;
    audio::OpenALSoundSystem m_sound;
};


TEST_F(OpenALSoundSystemTest, NegotiatesTheNullOutputLikeAnyDevice)
{
    audio::OpenALSoundSystem fresh;
    int drivers = 0;
    ASSERT_EQ(fresh.GetNumDrivers(&drivers), audio::kSoundOk);
    ASSERT_GE(drivers, 1);
    audio::SoundDriverInfo info;
    ASSERT_EQ(fresh.GetDriverInfo(0, &info), audio::kSoundOk);
    EXPECT_FALSE(info.name.empty());
    EXPECT_GT(info.systemRate, 0);
    ASSERT_EQ(fresh.SetDriver(0), audio::kSoundOk);
    ASSERT_EQ(fresh.SetSoftwareFormat(48000, audio::kSpeakerModeStereo, 0), audio::kSoundOk);
    ASSERT_EQ(fresh.SetDSPBufferSize(1024, 10), audio::kSoundOk);
    ASSERT_EQ(fresh.Init(32, 0), audio::kSoundOk);
    ASSERT_EQ(fresh.GetDriverInfo(0, &info), audio::kSoundOk);
    EXPECT_EQ(info.systemRate, 48000);
    EXPECT_EQ(fresh.Release(), audio::kSoundOk);

    audio::OpenALSoundSystem silent;
    ASSERT_EQ(silent.SetOutput(audio::kSoundOutputNoSound), audio::kSoundOk);
    EXPECT_EQ(silent.Init(32, 0), audio::kSoundErrOutput);
}

TEST_F(OpenALSoundSystemTest, AWholeSoundPlaysForItsLengthThenEnds)
{
    const audio::ChannelId voice = Play(Open("tone.wav"));
    ASSERT_TRUE(Playing(voice));
    UpdateUntil([&] { return Position(voice) > 0; });
    EXPECT_GT(Position(voice), 0u);
    UpdateUntil([&] { return !Playing(voice); });
    EXPECT_FALSE(Playing(voice));
    EXPECT_EQ(m_sound.SetVolume(voice, 1.0f), audio::kSoundErrInvalidHandle);
}

TEST_F(OpenALSoundSystemTest, LoopCountsRepeatAVoiceAndPauseHoldsIt)
{
    const audio::SoundId sound = Open("tone.wav");
    const audio::ChannelId forever = Play(sound);
    const audio::ChannelId twice = Play(sound);
    ASSERT_EQ(m_sound.SetLoopCount(forever, -1), audio::kSoundOk);
    ASSERT_EQ(m_sound.SetLoopCount(twice, 1), audio::kSoundOk);
    const Clock::time_point start = Clock::now();
    UpdateUntil([&] { return !Playing(twice); });
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(250));
    EXPECT_TRUE(Playing(forever));

    ASSERT_EQ(m_sound.SetPaused(forever, true), audio::kSoundOk);
    const uint32_t held = Position(forever);
    // A stand still cannot be waited for: 60 ms in which a playing voice would have moved on.
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    m_sound.Update();
    EXPECT_EQ(Position(forever), held);
    EXPECT_TRUE(Playing(forever));
    ASSERT_EQ(m_sound.SetPaused(forever, false), audio::kSoundOk);
    EXPECT_EQ(m_sound.SetPan(forever, -1.0f), audio::kSoundOk);
    EXPECT_EQ(m_sound.SetFrequency(forever, 44100.0f), audio::kSoundOk);
    EXPECT_EQ(m_sound.SetVolume(forever, 0.25f), audio::kSoundOk);
    EXPECT_EQ(m_sound.Stop(forever), audio::kSoundOk);
    EXPECT_FALSE(Playing(forever));
}

TEST_F(OpenALSoundSystemTest, AStreamIsDecodedWhileItPlaysAndCanBeMoved)
{
    const audio::ChannelId voice = Play(Open("music.ogg", kOpenAlLooping, true));
    ASSERT_EQ(m_sound.SetPosition(voice, 200), audio::kSoundOk);
    // Half the piece is skipped: it plays on from there to its end, never from its start again.
    uint32_t earliest = Position(voice);
    UpdateUntil([&] {
        if (!Playing(voice))
            return true;
        earliest = std::min(earliest, Position(voice));
        return false;
    });
    EXPECT_FALSE(Playing(voice));
    EXPECT_GE(earliest, 199u);

    const audio::ChannelId looping = Play(Open("music.ogg", kOpenAlLooping, true));
    ASSERT_EQ(m_sound.SetLoopCount(looping, -1), audio::kSoundOk);
    // Past the piece's end (400 ms) it still plays.
    UpdateUntil([] { return false; }, 600);
    EXPECT_TRUE(Playing(looping));
}

TEST_F(OpenALSoundSystemTest, MidiMusicIsRenderedIntoAStreamAndEnds)
{
    testsupport::WriteSoundFont(m_dir.File("bank.sf2"));
    testsupport::WriteMidiFile(m_dir.File("tune.mid"), 200);
    const audio::SoundCreateInfo info = MidiInfo(m_dir.File("bank.sf2"));
    const audio::ChannelId voice = Play(Open("tune.mid", kOpenAlLooping, false, &info));
    ASSERT_TRUE(Playing(voice));
    UpdateUntil([&] { return Position(voice) >= 100; });
    EXPECT_GE(Position(voice), 100u);
    UpdateUntil([&] { return !Playing(voice); });
    EXPECT_FALSE(Playing(voice));

    int64_t current = 0;
    int64_t highest = 0;
    Open("tone.wav");
    ASSERT_EQ(m_sound.GetMemoryStats(&current, &highest), audio::kSoundOk);
    EXPECT_EQ(current, 3307 * 2);
}

}  // namespace
