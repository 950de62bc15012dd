// The audio manager over the sound kit (platform/audio): a cache of opened sounds keyed by file
// name, at most one music track, MIDI music with a sound bank, effects at the effects volume. The
// program keeps one for its whole life and installs it with SetAudioManager; Kill runs again from
// the destructor at exit. Every kit result other than success that is checked is logged as
// "FMOD error! (%d) %s" and the operation goes on as far as it can; the line of a file that does not
// open names the file, at a limited rate per name.
//
// A server names the sounds the game plays, so the cache is bounded: past kMaxCachedSounds records
// the oldest one that is not in use goes, and a file that did not open is remembered (so that it is
// not opened again on every play) only among the last kMaxFailedSounds such names.
#pragma once

#include "engine/audio/AudioManager.h"
#include "engine/audio/CachedSound.h"
#include "engine/core/ServerLogLimiter.h"
#include "platform/audio/ISoundSystem.h"

#include <functional>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>

class AudioManagerFMOD : public AudioManager {
public:
    using SoundSystemFactory = std::function<std::unique_ptr<platform::audio::ISoundSystem>()>;

    // The oldest sound kit version the manager works with.
    static constexpr uint32_t kRequiredVersion = 0x00011006;
    static constexpr int kChannelCount = 32;
    static constexpr size_t kMaxCachedSounds = 512;
    static constexpr size_t kMaxFailedSounds = 64;

    // The factory makes the sound system at Init; by default OpenAL Soft where an output opens,
    // else the headless kit.
    explicit AudioManagerFMOD(SoundSystemFactory factory = DefaultFactory());
    ~AudioManagerFMOD() override;
    AudioManagerFMOD(const AudioManagerFMOD&) = delete;
    AudioManagerFMOD& operator=(const AudioManagerFMOD&) = delete;

    bool Init() override;
    void Kill() override;
    SoundChannel Play(std::string fileName, bool looping = false, bool isMusic = false,
                      bool addProgramFolder = true, bool forceStream = false) override;
    void StopChannel(SoundChannel channel) override;
    void Preload(std::string fileName, bool looping = false, bool isMusic = false, bool addProgramFolder = true,
                 bool forceStream = false) override;
    void SetMusicEnabled(bool enabled) override;
    void StopMusic() override;
    void Update() override;
    void ClearSoundCache(bool killMusic, bool killLooping, int, int, bool killPlaying) override;
    int GetMemoryInUse() override;
    void SetChannelFrequency(SoundChannel channel, int hertz) override;
    void SetChannelPan(SoundChannel channel, float pan) override;
    bool IsChannelPlaying(SoundChannel channel) override;
    void SetChannelVolume(SoundChannel channel, float volume) override;
    uint32_t GetChannelPosition(SoundChannel channel) override;
    void SetChannelPosition(SoundChannel channel, int milliseconds) override;
    void SetMusicVolume(float volume) override;
    void PauseMusic() override;
    void ResumeMusic() override;

    // An effect with its volume and pan in hundredths.
    virtual SoundChannel PlayWithVolumeAndPan(std::string fileName, int volume, int pan);
    virtual SoundChannel GetMusicChannel() { return musicChannel; }

    // The first record of that name, or null.
    CachedSound* FindCachedSound(const std::string& fileName);
    // Releases and drops that record; whether there was one.
    bool RemoveCachedSound(const std::string& fileName);

    static SoundSystemFactory DefaultFactory();

protected:
    // Logs a result other than success; whether it was success.
    bool Check(platform::audio::SoundResult result);
    // Drops the oldest record the cache can spare: of those that did not open when `failedOnly`,
    // else of those neither the music's nor playing on any of their voices. Whether one went.
    bool EvictOldestSound(bool failedOnly);
    void EraseCachedSound(std::list<CachedSound>::iterator record);
    // Notes a voice just started from the record, letting go of those that have ended.
    void NoteChannel(CachedSound* record, SoundChannel channel);
    bool IsAnyChannelPlaying(const CachedSound& record);

    SoundSystemFactory factory;
    std::unique_ptr<platform::audio::ISoundSystem> system;
    std::list<CachedSound> soundCache;
    std::unordered_map<std::string, std::list<CachedSound>::iterator> soundIndex;
    size_t failedSoundCount = 0;
    // A server can name any number of files that do not open.
    ServerLogLimiter openFailureLog{"Sound file not opened"};
    SoundChannel musicChannel = kNoSoundChannel;
};
