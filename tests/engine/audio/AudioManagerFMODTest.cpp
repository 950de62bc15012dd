// The audio manager over the sound kit: start-up negotiation, the sound cache, the music rules,
// effects volume, MIDI with a sound bank, files that do not open, and shutdown. Playback runs on
// the headless kit and the headless clock; the calls the manager makes are recorded beside it.
#include "engine/audio/AudioManagerFMOD.h"
#include "engine/platform/BaseAppPath.h"
#include "tests/engine/audio/RecordingSoundSystem.h"
#include "tests/support/engine/FileBytes.h"
#include "tests/support/engine/HeadlessTest.h"
#include "tests/support/engine/MidiFiles.h"
#include "tests/support/engine/NullSoundOutput.h"
#include "tests/support/engine/SoundFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

namespace audio = platform::audio;
using testsupport::SoundFileKind;

namespace {

// The manager with its protected state readable by the tests.
class ProbeAudio : public AudioManagerFMOD {
public:
    using AudioManagerFMOD::AudioManagerFMOD;
    const std::string& MusicFile() const { return musicFile; }
    bool MusicLooping() const { return musicLooping; }
    size_t CacheSize() const { return soundCache.size(); }
};

class AudioManagerFMODTest : public testsupport::HeadlessTest {
protected:
    AudioManagerFMODTest()
    {
        std::filesystem::create_directories(m_program.Path() / "audio");
        testsupport::WriteToneFile(m_program.File("audio/hit.wav"), SoundFileKind::kWav, 100);
        testsupport::WriteToneFile(m_program.File("audio/loop.wav"), SoundFileKind::kWav, 200);
        testsupport::WriteToneFile(m_program.File("audio/theme.ogg"), SoundFileKind::kOgg, 300);
        testsupport::WriteToneFile(m_program.File("audio/other.ogg"), SoundFileKind::kOgg, 300);
    }

    // Starts the manager; the calls of the start-up are dropped unless the test wants them.
    void Start(bool keepStartCalls = false)
    {
        ASSERT_TRUE(m_audio.Init());
        if (!keepStartCalls)
            m_calls.clear();
    }

    void Advance(uint32_t ms)
    {
        m_system.Clock().AdvanceMs(ms);
        m_audio.Update();
    }

    // A new name for the hit effect's file: the cache keys on the name, so each is a sound of its own.
    // The names are links beside the file rather than ever longer paths to it, since the decoder
    // opens no path of 1024 characters or more, and a deep program folder would leave a flood of
    // them unopened, never filling the cache.
    std::string NewHitName()
    {
        const std::string name = "audio/hit" + std::to_string(m_hitNames++) + ".wav";
        std::filesystem::create_hard_link(m_program.Path() / "audio/hit.wav", m_program.Path() / name);
        return name;
    }

    size_t Count(const std::string& call) const { return static_cast<size_t>(std::count(m_calls.begin(), m_calls.end(), call)); }
    bool Called(const std::string& call) const { return Count(call) > 0; }
    std::string Path(const std::string& name) const { return m_program.File(name); }

    std::vector<std::string> m_calls;
    size_t m_hitNames = 0;
    RecordingSoundSystem* m_kit = nullptr;
    ProbeAudio m_audio{[this] {
        auto system = std::make_unique<RecordingSoundSystem>(&m_calls);
        m_kit = system.get();
        return system;
    }};
};


TEST_F(AudioManagerFMODTest, StartUpTakesTheFirstDriversFormatAndRetriesARefusedOneInStereo)
{
    Start(true);
    const std::vector<std::string> expected = {
        "GetDriverInfo 0", "SetDriver 0", "SetSoftwareFormat 48000 3 0", "SetDSPBufferSize 1024 10", "Init 32 0",
    };
    EXPECT_EQ(m_calls, expected);
    m_audio.Kill();
    EXPECT_TRUE(Called("Release"));

    m_calls.clear();
    ProbeAudio retried([this] {
        auto system = std::make_unique<RecordingSoundSystem>(&m_calls);
        system->Kit().QueueInitResult(audio::kSoundErrCreateBuffer);
        return system;
    });
    EXPECT_TRUE(retried.Init());
    const std::vector<std::string> retry = {
        "GetDriverInfo 0", "SetDriver 0", "SetSoftwareFormat 48000 3 0", "SetDSPBufferSize 1024 10",
        "Init 32 0",       "SetSoftwareFormat 48000 3 0", "Init 32 0",
    };
    EXPECT_EQ(m_calls, retry);
    EXPECT_FALSE(Logged("FMOD error!"));
}

TEST_F(AudioManagerFMODTest, StartUpWithoutDriversSelectsNoSoundAndRefusesAnOldKit)
{
    ProbeAudio noDrivers([this] {
        auto system = std::make_unique<RecordingSoundSystem>(&m_calls);
        system->Kit().SetDriverCount(0);
        return system;
    });
    EXPECT_TRUE(noDrivers.Init());
    EXPECT_EQ(m_calls, (std::vector<std::string>{"SetOutput 2", "Init 32 0"}));

    m_calls.clear();
    ProbeAudio old([this] {
        auto system = std::make_unique<RecordingSoundSystem>(&m_calls);
        system->Kit().SetReportedVersion(0x00011005);
        return system;
    });
    EXPECT_FALSE(old.Init());
    EXPECT_TRUE(Logged("Error! You are using an old version of FMOD 00011005.  This program requires 00011006"));
    EXPECT_TRUE(m_calls.empty());
    EXPECT_EQ(old.Play("audio/hit.wav"), kNoSoundChannel);
}

TEST_F(AudioManagerFMODTest, TheSameLoopingMusicGoesOnWhileAnyOtherRequestStopsItFirst)
{
    Start();
    const SoundChannel music = m_audio.Play("audio/theme.ogg", true, true);
    ASSERT_NE(music, kNoSoundChannel);
    EXPECT_TRUE(Called("SetLoopCount -1"));
    EXPECT_TRUE(Called("SetPosition 0"));
    EXPECT_TRUE(Called("SetVolumeRamp 0"));
    EXPECT_TRUE(Called("CreateStream " + Path("audio/theme.ogg") + " 134217730"));
    Advance(100);
    EXPECT_EQ(m_audio.Play("audio/theme.ogg", true, true), music);
    EXPECT_EQ(m_audio.GetChannelPosition(music), 100u);
    EXPECT_EQ(Count("PlaySound"), 1u);

    const SoundChannel once = m_audio.Play("audio/theme.ogg", false, true);
    EXPECT_FALSE(m_audio.IsChannelPlaying(music));
    EXPECT_TRUE(m_audio.IsChannelPlaying(once));
    EXPECT_TRUE(Called("SetLoopCount 0"));
    const SoundChannel other = m_audio.Play("audio/other.ogg", true, true);
    EXPECT_FALSE(m_audio.IsChannelPlaying(once));
    EXPECT_TRUE(m_audio.IsChannelPlaying(other));
    EXPECT_EQ(m_audio.GetMusicChannel(), other);
    EXPECT_EQ(m_audio.MusicFile(), "audio/other.ogg");
}

TEST_F(AudioManagerFMODTest, MusicRequestedWhileMusicIsOffIsRememberedAndPlaysWhenItComesOn)
{
    Start();
    m_audio.SetMusicEnabled(false);
    EXPECT_EQ(m_audio.Play("audio/theme.ogg", true, true), kNoSoundChannel);
    EXPECT_FALSE(Called("PlaySound"));
    EXPECT_EQ(m_audio.MusicFile(), "audio/theme.ogg");
    EXPECT_TRUE(m_audio.MusicLooping());

    m_audio.SetMusicEnabled(true);
    const SoundChannel music = m_audio.GetMusicChannel();
    ASSERT_NE(music, kNoSoundChannel);
    EXPECT_TRUE(m_audio.IsChannelPlaying(music));

    // Off again stops the voice but keeps the file and its cached sound.
    m_audio.SetMusicEnabled(false);
    EXPECT_FALSE(m_audio.IsChannelPlaying(music));
    EXPECT_EQ(m_audio.GetMusicChannel(), kNoSoundChannel);
    EXPECT_EQ(m_audio.MusicFile(), "audio/theme.ogg");
    EXPECT_NE(m_audio.FindCachedSound("audio/theme.ogg"), nullptr);
    m_audio.SetMusicEnabled(false);
    EXPECT_EQ(Count("Stop"), 1u);
}

TEST_F(AudioManagerFMODTest, EffectsTakeTheEffectsVolumeAndPlayNothingAtZero)
{
    Start();
    const SoundChannel full = m_audio.PlayEffect("audio/hit.wav");
    ASSERT_NE(full, kNoSoundChannel);
    EXPECT_FALSE(Called("SetVolume 1"));
    EXPECT_EQ(m_calls, (std::vector<std::string>{"CreateSound " + Path("audio/hit.wav") + " 134217730", "PlaySound",
                                                 "SetLoopCount 0", "SetVolumeRamp 0"}));

    m_audio.effectsVolume = 0.5f;
    ASSERT_NE(m_audio.Play("audio/hit.wav", true), kNoSoundChannel);
    EXPECT_TRUE(Called("SetLoopCount -1"));
    EXPECT_TRUE(Called("SetVolume 0.5"));

    m_audio.effectsVolume = 0.0f;
    m_calls.clear();
    EXPECT_EQ(m_audio.PlayEffect("audio/hit.wav"), kNoSoundChannel);
    EXPECT_TRUE(m_calls.empty());
    EXPECT_EQ(m_audio.FindCachedSound("audio/hit.wav")->lastChannel, kNoSoundChannel);

    m_audio.effectsVolume = 1.0f;
    m_calls.clear();
    ASSERT_NE(m_audio.PlayWithVolumeAndPan("audio/hit.wav", 50, -100), kNoSoundChannel);
    EXPECT_TRUE(Called("SetVolume 0.5"));
    EXPECT_TRUE(Called("SetPan -1"));
    m_audio.SetSoundEnabled(false);
    EXPECT_EQ(m_audio.PlayWithVolumeAndPan("audio/hit.wav", 50, 0), kNoSoundChannel);
    EXPECT_EQ(m_audio.PlayEffect("audio/hit.wav"), kNoSoundChannel);
}

TEST_F(AudioManagerFMODTest, TheStartMusicTakesItsExtraFactorOnTheChannelOnly)
{
    Start();
    m_audio.startMusicFactor = 0.5f;
    ASSERT_NE(m_audio.Play("audio/theme.ogg", true, true), kNoSoundChannel);
    EXPECT_TRUE(m_audio.IsStartMusic());
    m_calls.clear();
    m_audio.SetMusicVolume(0.5f);
    EXPECT_EQ(m_calls, (std::vector<std::string>{"SetVolume 0.25"}));
    EXPECT_EQ(m_audio.GetMusicVolume(), 0.5f);

    m_audio.Play("audio/other.ogg", true, true);
    m_calls.clear();
    m_audio.SetMusicVolume(0.5f);
    EXPECT_EQ(m_calls, (std::vector<std::string>{"SetVolume 0.5"}));
}

TEST_F(AudioManagerFMODTest, PreloadingOpensEachFileOnceAndStopMusicDropsUnstreamedMusic)
{
    Start();
    m_audio.Preload("audio/hit.wav");
    m_audio.Preload("audio/hit.wav");
    m_audio.PlayEffect("audio/hit.wav");
    EXPECT_EQ(Count("CreateSound " + Path("audio/hit.wav") + " 134217730"), 1u);
    EXPECT_EQ(m_audio.CacheSize(), 1u);

    m_audio.SetStreamMusic(false);
    m_audio.Play("audio/theme.ogg", true, true);
    EXPECT_TRUE(Called("CreateSound " + Path("audio/theme.ogg") + " 134217730"));
    m_audio.StopMusic();
    EXPECT_EQ(m_audio.FindCachedSound("audio/theme.ogg"), nullptr);
    EXPECT_EQ(m_audio.MusicFile(), "audio/theme.ogg");
    EXPECT_FALSE(m_audio.RemoveCachedSound("audio/theme.ogg"));
    EXPECT_TRUE(m_audio.RemoveCachedSound("audio/hit.wav"));
}

TEST_F(AudioManagerFMODTest, ClearingTheCacheKeepsLoopingPlayingAndMusicSoundsUnlessTold)
{
    Start();
    m_audio.Preload("audio/loop.wav", true);
    m_audio.PlayEffect("audio/hit.wav");
    testsupport::WriteToneFile(m_program.File("audio/done.wav"), SoundFileKind::kWav, 50);
    m_audio.PlayEffect("audio/done.wav");
    m_audio.Play("audio/theme.ogg", true, true);
    Advance(60);

    m_audio.ClearSoundCache(false, false, 0, 0, false);
    EXPECT_TRUE(Logged("Killing sound cache"));
    EXPECT_NE(m_audio.FindCachedSound("audio/loop.wav"), nullptr);
    EXPECT_NE(m_audio.FindCachedSound("audio/hit.wav"), nullptr);
    EXPECT_NE(m_audio.FindCachedSound("audio/theme.ogg"), nullptr);
    EXPECT_EQ(m_audio.FindCachedSound("audio/done.wav"), nullptr);
    EXPECT_NE(m_audio.GetMusicChannel(), kNoSoundChannel);

    m_audio.ClearSoundCache(true, true, 0, 100, true);
    EXPECT_EQ(m_audio.CacheSize(), 0u);
    EXPECT_EQ(m_audio.GetMusicChannel(), kNoSoundChannel);
}

TEST_F(AudioManagerFMODTest, MidiOpensWithTheSoundBankAndFailsLoggedWithoutOne)
{
    Start();
    testsupport::WriteMidiFile(m_program.File("audio/tune.MID"), 200);
    m_audio.Play("audio/tune.MID", true, true);
    EXPECT_TRUE(Logged("Loading " + GetBaseAppPath() + "\n"));
    EXPECT_TRUE(Called("CreateSound " + Path("audio/tune.MID") + " 134217730 bank  type 7"));
    EXPECT_TRUE(Logged("FMOD error! (103) A MIDI file needs a sound bank. (" + Path("audio/tune.MID") + ")\n"));
    EXPECT_EQ(m_audio.GetMusicChannel(), kNoSoundChannel);

    testsupport::WriteSoundFont(m_program.File("audio/bank.sf2"));
    m_audio.SetMidiSoundBank("audio/bank.sf2");
    m_audio.RemoveCachedSound("audio/tune.MID");
    m_audio.StopMusic();
    const SoundChannel music = m_audio.Play("audio/tune.MID", false, true);
    EXPECT_TRUE(Logged("Loading " + Path("audio/bank.sf2")));
    EXPECT_TRUE(Called("CreateSound " + Path("audio/tune.MID") + " 134217730 bank " + Path("audio/bank.sf2") + " type 7"));
    ASSERT_NE(music, kNoSoundChannel);
    Advance(100);
    EXPECT_TRUE(m_audio.IsChannelPlaying(music));
}

TEST_F(AudioManagerFMODTest, AFileThatDoesNotOpenIsNamedOnceStaysCachedEmptyAndIsNotOpenedAgain)
{
    Start();
    testsupport::WriteBytes(m_program.File("audio/broken.ogg"), std::vector<uint8_t>(64, 0x42));
    struct Case {
        const char* name;
        const char* error;
    };
    const Case cases[] = {
        {"audio/missing.wav", "FMOD error! (18) File not found."},
        {"audio/broken.ogg", "FMOD error! (101) The file holds no sound data this kit can decode."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_calls.clear();
        EXPECT_EQ(m_audio.PlayEffect(c.name), kNoSoundChannel);
        EXPECT_TRUE(Logged(std::string(c.error) + " (" + Path(c.name) + ")\n"));
        ASSERT_NE(m_audio.FindCachedSound(c.name), nullptr);
        EXPECT_EQ(m_audio.FindCachedSound(c.name)->sound, audio::kNoSoundHandle);
        EXPECT_EQ(m_audio.PlayEffect(c.name), kNoSoundChannel);
        // Nothing opened is nothing to play: the kit is not asked, and no line is logged per play.
        EXPECT_EQ(Count("PlaySound"), 0u);
        EXPECT_EQ(std::count_if(m_calls.begin(), m_calls.end(), [](const std::string& call) {
                      return call.rfind("CreateSound", 0) == 0;
                  }),
                  1);
    }
    EXPECT_FALSE(Logged("FMOD error! (102)"));
}

// A server chooses the names of the sounds the game plays: however many it names, the cache keeps a
// bounded number of records, the music and the sounds still playing among them, and remembers only
// the latest names that did not open.
TEST_F(AudioManagerFMODTest, AFloodOfNamesKeepsTheCacheBoundedWithTheMusicAndWhatPlays)
{
    Start();
    const SoundChannel music = m_audio.Play("audio/theme.ogg", true, true);
    const SoundChannel loop = m_audio.Play("audio/loop.wav", true);
    ASSERT_NE(music, kNoSoundChannel);
    ASSERT_NE(loop, kNoSoundChannel);
    const std::string firstHit = NewHitName();
    for (size_t i = 0; i < AudioManagerFMOD::kMaxCachedSounds + 100; ++i) {
        ASSERT_NE(m_audio.PlayEffect(i == 0 ? firstHit : NewHitName()), kNoSoundChannel);
        // Each effect ends before the next, so no voice of the music or the loop is taken for one.
        Advance(200);
    }
    for (int i = 0; i < 5000; ++i)
        m_audio.PlayEffect("audio/missing" + std::to_string(i) + ".wav");

    EXPECT_LE(m_audio.CacheSize(), AudioManagerFMOD::kMaxCachedSounds);
    EXPECT_NE(m_audio.FindCachedSound("audio/theme.ogg"), nullptr);
    EXPECT_NE(m_audio.FindCachedSound("audio/loop.wav"), nullptr);
    EXPECT_TRUE(m_audio.IsChannelPlaying(music));
    EXPECT_TRUE(m_audio.IsChannelPlaying(loop));
    EXPECT_NE(m_audio.FindCachedSound("audio/missing4999.wav"), nullptr);
    EXPECT_EQ(m_audio.FindCachedSound("audio/missing" + std::to_string(4999 - AudioManagerFMOD::kMaxFailedSounds) +
                                      ".wav"),
              nullptr);
    size_t failed = 0;
    for (int i = 0; i < 5000; ++i)
        failed += m_audio.FindCachedSound("audio/missing" + std::to_string(i) + ".wav") != nullptr;
    EXPECT_EQ(failed, AudioManagerFMOD::kMaxFailedSounds);

    // A name the cache let go opens again when it is played again.
    m_calls.clear();
    EXPECT_NE(m_audio.PlayEffect(firstHit), kNoSoundChannel);
    EXPECT_TRUE(Called("CreateSound " + Path(firstHit) + " 134217730"));
    m_audio.ClearSoundCache(true, true, 0, 100, true);
    EXPECT_EQ(m_audio.CacheSize(), 0u);
}

// A sound plays on as many voices as it was started on; the cache spares it while any of them
// plays, since letting it go stops them all. Here the later of a loop's two voices is stopped, and
// a flood of other names must not take the first.
TEST_F(AudioManagerFMODTest, ASoundStaysCachedWhileAnyOfItsVoicesPlays)
{
    Start();
    const SoundChannel first = m_audio.Play("audio/loop.wav", true);
    const SoundChannel second = m_audio.Play("audio/loop.wav", true);
    ASSERT_NE(first, kNoSoundChannel);
    ASSERT_NE(second, kNoSoundChannel);
    ASSERT_NE(first, second);
    m_audio.StopChannel(second);
    for (size_t i = 0; i < AudioManagerFMOD::kMaxCachedSounds + 10; ++i) {
        ASSERT_NE(m_audio.PlayEffect(NewHitName()), kNoSoundChannel);
        Advance(200);
    }
    EXPECT_LE(m_audio.CacheSize(), AudioManagerFMOD::kMaxCachedSounds);
    EXPECT_TRUE(m_audio.IsChannelPlaying(first)) << "the loop still plays";
    EXPECT_NE(m_audio.FindCachedSound("audio/loop.wav"), nullptr);

    // Once no voice of it plays, it may go like any other.
    m_audio.StopChannel(first);
    for (size_t i = 0; i < AudioManagerFMOD::kMaxCachedSounds; ++i) {
        ASSERT_NE(m_audio.PlayEffect(NewHitName()), kNoSoundChannel);
        Advance(200);
    }
    EXPECT_EQ(m_audio.FindCachedSound("audio/loop.wav"), nullptr);
}

TEST_F(AudioManagerFMODTest, PauseResumeAndChannelCallsReachTheKitOnlyWithAVoice)
{
    Start();
    m_audio.PauseMusic();
    m_audio.SetChannelVolume(kNoSoundChannel, 0.5f);
    m_audio.SetChannelFrequency(kNoSoundChannel, 100);
    EXPECT_FALSE(m_audio.IsChannelPlaying(kNoSoundChannel));
    EXPECT_EQ(m_audio.GetChannelPosition(kNoSoundChannel), 0u);
    EXPECT_TRUE(m_calls.empty());

    const SoundChannel music = m_audio.Play("audio/theme.ogg", true, true);
    m_audio.PauseMusic();
    Advance(100);
    EXPECT_EQ(m_audio.GetChannelPosition(music), 0u);
    m_audio.ResumeMusic();
    Advance(100);
    EXPECT_EQ(m_audio.GetChannelPosition(music), 100u);
    m_audio.SetChannelFrequency(music, 44100);
    EXPECT_TRUE(Called("SetFrequency 44100"));
    m_audio.SetChannelPosition(music, 50);
    EXPECT_EQ(m_audio.GetChannelPosition(music), 50u);
    // Streamed music holds no decoded sound; a whole effect does.
    EXPECT_EQ(m_audio.GetMemoryInUse(), 0);
    m_audio.Preload("audio/hit.wav");
    EXPECT_EQ(m_audio.GetMemoryInUse(), 2205 * 2);

    m_audio.Kill();
    EXPECT_EQ(m_audio.GetMemoryInUse(), 0);
    EXPECT_EQ(m_audio.Play("audio/theme.ogg", true, true), kNoSoundChannel);
    EXPECT_EQ(m_audio.CacheSize(), 0u);
}

TEST_F(AudioManagerFMODTest, OnOpenALSoftAnEffectPlaysForItsLengthWhileLoopingMusicGoesOn)
{
    testsupport::UseNullSoundOutput();
    AudioManagerFMOD real([] { return audio::CreateSoundSystem(audio::SoundBackend::kOpenAL); });
    ASSERT_TRUE(real.Init());
    const SoundChannel music = real.Play("audio/theme.ogg", true, true);
    const SoundChannel effect = real.PlayEffect("audio/hit.wav");
    ASSERT_NE(music, kNoSoundChannel);
    ASSERT_NE(effect, kNoSoundChannel);
    EXPECT_FALSE(Logged("FMOD error!"));

    // Real time: the null output mixes like a sound card. The wait is bounded by half a minute, for
    // an effect of a fraction of a second.
    const auto start = std::chrono::steady_clock::now();
    while (real.IsChannelPlaying(effect) && std::chrono::steady_clock::now() - start < std::chrono::seconds(30)) {
        real.Update();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_FALSE(real.IsChannelPlaying(effect));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(80));
    EXPECT_TRUE(real.IsChannelPlaying(music));
    EXPECT_GT(real.GetChannelPosition(music), 0u);
    real.Kill();
    EXPECT_FALSE(real.IsChannelPlaying(music));
}

}  // namespace
