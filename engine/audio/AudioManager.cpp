// The do-nothing audio interface and the process-wide choice of backend.
#include "engine/audio/AudioManager.h"

#include "engine/core/Log.h"

namespace {

AudioManager* g_installedAudioManager = nullptr;

}  // namespace

SoundChannel AudioManager::Play(std::string, bool, bool, bool, bool)
{
    return kNoSoundChannel;
}

void AudioManager::Preload(std::string, bool, bool, bool, bool) {}

void AudioManager::Vibrate(int)
{
    LogMessage("Vibrate!");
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
