// A source of decoded samples: a sound file read through libsndfile, or a MIDI file rendered with
// a sound bank. Reads give 16-bit interleaved frames in the decoder's format, never more than two
// channels.
#pragma once

#include "platform/audio/SoundTypes.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace platform::audio {

class ISoundDecoder {
public:
    virtual ~ISoundDecoder() = default;

    virtual const SoundFormat& Format() const = 0;
    // Fills `out` with up to `frames` frames; fewer only at the end of the sound, 0 past it.
    virtual size_t Read(int16_t* out, size_t frames) = 0;
    // Continues reading from that frame (0 starts again); false when it cannot.
    virtual bool SeekFrame(int64_t frame) = 0;
};

// Whether an open with this information renders MIDI music, whose length only rendering it tells.
bool IsRenderedMusic(const SoundCreateInfo* info);

// Opens `path` for decoding: with the MIDI type hint of `info` as music rendered with its sound
// bank, otherwise as a sound file (WAV, OGG, FLAC, MP3 and the other formats libsndfile reads).
SoundResult OpenSoundDecoder(const std::string& path, const SoundCreateInfo* info,
                             std::unique_ptr<ISoundDecoder>* decoder);

}  // namespace platform::audio
