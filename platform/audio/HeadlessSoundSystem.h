// The sound kit without an output: every sound is opened and decoded as for real and every voice
// keeps its state, but nothing is heard. Positions advance on Update by the time the system clock
// (platform::GetSystemServices) moved since the last Update, scaled by the voice's frequency, so
// tests drive playback with the headless clock. Music of unknown length is rendered (and dropped)
// as it plays, so it ends when the piece does.
//
// For tests of the code above the kit, the reported version, the number of output drivers and the
// results of the next output opens can be set.
#pragma once

#include "platform/audio/SoundSystemBase.h"

#include <cstdint>
#include <deque>
#include <vector>

namespace platform::audio {

class HeadlessSoundSystem final : public SoundSystemBase {
public:
    HeadlessSoundSystem() = default;
    ~HeadlessSoundSystem() override { Release(); }
    HeadlessSoundSystem(const HeadlessSoundSystem&) = delete;
    HeadlessSoundSystem& operator=(const HeadlessSoundSystem&) = delete;

    void SetReportedVersion(uint32_t version) { m_version = version; }
    void SetDriverCount(int count) { m_driverCount = count; }
    // The next Init calls answer these results in turn (kSoundOk opens the output).
    void QueueInitResult(SoundResult result) { m_initResults.push_back(result); }

    // How the output was last asked to open: every attempt, and the format of the last one.
    int InitAttempts() const { return m_initAttempts; }
    int OpenedSampleRate() const { return m_opened.sampleRate; }
    int OpenedSpeakerMode() const { return m_opened.speakerMode; }
    int OpenedOutputType() const { return m_opened.outputType; }
    int OpenedVoices() const { return m_opened.voices; }

protected:
    uint32_t ReportedVersion() const override { return m_version; }
    std::vector<SoundDriverInfo> Drivers() override;
    SoundResult OpenOutput(const OutputFormat& format) override;
    void CloseOutput() override {}
    SoundResult StartVoice(Channel& channel, LoadedSound& sound) override;
    void StopVoice(const Channel&, LoadedSound&) override {}
    void ApplySetting(Channel&, LoadedSound&, ChannelSetting) override {}
    int64_t VoicePosition(const Channel& channel, LoadedSound& sound) override;
    SoundResult SeekVoice(Channel& channel, LoadedSound& sound, int64_t frame) override;
    void UpdateOutput() override;
    bool UpdateVoice(Channel& channel, LoadedSound& sound) override;
    bool VoiceEnded(const Channel&, LoadedSound&) override { return false; }

private:
    // Renders the frames of music that the voice passed; true when the piece ended for good.
    bool RenderPassedFrames(Channel& channel, LoadedSound& sound, int64_t frames);

    uint32_t m_version = kSoundKitVersion;
    int m_driverCount = 1;
    std::deque<SoundResult> m_initResults;
    int m_initAttempts = 0;
    OutputFormat m_opened;
    std::vector<double> m_positions;
    uint32_t m_lastTick = 0;
    uint32_t m_elapsedMs = 0;
    std::vector<int16_t> m_scratch;
};

}  // namespace platform::audio
