// Sound files for tests, written with libsndfile: a tone of a given length in any format the sound
// kit decodes, or exact samples for checking what a decoder gives back.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

enum class SoundFileKind { kWav, kOgg, kFlac, kMp3 };

// Writes the interleaved 16-bit samples; throws when the file cannot be written.
void WriteSoundFile(const std::string& path, SoundFileKind kind, int sampleRate, int channels,
                    const std::vector<int16_t>& samples);

// A 441 Hz tone at half volume, the same on every channel.
std::vector<int16_t> ToneSamples(int frames, int channels, int sampleRate);

// Writes a tone that lasts `milliseconds`.
void WriteToneFile(const std::string& path, SoundFileKind kind, int milliseconds, int sampleRate = 22050,
                   int channels = 1);

}  // namespace testsupport
