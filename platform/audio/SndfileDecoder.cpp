// Decoding through libsndfile.
#include "platform/audio/SndfileDecoder.h"

#include "platform/system/FileOps.h"

#include <sndfile.h>

#include <algorithm>

namespace platform::audio {

// Wraps a libsndfile handle as a decoder that hands out 16-bit frames of one or two channels. Open
// checks the path and the header, then gives the handle to a new object, which closes it on
// destruction. Read and SeekFrame share the handle's read position, so a seek decides where the
// next Read starts.
SndfileDecoder::SndfileDecoder(SNDFILE* file, int fileChannels, const SoundFormat& format)
    : m_file(file), m_fileChannels(fileChannels), m_format(format)
{
}

SndfileDecoder::~SndfileDecoder()
{
    sf_close(m_file);
}

SoundResult SndfileDecoder::Open(const std::string& path, std::unique_ptr<ISoundDecoder>* decoder)
{
    if (!IsRegularFileAt(path))
        return kSoundErrFileNotFound;
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file)
        return kSoundErrBadFormat;
    // No decoder owns the handle yet, so a refusal has to close it here.
    if (info.channels < 1 || info.samplerate < 1 || info.frames < 0) {
        sf_close(file);
        return kSoundErrBadFormat;
    }
    SoundFormat format;
    format.channels = std::min(info.channels, 2);
    format.sampleRate = info.samplerate;
    // libsndfile answers the largest count where it cannot tell the length (an OGG cut short).
    format.lengthFrames = info.frames == SF_COUNT_MAX ? -1 : info.frames;
    decoder->reset(new SndfileDecoder(file, info.channels, format));
    return kSoundOk;
}

size_t SndfileDecoder::Read(int16_t* out, size_t frames)
{
    if (m_fileChannels <= 2)
        return static_cast<size_t>(std::max<sf_count_t>(0, sf_readf_short(m_file, out, static_cast<sf_count_t>(frames))));

    m_mixBuffer.resize(frames * static_cast<size_t>(m_fileChannels));
    const sf_count_t read = sf_readf_short(m_file, m_mixBuffer.data(), static_cast<sf_count_t>(frames));
    const size_t count = static_cast<size_t>(std::max<sf_count_t>(0, read));
    // Rounded up because an odd channel count gives the left side one more: of 5 channels, 0, 2
    // and 4 are summed and divided by 3, while 1 and 3 are divided by 2. Averaging keeps each side
    // within 16 bits.
    const int perSide = (m_fileChannels + 1) / 2;
    for (size_t f = 0; f < count; ++f) {
        const int16_t* in = &m_mixBuffer[f * static_cast<size_t>(m_fileChannels)];
        int32_t sums[2] = {0, 0};
        for (int c = 0; c < m_fileChannels; ++c)
            sums[c % 2] += in[c];
        out[f * 2] = static_cast<int16_t>(sums[0] / perSide);
        out[f * 2 + 1] = static_cast<int16_t>(sums[1] / (m_fileChannels / 2));
    }
    return count;
}

bool SndfileDecoder::SeekFrame(int64_t frame)
{
    return sf_seek(m_file, frame, SEEK_SET) == frame;
}

}  // namespace platform::audio
