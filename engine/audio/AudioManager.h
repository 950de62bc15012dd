// The program's one audio interface: sound effects and one music track for the whole program,
// played by file name. Every operation here does nothing (or answers "none"); AudioManagerFMOD is
// the backend, installed with SetAudioManager. The manager remembers the music's file name and
// whether it loops, so that switching music off and on again restarts it. Game thread only.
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
    virtual void Kill() {}
    virtual SoundChannel Play(std::string fileName, bool looping = false, bool isMusic = false,
                              bool addProgramFolder = true, bool forceStream = false);
    // A one-off effect from the program's folder.
    virtual SoundChannel PlayEffect(std::string fileName);
    virtual void StopChannel(SoundChannel channel);
    virtual void Preload(std::string fileName, bool looping = false, bool isMusic = false,
                         bool addProgramFolder = true, bool forceStream = false);
    virtual void SetMusicEnabled(bool enabled);
    virtual void Vibrate(int duration);
    virtual void StopMusic();
    virtual void Update() {}
    virtual void HaltMusic();
    // Drops opened sounds; what is kept is up to the flags. The two integers are not read.
    virtual void ClearSoundCache(bool killMusic, bool killLooping, int, int, bool killPlaying);
    // Bytes the sound system holds.
    virtual int GetMemoryInUse() { return 0; }
    virtual void SetChannelFrequency(SoundChannel channel, int hertz);
    virtual void SetChannelPan(SoundChannel channel, float pan);
    virtual bool IsChannelPlaying(SoundChannel channel);
    virtual void SetChannelVolume(SoundChannel channel, float volume);
    virtual uint32_t GetChannelPosition(SoundChannel channel);
    virtual void SetChannelPosition(SoundChannel channel, int milliseconds);
    virtual void SetMidiSoundBank(std::string fileName) { midiSoundBank = fileName; }
    virtual void SetMusicVolume(float volume);
    virtual float GetMusicVolume() { return musicVolume; }
    virtual void SetSoundEnabled(bool enabled) { soundEnabled = enabled; }
    virtual void PauseMusic() {}
    virtual void ResumeMusic() {}

    void SetStreamMusic(bool stream) { streamMusic = stream; }
    bool IsSoundEnabled() const { return soundEnabled; }
    // Whether the start music plays: the music's file name contains "/theme.ogg" or "/theme.mp3".
    bool IsStartMusic() const;

    // Written directly by the game application and the options menu. With preferOgg set, the music
    // file-name adjustment turns "mp3" into "ogg".
    bool preferOgg = false;
    // The volume of every sound that is not music, 0 to 1 (the setting "sfx_vol").
    float effectsVolume = 1.0f;
    // An extra factor on the music volume while the start music plays (the setting "start_vol").
    float startMusicFactor = 1.0f;

protected:
    std::string musicFile;
    bool musicLooping = true;
    bool musicEnabled = true;
    SoundChannel lastMusicChannel = kNoSoundChannel;
    std::string midiSoundBank;
    float musicVolume = 1.0f;
    bool soundEnabled = true;
    bool streamMusic = true;
};

// The installed audio manager, or a process-wide one that does nothing; never null.
AudioManager* GetAudioManager();
// Installs the backend (not owned); null puts the do-nothing manager back.
void SetAudioManager(AudioManager* manager);
