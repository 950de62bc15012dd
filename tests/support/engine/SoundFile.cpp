// Writing sound files for tests with libsndfile.
#include "tests/support/engine/SoundFile.h"

#include <sndfile.h>

#include <cmath>
#include <stdexcept>

namespace testsupport {

namespace {

int FormatOf(SoundFileKind kind)
{
    switch (kind) {
    case SoundFileKind::kWav:
        return SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    case SoundFileKind::kOgg:
        return SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    case SoundFileKind::kFlac:
        return SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
    case SoundFileKind::kMp3:
        return SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;
    }
    return 0;
}

}  // namespace

void WriteSoundFile(const std::string& path, SoundFileKind kind, int sampleRate, int channels,
                    const std::vector<int16_t>& samples)
{
    SF_INFO info{};
    info.samplerate = sampleRate;
    info.channels = channels;
    info.format = FormatOf(kind);
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file)
        throw std::runtime_error("cannot write sound file " + path + ": " + sf_strerror(nullptr));
    const sf_count_t frames = static_cast<sf_count_t>(samples.size()) / channels;
    const sf_count_t written = sf_writef_short(file, samples.data(), frames);
    sf_close(file);
    if (written != frames)
        throw std::runtime_error("short write of sound file " + path);
}

std::vector<int16_t> ToneSamples(int frames, int channels, int sampleRate)
{
    std::vector<int16_t> samples(static_cast<size_t>(frames) * static_cast<size_t>(channels));
    for (int f = 0; f < frames; ++f) {
        const double phase = 2.0 * M_PI * 441.0 * f / sampleRate;
        const auto value = static_cast<int16_t>(16000.0 * std::sin(phase));
        for (int c = 0; c < channels; ++c)
            samples[static_cast<size_t>(f * channels + c)] = value;
    }
    return samples;
}

void WriteToneFile(const std::string& path, SoundFileKind kind, int milliseconds, int sampleRate, int channels)
{
    const int frames = sampleRate * milliseconds / 1000;
    WriteSoundFile(path, kind, sampleRate, channels, ToneSamples(frames, channels, sampleRate));
}

}  // namespace testsupport
