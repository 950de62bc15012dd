// What both sound backends share: the negotiated output settings, the opened sounds, the channel
// table with its handles and voice stealing, and the checks every call makes. A backend supplies
// the output and its voices through the hooks below.
#pragma once

#include "platform/audio/ISoundSystem.h"
#include "platform/audio/SlotTable.h"
#include "platform/audio/SoundLibrary.h"

#include <cstdint>
#include <vector>

namespace platform::audio {

class SoundSystemBase : public ISoundSystem {
public:
    SoundResult GetVersion(uint32_t* version) override;
    SoundResult GetNumDrivers(int* count) override;
    SoundResult GetDriverInfo(int driver, SoundDriverInfo* info) override;
    SoundResult SetDriver(int driver) override;
    SoundResult SetOutput(int outputType) override;
    SoundResult SetSoftwareFormat(int sampleRate, int speakerMode, int rawSpeakers) override;
    SoundResult SetDSPBufferSize(uint32_t bufferLength, int bufferCount) override;
    SoundResult Init(int maxChannels, uint32_t flags) override;
    SoundResult Update() override;
    SoundResult Release() override;

    SoundResult CreateSound(const std::string& path, uint32_t mode, const SoundCreateInfo* info,
                            SoundId* sound) override;
    SoundResult CreateStream(const std::string& path, uint32_t mode, const SoundCreateInfo* info,
                             SoundId* sound) override;
    SoundResult ReleaseSound(SoundId sound) override;
    SoundResult PlaySound(SoundId sound, bool paused, ChannelId* channel) override;

    SoundResult SetLoopCount(ChannelId channel, int loopCount) override;
    SoundResult SetPosition(ChannelId channel, uint32_t milliseconds) override;
    SoundResult GetPosition(ChannelId channel, uint32_t* milliseconds) override;
    SoundResult SetFrequency(ChannelId channel, float hertz) override;
    SoundResult Stop(ChannelId channel) override;
    SoundResult SetPaused(ChannelId channel, bool paused) override;
    SoundResult SetVolume(ChannelId channel, float volume) override;
    SoundResult SetVolumeRamp(ChannelId channel, bool ramp) override;
    SoundResult IsPlaying(ChannelId channel, bool* playing) override;
    SoundResult SetPan(ChannelId channel, float pan) override;
    SoundResult GetMemoryStats(int64_t* current, int64_t* highest) override;

protected:
    // One playing voice as the caller set it up; the backend keeps its own state per voice index.
    struct Channel {
        SoundId sound = kNoSoundHandle;
        int voice = 0;
        // -1 for ever, else how many more times the sound starts again after this pass.
        int loopsLeft = 0;
        float frequency = 0.0f;
        float volume = 1.0f;
        float pan = 0.0f;
        bool paused = false;
        bool volumeRamp = true;
        uint64_t startOrder = 0;
    };

    enum class ChannelSetting { kLoop, kFrequency, kVolume, kPan, kPaused };

    struct OutputFormat {
        int driver = 0;
        int outputType = kSoundOutputAuto;
        int sampleRate = 0;
        int speakerMode = kSpeakerModeStereo;
        uint32_t bufferLength = 0;
        int bufferCount = 0;
        int voices = 0;
    };

    virtual uint32_t ReportedVersion() const { return kSoundKitVersion; }
    virtual std::vector<SoundDriverInfo> Drivers() = 0;
    virtual SoundResult OpenOutput(const OutputFormat& format) = 0;
    virtual void CloseOutput() = 0;
    // After a sound is opened (an output may copy the samples) and before it is freed.
    virtual SoundResult PrepareSound(LoadedSound&) { return kSoundOk; }
    virtual void ForgetSound(LoadedSound&) {}
    virtual SoundResult StartVoice(Channel& channel, LoadedSound& sound) = 0;
    virtual void StopVoice(const Channel& channel, LoadedSound& sound) = 0;
    virtual void ApplySetting(Channel& channel, LoadedSound& sound, ChannelSetting setting) = 0;
    virtual int64_t VoicePosition(const Channel& channel, LoadedSound& sound) = 0;
    virtual SoundResult SeekVoice(Channel& channel, LoadedSound& sound, int64_t frame) = 0;
    // Called once per Update before the voices; the backend's own per-frame work.
    virtual void UpdateOutput() {}
    // Advances one voice; true when it has played to its end (the channel is then freed).
    virtual bool UpdateVoice(Channel& channel, LoadedSound& sound) = 0;
    // Whether the voice has played to its end since the last Update.
    virtual bool VoiceEnded(const Channel& channel, LoadedSound& sound) = 0;

    bool IsReady() const { return m_ready; }
    SoundLibrary& Library() { return m_library; }

private:
    // The live channel and its sound, or the result to answer.
    SoundResult Lookup(ChannelId id, Channel** channel, LoadedSound** sound);
    SoundResult Open(const std::string& path, uint32_t mode, const SoundCreateInfo* info, bool asStream,
                     SoundId* sound);
    SoundResult Set(ChannelId id, ChannelSetting setting, void (*apply)(Channel&, float), float value);
    void FreeChannel(ChannelId id);
    int FreeVoice() const;

    OutputFormat m_format;
    bool m_ready = false;
    bool m_released = false;
    SoundLibrary m_library;
    SlotTable<Channel> m_channels;
    uint64_t m_nextStartOrder = 0;
};

}  // namespace platform::audio
