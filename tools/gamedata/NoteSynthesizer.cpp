// Synthesising the instruments' notes; see NoteSynthesizer.h.
#include "tools/gamedata/NoteSynthesizer.h"

#include "tools/gamedata/SoundWriter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace {

// C4: the piano's note 1.
constexpr double kMiddleC = 261.63;
constexpr double kNoteLevel = 24000.0;
// Every note ends with a short fade so that cutting it off never clicks.
constexpr double kReleaseSeconds = 0.03;

// A tone as a sum of harmonics under one envelope.
struct TimbreShape {
    NoteTimbre timbre;
    double octave;                    // frequency factor against the piano
    double seconds;
    double attackSeconds;
    double decay;                     // how fast the volume falls, per second
    std::array<double, 6> harmonics;  // levels of the fundamental and the overtones
    double overtoneDecay;             // extra decay per overtone: bright at the strike, mellow after
    double vibratoDepth;              // share of the frequency
    double drive;                     // 0 for a clean tone, else the strength of the soft clipping
};

constexpr TimbreShape kTimbreShapes[] = {
    {NoteTimbre::Piano, 1.0, 0.5, 0.004, 4.0, {1.0, 0.55, 0.3, 0.18, 0.1, 0.05}, 1.5, 0.0, 0.0},
    {NoteTimbre::Bass, 0.25, 0.55, 0.008, 3.0, {1.0, 0.7, 0.4, 0.25, 0.12, 0.06}, 2.0, 0.0, 0.0},
    {NoteTimbre::Sax, 0.5, 0.5, 0.04, 1.0, {1.0, 0.9, 0.7, 0.5, 0.35, 0.25}, 0.0, 0.006, 0.0},
    {NoteTimbre::Lyre, 2.0, 0.5, 0.002, 5.5, {1.0, 0.15, 0.08, 0.0, 0.0, 0.0}, 3.0, 0.0, 0.0},
    {NoteTimbre::ElectricGuitar, 0.5, 0.5, 0.003, 2.5, {1.0, 0.6, 0.45, 0.3, 0.2, 0.15}, 1.0, 0.0, 3.0},
    {NoteTimbre::Spooky, 1.0, 0.6, 0.06, 2.0, {1.0, 0.05, 0.25, 0.0, 0.1, 0.0}, 0.5, 0.012, 0.0},
    {NoteTimbre::Flute, 2.0, 0.5, 0.05, 1.2, {1.0, 0.2, 0.05, 0.02, 0.0, 0.0}, 0.5, 0.004, 0.0},
    {NoteTimbre::SpanishGuitar, 0.5, 0.6, 0.003, 3.5, {1.0, 0.5, 0.35, 0.2, 0.1, 0.05}, 2.0, 0.0, 0.0},
    {NoteTimbre::Violin, 1.0, 0.6, 0.06, 0.8, {1.0, 0.8, 0.6, 0.45, 0.3, 0.2}, 0.3, 0.008, 0.0},
    {NoteTimbre::MexicanTrumpet, 1.0, 0.5, 0.03, 1.5, {1.0, 0.9, 0.8, 0.6, 0.45, 0.3}, 0.2, 0.005, 1.5},
    {NoteTimbre::Festive, 2.0, 0.5, 0.002, 6.0, {1.0, 0.0, 0.4, 0.0, 0.2, 0.0}, 2.5, 0.0, 0.0},
};

// A drum hit: a pitched body falling from one frequency to another, and filtered noise.
struct DrumShape {
    double seconds;
    double toneStart;  // Hz; 0 for a hit of noise alone
    double toneEnd;
    double toneDecay;
    double toneLevel;
    double noiseLevel;
    double noiseDecay;
    bool noiseHighPass;  // cymbals and snares hiss; the rest thud
};

constexpr DrumShape kDrumShapes[] = {
    {0.3, 140.0, 45.0, 12.0, 1.0, 0.1, 60.0, false},     // bass drum
    {0.25, 220.0, 180.0, 20.0, 0.5, 0.8, 18.0, true},    // snare
    {0.08, 0.0, 0.0, 0.0, 0.0, 0.7, 60.0, true},         // closed hi-hat
    {0.35, 110.0, 80.0, 9.0, 0.9, 0.15, 30.0, false},    // low tom
    {0.3, 160.0, 120.0, 10.0, 0.9, 0.15, 30.0, false},   // middle tom
    {0.28, 230.0, 170.0, 11.0, 0.9, 0.15, 30.0, false},  // high tom
    {0.6, 0.0, 0.0, 0.0, 0.0, 0.8, 5.0, true},           // crash
};

const TimbreShape& ShapeOfTimbre(NoteTimbre timbre)
{
    for (const TimbreShape& shape : kTimbreShapes) {
        if (shape.timbre == timbre)
            return shape;
    }
    return kTimbreShapes[0];
}

// Attack from silence and the closing fade, around the exponential decay.
double Envelope(double t, double seconds, double attackSeconds, double decay)
{
    const double attack = std::min(1.0, t / attackSeconds);
    const double release = std::clamp((seconds - t) / kReleaseSeconds, 0.0, 1.0);
    return attack * release * std::exp(-decay * t);
}

int16_t ToSample(double value) { return static_cast<int16_t>(std::lround(std::clamp(value, -1.0, 1.0) * kNoteLevel)); }

std::vector<int16_t> SynthesizeTone(const TimbreShape& shape, double frequency)
{
    const size_t count = static_cast<size_t>(shape.seconds * kSoundSampleRate);
    double level = 0.0;
    for (const double harmonic : shape.harmonics)
        level += harmonic;
    const double clipScale = shape.drive > 0.0 ? std::tanh(shape.drive) : 1.0;
    std::vector<int16_t> samples(count);
    double phase = 0.0;
    for (size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kSoundSampleRate;
        const double vibrato = 1.0 + shape.vibratoDepth * std::sin(2.0 * std::numbers::pi * 5.5 * t);
        phase += 2.0 * std::numbers::pi * frequency * vibrato / kSoundSampleRate;
        // Overtone h fades by the h-th power of one factor.
        const double overtoneFade = std::exp(-shape.overtoneDecay * t);
        double fade = 1.0;
        double value = 0.0;
        for (size_t h = 0; h < shape.harmonics.size(); ++h) {
            const double multiple = static_cast<double>(h + 1);
            // Overtones above the file's highest frequency would fold back as noise.
            if (frequency * multiple >= 0.45 * kSoundSampleRate)
                break;
            value += shape.harmonics[h] * fade * std::sin(multiple * phase);
            fade *= overtoneFade;
        }
        value /= level;
        if (shape.drive > 0.0)
            value = std::tanh(shape.drive * value) / clipScale;
        samples[i] = ToSample(0.9 * value * Envelope(t, shape.seconds, shape.attackSeconds, shape.decay));
    }
    return samples;
}

std::vector<int16_t> SynthesizeDrum(const DrumShape& shape, uint32_t seed)
{
    const size_t count = static_cast<size_t>(shape.seconds * kSoundSampleRate);
    std::vector<int16_t> samples(count);
    double phase = 0.0;
    double lowPassed = 0.0;
    uint32_t noiseState = seed * 2654435761u + 1u;
    for (size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kSoundSampleRate;
        const double progress = static_cast<double>(i) / static_cast<double>(count);
        const double frequency = shape.toneStart + (shape.toneEnd - shape.toneStart) * progress;
        phase += 2.0 * std::numbers::pi * frequency / kSoundSampleRate;
        noiseState = noiseState * 1664525u + 1013904223u;
        const double white = static_cast<double>(noiseState >> 16) / 32768.0 - 1.0;
        lowPassed += (white - lowPassed) * 0.2;
        const double noise = shape.noiseHighPass ? white - lowPassed : lowPassed * 2.0;
        const double value = shape.toneLevel * std::exp(-shape.toneDecay * t) * std::sin(phase) +
                             shape.noiseLevel * std::exp(-shape.noiseDecay * t) * noise;
        samples[i] = ToSample(0.8 * value * Envelope(t, shape.seconds, 0.001, 0.0));
    }
    return samples;
}

double NoteFrequency(const TimbreShape& shape, int32_t note)
{
    return kMiddleC * shape.octave * std::pow(2.0, (note - 1) / 12.0);
}

}  // namespace

std::vector<int16_t> SynthesizeNote(NoteTimbre timbre, int32_t note)
{
    if (timbre == NoteTimbre::Drum) {
        const size_t hit = static_cast<size_t>(std::clamp<int32_t>(note, 0, std::size(kDrumShapes) - 1));
        return SynthesizeDrum(kDrumShapes[hit], static_cast<uint32_t>(hit));
    }
    const TimbreShape& shape = ShapeOfTimbre(timbre);
    return SynthesizeTone(shape, NoteFrequency(shape, note));
}
