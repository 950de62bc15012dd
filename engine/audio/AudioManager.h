// The program's one audio interface. Every operation does nothing (or answers "none") here; the
// real backend derives from it and is installed with SetAudioManager.
#pragma once

#include <cstdint>
#include <string>

// Names one playing voice; 0 means none.
using SoundChannel = uintptr_t;
inline constexpr SoundChannel kNoSoundChannel = 0;

class AudioManager {
public:
    virtual ~AudioManager() = default;

    virtual bool Init() { return true; }
    virtual void Update() {}
    virtual SoundChannel Play(std::string fileName, bool looping = false, bool isMusic = false,
                              bool addProgramFolder = true, bool forceStream = false);
    virtual void Preload(std::string fileName, bool looping = false, bool isMusic = false,
                         bool addProgramFolder = true, bool forceStream = false);
    virtual void Vibrate(int duration);
    virtual int GetMemoryInUse() { return 0; }
    virtual void SetSoundEnabled(bool enabled) { soundEnabled = enabled; }
    virtual void PauseMusic() {}
    virtual void ResumeMusic() {}

    bool IsSoundEnabled() const { return soundEnabled; }

    // Set by the game application; the music file-name adjustment then turns "mp3" into "ogg".
    bool preferOgg = false;

protected:
    bool soundEnabled = true;
};

// The installed audio manager, or a process-wide one that does nothing; never null.
AudioManager* GetAudioManager();
// Installs the backend (not owned); null puts the do-nothing manager back.
void SetAudioManager(AudioManager* manager);
