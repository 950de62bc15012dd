// The sound kit over OpenAL Soft. Each channel is one OpenAL source: a whole sound plays from one
// buffer; a stream (and all MIDI music) is decoded on Update into a short queue of buffers per
// voice. Frequency becomes the source's pitch against the sound's own rate, pan the source's place
// on a half circle in front of the listener (stereo sounds are spatialised for it where the library
// can), volume its gain. Without a sound card, OpenAL Soft's null output (ALSOFT_DRIVERS=null) runs
// exactly this code.
#pragma once

#include "platform/audio/SoundSystemBase.h"

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

struct ALCdevice_struct;
struct ALCcontext_struct;

namespace platform::audio {

class OpenALSoundSystem final : public SoundSystemBase {
public:
    static constexpr size_t kStreamBufferCount = 4;
    static constexpr size_t kStreamBufferFrames = 4096;

    OpenALSoundSystem() = default;
    ~OpenALSoundSystem() override;
    OpenALSoundSystem(const OpenALSoundSystem&) = delete;
    OpenALSoundSystem& operator=(const OpenALSoundSystem&) = delete;

    // Whether OpenAL Soft can open its default output at all.
    static bool CanOpenOutput();

protected:
    std::vector<SoundDriverInfo> Drivers() override;
    SoundResult OpenOutput(const OutputFormat& format) override;
    void CloseOutput() override;
    SoundResult PrepareSound(LoadedSound& sound) override;
    void ForgetSound(LoadedSound& sound) override;
    SoundResult StartVoice(Channel& channel, LoadedSound& sound) override;
    void StopVoice(const Channel& channel, LoadedSound& sound) override;
    void ApplySetting(Channel& channel, LoadedSound& sound, ChannelSetting setting) override;
    int64_t VoicePosition(const Channel& channel, LoadedSound& sound) override;
    SoundResult SeekVoice(Channel& channel, LoadedSound& sound, int64_t frame) override;
    bool UpdateVoice(Channel& channel, LoadedSound& sound) override;
    bool VoiceEnded(const Channel& channel, LoadedSound& sound) override;

private:
    struct QueuedBuffer {
        uint32_t buffer = 0;
        int64_t firstFrame = 0;
        int64_t frames = 0;
    };

    struct Voice {
        uint32_t source = 0;
        // Whole sounds: the sample offset at the last Update, to count passes of a looping voice.
        int64_t lastOffset = 0;
        // Streams: buffers in play order, buffers free to fill, where the decoder stands.
        std::deque<QueuedBuffer> queued;
        std::vector<uint32_t> idle;
        int64_t decodeFrame = 0;
        bool decodeDone = false;
    };

    void MakeCurrent();
    bool OpenDevice(int driver);
    Voice& VoiceOf(const Channel& channel) { return m_voices[static_cast<size_t>(channel.voice)]; }
    int SourceState(const Voice& voice);
    // Unqueues what has played and queues newly decoded buffers; passes of a looping stream start
    // the decoder again.
    void RefillStream(Channel& channel, LoadedSound& sound, Voice& voice);
    void ClearQueue(Voice& voice);

    std::vector<std::string> m_driverNames;
    bool m_driversListed = false;
    ALCdevice_struct* m_device = nullptr;
    int m_deviceDriver = -1;
    ALCcontext_struct* m_context = nullptr;
    bool m_spatialize = false;
    std::vector<Voice> m_voices;
    std::vector<int16_t> m_decodeBuffer;
};

}  // namespace platform::audio
