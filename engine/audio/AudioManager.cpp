// The do-nothing audio interface and the process-wide choice of backend.
#include "engine/audio/AudioManager.h"

#include "engine/core/Log.h"
#include "engine/util/TextUtils.h"

namespace {

// Supplies the fallback behaviour of the audio interface: playing yields no channel, and queries
// about a channel answer false or zero. GetAudioManager hands out the pointer stored by
// SetAudioManager, or a silent instance of the base class while that pointer is null.
AudioManager* g_installedAudioManager = nullptr;

}  // namespace

SoundChannel AudioManager::Play(std::string, bool, bool, bool, bool)
{
    return kNoSoundChannel;
}

SoundChannel AudioManager::PlayEffect(std::string fileName)
{
    // Goes through the virtual Play, so a backend that overrides Play serves effects without
    // overriding this method too.
    return Play(fileName, false, false, true, false);
}

void AudioManager::StopChannel(SoundChannel) {}

void AudioManager::Preload(std::string, bool, bool, bool, bool) {}

void AudioManager::SetMusicEnabled(bool enabled)
{
    musicEnabled = enabled;
}

void AudioManager::Vibrate(int)
{
    LogMessage("Vibrate!");
}

void AudioManager::StopMusic()
{
    if (lastMusicChannel == kNoSoundChannel)
        return;
    StopChannel(lastMusicChannel);
    lastMusicChannel = kNoSoundChannel;
    musicFile.clear();
}

void AudioManager::HaltMusic()
{
    StopMusic();
}

void AudioManager::ClearSoundCache(bool, bool, int, int, bool) {}

void AudioManager::SetChannelFrequency(SoundChannel, int) {}

void AudioManager::SetChannelPan(SoundChannel, float) {}

bool AudioManager::IsChannelPlaying(SoundChannel)
{
    return false;
}

void AudioManager::SetChannelVolume(SoundChannel, float) {}

uint32_t AudioManager::GetChannelPosition(SoundChannel)
{
    return 0;
}

void AudioManager::SetChannelPosition(SoundChannel, int) {}

void AudioManager::SetMusicVolume(float) {}

bool AudioManager::IsStartMusic() const
{
    // The slash ties the match to the start of a file name: "music/theme.ogg" matches,
    // "music/maintheme.ogg" and a bare "theme.ogg" do not.
    return StringContains(musicFile, "/theme.ogg") || StringContains(musicFile, "/theme.mp3");
}

AudioManager* GetAudioManager()
{
    static AudioManager silentManager;
    return g_installedAudioManager ? g_installedAudioManager : &silentManager;
}

void SetAudioManager(AudioManager* manager)
{
    g_installedAudioManager = manager;
}
