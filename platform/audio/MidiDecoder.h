// MIDI files rendered to stereo samples by FluidSynth with a sound bank (SoundFont). How long a
// piece lasts is known only once it has been rendered to its end.
#pragma once

#include "platform/audio/ISoundDecoder.h"

struct _fluid_hashtable_t;
struct _fluid_synth_t;
struct _fluid_player_t;

namespace platform::audio {

class MidiDecoder final : public ISoundDecoder {
public:
    static constexpr int kSampleRate = 44100;
    static constexpr double kGain = 0.6;

    ~MidiDecoder() override;
    MidiDecoder(const MidiDecoder&) = delete;
    MidiDecoder& operator=(const MidiDecoder&) = delete;

    // Not found (the MIDI file), no sound bank named, a bank that does not load, or not a MIDI file.
    static SoundResult Open(const std::string& path, const std::string& soundBank,
                            std::unique_ptr<ISoundDecoder>* decoder);

    const SoundFormat& Format() const override { return m_format; }
    size_t Read(int16_t* out, size_t frames) override;
    // Starts the piece again and renders up to the frame (rendered music has no cheaper way).
    bool SeekFrame(int64_t frame) override;

private:
    MidiDecoder() = default;
    bool StartPlayer();
    bool Finished();

    _fluid_hashtable_t* m_settings = nullptr;
    _fluid_synth_t* m_synth = nullptr;
    _fluid_player_t* m_player = nullptr;
    std::string m_path;
    SoundFormat m_format{2, kSampleRate, -1};
};

}  // namespace platform::audio
