// Synthesising and writing the sounds; see SoundWriter.h.
#include "tools/gamedata/SoundWriter.h"

#include "tools/gamedata/NameHash.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace {

struct SoundShape {
    double seconds;
    double startRatio;  // frequency at the start and the end, as multiples of the base pitch
    double endRatio;
    double decay;       // how fast the volume falls, per second
    bool noise;
};

SoundShape ShapeOf(SoundStyle style)
{
    switch (style) {
    case SoundStyle::Click: return {0.03, 4.0, 2.0, 120.0, false};
    case SoundStyle::Tone: return {0.45, 1.0, 1.0, 7.0, false};
    case SoundStyle::RisingChirp: return {0.3, 1.0, 2.5, 6.0, false};
    case SoundStyle::FallingChirp: return {0.35, 2.0, 0.6, 6.0, false};
    case SoundStyle::NoiseBurst: return {0.4, 1.0, 1.0, 9.0, true};
    case SoundStyle::Music: break;  // composed by MusicWriter instead
    }
    return {0.1, 1.0, 1.0, 10.0, false};
}

}  // namespace

std::vector<int16_t> SynthesizeSound(const SoundRow& row)
{
    const SoundShape shape = ShapeOf(row.style);
    const uint32_t hash = HashName(row.name);
    // A base pitch between 220 and 880 Hz, different for each name.
    const double base = 220.0 + static_cast<double>(hash % 661);
    const size_t count = static_cast<size_t>(shape.seconds * kSoundSampleRate);
    std::vector<int16_t> samples(count);
    double phase = 0.0;
    double smoothed = 0.0;
    uint32_t noiseState = hash | 1;
    for (size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kSoundSampleRate;
        const double progress = static_cast<double>(i) / static_cast<double>(count);
        const double frequency = base * (shape.startRatio + (shape.endRatio - shape.startRatio) * progress);
        phase += 2.0 * std::numbers::pi * frequency / kSoundSampleRate;
        double value = 0.0;
        if (shape.noise) {
            noiseState = noiseState * 1664525u + 1013904223u;
            const double white = static_cast<double>(noiseState >> 16) / 32768.0 - 1.0;
            // A one-pole low-pass whose opening follows the name's pitch.
            smoothed += (white - smoothed) * std::min(1.0, frequency / 2000.0);
            value = smoothed;
        } else {
            value = 0.7 * std::sin(phase) + 0.3 * std::sin(2.0 * phase);
        }
        // A 5 ms fade-in avoids a click at the start; the tail dies away exponentially.
        const double attack = std::min(1.0, t / 0.005);
        const double envelope = attack * std::exp(-shape.decay * t) * (1.0 - progress);
        samples[i] = static_cast<int16_t>(std::lround(std::clamp(value * envelope, -1.0, 1.0) * 24000.0));
    }
    return samples;
}

bool WriteWavFile(const std::string& path, const std::vector<int16_t>& samples)
{
    SF_INFO info{};
    info.samplerate = kSoundSampleRate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file) {
        std::fprintf(stderr, "cannot write %s: %s\n", path.c_str(), sf_strerror(nullptr));
        return false;
    }
    const sf_count_t written = sf_write_short(file, samples.data(), static_cast<sf_count_t>(samples.size()));
    const bool closed = sf_close(file) == 0;
    if (written != static_cast<sf_count_t>(samples.size()) || !closed) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}
