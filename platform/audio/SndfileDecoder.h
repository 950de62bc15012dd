// Sound files read through libsndfile. Files with more than two channels are mixed down to stereo
// (even channels to the left, odd ones to the right).
#pragma once

#include "platform/audio/ISoundDecoder.h"

#include <vector>

struct sf_private_tag;

namespace platform::audio {

class SndfileDecoder final : public ISoundDecoder {
public:
    ~SndfileDecoder() override;
    SndfileDecoder(const SndfileDecoder&) = delete;
    SndfileDecoder& operator=(const SndfileDecoder&) = delete;

    // Not found, or not sound data libsndfile knows.
    static SoundResult Open(const std::string& path, std::unique_ptr<ISoundDecoder>* decoder);

    const SoundFormat& Format() const override { return m_format; }
    size_t Read(int16_t* out, size_t frames) override;
    bool SeekFrame(int64_t frame) override;

private:
    SndfileDecoder(sf_private_tag* file, int fileChannels, const SoundFormat& format);

    sf_private_tag* m_file;
    int m_fileChannels;
    SoundFormat m_format;
    std::vector<int16_t> m_mixBuffer;
};

}  // namespace platform::audio
