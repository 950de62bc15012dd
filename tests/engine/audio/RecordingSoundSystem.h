// A sound system for the audio manager's tests: the headless kit underneath, with every call the
// manager makes written down with its arguments ("PlaySound", "SetVolume 0.25", ...), so tests see
// both the calls and their effect on playback.
#pragma once

#include "platform/audio/HeadlessSoundSystem.h"

#include <string>
#include <vector>

// Holds the kit as a member instead of deriving from it, so two routes lead to playback: calls
// made through the ISoundSystem interface land in the overrides here, while calls made on Kit() go
// straight to the kit. Both routes work on the same kit, so the state a test reads there is the
// state the manager's calls left behind.
class RecordingSoundSystem final : public platform::audio::ISoundSystem {
public:
    // Keeps only the pointer, so the caller's list must be non-null and outlive this object. Since
    // the list lives outside, a test can still read it after the sound system is gone.
    explicit RecordingSoundSystem(std::vector<std::string>* calls) : m_calls(calls) {}

    // Calls made through this reference pass no override and add no line to the list. The
    // reference is good only as long as the recorder lives.
    platform::audio::HeadlessSoundSystem& Kit() { return m_kit; }

    platform::audio::SoundResult GetVersion(uint32_t* version) override;
    platform::audio::SoundResult GetNumDrivers(int* count) override;
    platform::audio::SoundResult GetDriverInfo(int driver, platform::audio::SoundDriverInfo* info) override;
    platform::audio::SoundResult SetDriver(int driver) override;
    platform::audio::SoundResult SetOutput(int outputType) override;
    platform::audio::SoundResult SetSoftwareFormat(int sampleRate, int speakerMode, int rawSpeakers) override;
    platform::audio::SoundResult SetDSPBufferSize(uint32_t bufferLength, int bufferCount) override;
    platform::audio::SoundResult Init(int maxChannels, uint32_t flags) override;
    platform::audio::SoundResult Update() override;
    platform::audio::SoundResult Release() override;
    platform::audio::SoundResult CreateSound(const std::string& path, uint32_t mode,
                                             const platform::audio::SoundCreateInfo* info,
                                             platform::audio::SoundId* sound) override;
    platform::audio::SoundResult CreateStream(const std::string& path, uint32_t mode,
                                              const platform::audio::SoundCreateInfo* info,
                                              platform::audio::SoundId* sound) override;
    platform::audio::SoundResult ReleaseSound(platform::audio::SoundId sound) override;
    // Takes a SoundId and gives back a ChannelId through the pointer: the playback calls below
    // work on that channel, while ReleaseSound works on the sound.
    platform::audio::SoundResult PlaySound(platform::audio::SoundId sound, bool paused,
                                           platform::audio::ChannelId* channel) override;
    platform::audio::SoundResult SetLoopCount(platform::audio::ChannelId channel, int loopCount) override;
    platform::audio::SoundResult SetPosition(platform::audio::ChannelId channel, uint32_t milliseconds) override;
    platform::audio::SoundResult GetPosition(platform::audio::ChannelId channel, uint32_t* milliseconds) override;
    platform::audio::SoundResult SetFrequency(platform::audio::ChannelId channel, float hertz) override;
    platform::audio::SoundResult Stop(platform::audio::ChannelId channel) override;
    platform::audio::SoundResult SetPaused(platform::audio::ChannelId channel, bool paused) override;
    platform::audio::SoundResult SetVolume(platform::audio::ChannelId channel, float volume) override;
    platform::audio::SoundResult SetVolumeRamp(platform::audio::ChannelId channel, bool ramp) override;
    platform::audio::SoundResult IsPlaying(platform::audio::ChannelId channel, bool* playing) override;
    platform::audio::SoundResult SetPan(platform::audio::ChannelId channel, float pan) override;
    platform::audio::SoundResult GetMemoryStats(int64_t* current, int64_t* highest) override;

private:
    // Appends at the end, so the list keeps the order of the calls. Nothing here empties it; a
    // test that wants only later calls clears its own vector.
    void Record(const std::string& call) { m_calls->push_back(call); }

    // Not owned, and not checked for null before use.
    std::vector<std::string>* m_calls;
    // Owned by value: it is built and destroyed together with the recorder.
    platform::audio::HeadlessSoundSystem m_kit;
};
