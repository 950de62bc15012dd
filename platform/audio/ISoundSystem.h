// The sound kit: one output opened after driver and format negotiation, sounds opened whole or as
// streams by file name, and a fixed number of channels (voices) that play them with a loop count,
// position, frequency, pan, volume and pause. Every operation answers a SoundResult. Handles of
// sounds and channels name nothing once their object has gone (a voice that ended, a released
// sound), and using them then answers kSoundErrInvalidHandle, never a crash. Game thread only.
//
// Backends: HeadlessSoundSystem (keeps all state, advances positions with the system clock, plays
// nothing) and OpenALSoundSystem (OpenAL Soft). CreateSoundSystem picks one.
#pragma once

#include "platform/audio/SoundTypes.h"

#include <cstdint>
#include <memory>
#include <string>

namespace platform::audio {

// The version this kit reports; callers may require at least some version.
inline constexpr uint32_t kSoundKitVersion = 0x00020000;

struct SoundDriverInfo {
    std::string name;
    int systemRate = 0;
    int speakerMode = kSpeakerModeStereo;
    int speakerChannels = 2;
};

class ISoundSystem {
public:
    virtual ~ISoundSystem() = default;

    // Negotiation, before Init.
    virtual SoundResult GetVersion(uint32_t* version) = 0;
    virtual SoundResult GetNumDrivers(int* count) = 0;
    virtual SoundResult GetDriverInfo(int driver, SoundDriverInfo* info) = 0;
    virtual SoundResult SetDriver(int driver) = 0;
    virtual SoundResult SetOutput(int outputType) = 0;
    virtual SoundResult SetSoftwareFormat(int sampleRate, int speakerMode, int rawSpeakers) = 0;
    virtual SoundResult SetDSPBufferSize(uint32_t bufferLength, int bufferCount) = 0;
    // Opens the output with `maxChannels` voices; kSoundErrCreateBuffer when the output refuses the
    // format (another format may then be tried).
    virtual SoundResult Init(int maxChannels, uint32_t flags) = 0;

    // Once a frame: refills streams, ends voices that finished, advances the headless clock.
    virtual SoundResult Update() = 0;
    // Stops everything and closes the output; the system only answers kSoundErrNotReady afterwards.
    virtual SoundResult Release() = 0;

    // Opens a file whole (decoded into memory) or as a stream (decoded while it plays; one voice at
    // a time, playing it again restarts it). MIDI files are always rendered while they play.
    virtual SoundResult CreateSound(const std::string& path, uint32_t mode, const SoundCreateInfo* info,
                                    SoundId* sound) = 0;
    virtual SoundResult CreateStream(const std::string& path, uint32_t mode, const SoundCreateInfo* info,
                                     SoundId* sound) = 0;
    // Stops its voices and frees it.
    virtual SoundResult ReleaseSound(SoundId sound) = 0;

    // Starts a voice from its beginning, once (loop count 0), at full volume, centred, at the
    // sound's own rate. When every channel is busy the voice that started first gives way.
    virtual SoundResult PlaySound(SoundId sound, bool paused, ChannelId* channel) = 0;

    // -1 repeats for ever, 0 plays once, n plays n + 1 times (the sound's mode must allow looping).
    virtual SoundResult SetLoopCount(ChannelId channel, int loopCount) = 0;
    virtual SoundResult SetPosition(ChannelId channel, uint32_t milliseconds) = 0;
    virtual SoundResult GetPosition(ChannelId channel, uint32_t* milliseconds) = 0;
    // Playback rate in samples per second (the sound's own rate plays it unchanged).
    virtual SoundResult SetFrequency(ChannelId channel, float hertz) = 0;
    virtual SoundResult Stop(ChannelId channel) = 0;
    virtual SoundResult SetPaused(ChannelId channel, bool paused) = 0;
    // 0 silent, 1 as recorded.
    virtual SoundResult SetVolume(ChannelId channel, float volume) = 0;
    // Kept with the voice; both backends apply a volume change at their next mix either way.
    virtual SoundResult SetVolumeRamp(ChannelId channel, bool ramp) = 0;
    // A paused voice counts as playing; an ended one answers false with kSoundOk.
    virtual SoundResult IsPlaying(ChannelId channel, bool* playing) = 0;
    // -1 full left, 0 centre, 1 full right.
    virtual SoundResult SetPan(ChannelId channel, float pan) = 0;

    // Bytes of decoded sound held now, and the most held at once.
    virtual SoundResult GetMemoryStats(int64_t* current, int64_t* highest) = 0;
};

enum class SoundBackend {
    kAuto,      // OpenAL Soft when an output device opens, else headless
    kHeadless,
    kOpenAL,
};

std::unique_ptr<ISoundSystem> CreateSoundSystem(SoundBackend backend = SoundBackend::kAuto);

}  // namespace platform::audio
