// The sound kit calls its tests make over and over, each expected to succeed: opening a file of the
// test's folder, starting a voice, and asking whether it plays and where it stands; and the open
// information of MIDI files.
#pragma once

#include "platform/audio/ISoundSystem.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <string>

// The open information of a MIDI file rendered with this sound bank.
inline platform::audio::SoundCreateInfo MidiInfo(const std::string& soundBank)
{
    platform::audio::SoundCreateInfo info;
    info.soundBankName = soundBank;
    info.suggestedType = platform::audio::kSoundTypeMidi;
    return info;
}

class SoundKitCalls {
protected:
    // Only kept here; the fixture may construct both after this base.
    SoundKitCalls(platform::audio::ISoundSystem& kit, const testsupport::TempDir& folder) : m_kit(kit), m_folder(folder) {}

    platform::audio::SoundId Open(const std::string& name, uint32_t mode = platform::audio::kSoundModeLoopNormal,
                                  bool stream = false, const platform::audio::SoundCreateInfo* info = nullptr)
    {
        platform::audio::SoundId id = platform::audio::kNoSoundHandle;
        const std::string path = m_folder.File(name);
        const platform::audio::SoundResult result =
            stream ? m_kit.CreateStream(path, mode, info, &id) : m_kit.CreateSound(path, mode, info, &id);
        EXPECT_EQ(result, platform::audio::kSoundOk) << name;
        return id;
    }

    platform::audio::ChannelId Play(platform::audio::SoundId sound, bool paused = false)
    {
        platform::audio::ChannelId channel = platform::audio::kNoSoundHandle;
        EXPECT_EQ(m_kit.PlaySound(sound, paused, &channel), platform::audio::kSoundOk);
        return channel;
    }

    bool Playing(platform::audio::ChannelId channel)
    {
        bool playing = false;
        EXPECT_EQ(m_kit.IsPlaying(channel, &playing), platform::audio::kSoundOk);
        return playing;
    }

    uint32_t Position(platform::audio::ChannelId channel)
    {
        uint32_t ms = 0;
        m_kit.GetPosition(channel, &ms);
        return ms;
    }

private:
    platform::audio::ISoundSystem& m_kit;
    const testsupport::TempDir& m_folder;
};
