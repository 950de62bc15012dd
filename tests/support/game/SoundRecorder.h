// While it lives, the sound manager of the game: it keeps the files the game asks to play and the
// volume each got, and plays nothing.
#pragma once

#include "engine/audio/AudioManager.h"

#include <string>
#include <vector>

namespace testsupport {

class SoundRecorder : public AudioManager {
public:
    SoundRecorder() { SetAudioManager(this); }
    ~SoundRecorder() override { SetAudioManager(nullptr); }
    SoundRecorder(const SoundRecorder&) = delete;
    SoundRecorder& operator=(const SoundRecorder&) = delete;

    SoundChannel Play(std::string fileName, bool, bool, bool, bool) override
    {
        played.push_back(fileName);
        return played.size();
    }
    void SetChannelVolume(SoundChannel, float volume) override { volumes.push_back(volume); }
    void StopMusic() override { ++musicStops; }
    void ClearSoundCache(bool, bool, int, int, bool) override { ++cacheClears; }

    std::vector<std::string> played;
    std::vector<float> volumes;
    int musicStops = 0;
    int cacheClears = 0;
};

}  // namespace testsupport
