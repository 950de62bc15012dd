// Sounds a server names: "play_sfx" texts flood the client with names of files the game folder
// lacks, and the real audio manager (over the headless sound kit) keeps a bounded cache, logs a
// bounded number of lines, and the client still answers its ping.
#include "engine/audio/AudioManagerFMOD.h"
#include "source/session/NetMessage.h"
#include "tests/support/game/HostileServerTest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

namespace audio = platform::audio;

class CountedAudio : public AudioManagerFMOD {
public:
    CountedAudio() : AudioManagerFMOD([] { return audio::CreateSoundSystem(audio::SoundBackend::kHeadless); }) {}
    size_t CacheSize() const { return soundCache.size(); }
    // The game asks for its files by their whole path in the game folder.
    bool Holds(const std::string& name) const
    {
        for (const CachedSound& cached : soundCache) {
            if (cached.fileName.ends_with(name))
                return true;
        }
        return false;
    }
};

class HostileSoundNamesTest : public testsupport::HostileServerTest {
protected:
    HostileSoundNamesTest()
    {
        EXPECT_TRUE(m_audio.Init());
        SetAudioManager(&m_audio);
    }
    ~HostileSoundNamesTest() override { SetAudioManager(nullptr); }

    CountedAudio m_audio;
};

TEST_F(HostileSoundNamesTest, AFloodOfMissingSoundNamesKeepsTheCacheAndTheLogBounded)
{
    EnterWorld();
    constexpr int kNames = 3000;
    for (int i = 0; i < kNames; ++i)
        m_server.SendText(NET_MESSAGE_GAME_TEXT, "action|play_sfx\nfile|audio/flood" + std::to_string(i) + ".wav\n");
    ASSERT_TRUE(RunUntil([&] { return m_audio.Holds("audio/flood" + std::to_string(kNames - 1) + ".wav"); },
                         2000))
        << "waited for the last named sound to be asked for";
    EXPECT_LE(m_audio.CacheSize(), AudioManagerFMOD::kMaxCachedSounds);
    EXPECT_LE(CountLogged("File not found."), ServerLogLimiter::kKeysRemembered + 1);
    EXPECT_TRUE(AnswersPing());
}

}  // namespace
