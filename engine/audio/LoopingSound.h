// One sound kept looping at a volume through the audio manager, which can be muted and unmuted
// (unmuting starts the loop again from its beginning); world backgrounds use it for their ambient
// sound. Two companion sounds are preloaded for the owner to play as effects. No per-frame work.
#pragma once

#include "engine/audio/AudioManager.h"

#include <string>

class LoopingSound {
public:
    LoopingSound() = default;
    virtual ~LoopingSound();
    LoopingSound(const LoopingSound&) = delete;
    LoopingSound& operator=(const LoopingSound&) = delete;

    // Stores the names, preloads the companions that are named, and starts the loop.
    void Init(const std::string& keptName, const std::string& companion1, const std::string& companion2,
              const std::string& loopName, bool addProgramFolder);
    void SetMuted(bool muted);
    void SetVolume(float volume);

private:
    void Start();
    void Stop();

    std::string m_keptName;
    std::string m_companion1;
    std::string m_companion2;
    std::string m_loopName;
    bool m_addProgramFolder = false;
    SoundChannel m_voice = kNoSoundChannel;
    bool m_muted = false;
    float m_volume = 1.0f;
};
