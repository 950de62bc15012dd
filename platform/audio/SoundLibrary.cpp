// Opening and decoding sounds for the sound systems.
#include "platform/audio/SoundLibrary.h"

#include <algorithm>

namespace platform::audio {

namespace {

constexpr size_t kDecodeBlockFrames = 4096;

// Decodes the whole sound into `samples`, never more than kMaxDecodedBytes of them. A length the
// decoder knows gives the buffer its size at once; an unknown one (a file cut short) is decoded
// block by block until the sound ends. A file that claims more frames than it holds plays what it
// holds; one that holds none is refused.
SoundResult DecodeWhole(ISoundDecoder& decoder, std::vector<int16_t>* samples)
{
    const SoundFormat& format = decoder.Format();
    if (format.channels < 1)
        return kSoundErrBadFormat;
    const auto channels = static_cast<size_t>(format.channels);
    const int64_t maxFrames = SoundLibrary::kMaxDecodedBytes / static_cast<int64_t>(channels * sizeof(int16_t));
    const bool lengthKnown = format.lengthFrames >= 0;
    if (lengthKnown && format.lengthFrames > maxFrames)
        return kSoundErrTooLarge;
    const auto limit = static_cast<size_t>(lengthKnown ? format.lengthFrames : maxFrames);
    if (lengthKnown)
        samples->resize(limit * channels);
    size_t done = 0;
    while (done < limit) {
        const size_t want = std::min(kDecodeBlockFrames, limit - done);
        if (!lengthKnown)
            samples->resize((done + want) * channels);
        const size_t read = decoder.Read(samples->data() + done * channels, want);
        if (read == 0)
            break;
        done += read;
    }
    if (!lengthKnown && done == limit) {
        int16_t beyond[2];
        if (decoder.Read(beyond, 1) > 0)
            return kSoundErrTooLarge;
    }
    samples->resize(done * channels);
    if (!lengthKnown)
        samples->shrink_to_fit();
    return done == 0 ? kSoundErrBadFormat : kSoundOk;
}

}  // namespace

SoundResult SoundLibrary::Load(const std::string& path, uint32_t mode, const SoundCreateInfo* info,
                               bool asStream, SoundId* sound)
{
    *sound = kNoSoundHandle;
    if (info && info->size != sizeof(SoundCreateInfo))
        return kSoundErrInvalidParam;
    std::unique_ptr<ISoundDecoder> decoder;
    SoundResult result = OpenSoundDecoder(path, info, &decoder);
    if (result != kSoundOk)
        return result;

    LoadedSound loaded;
    loaded.mode = mode;
    loaded.format = decoder->Format();
    if (asStream || IsRenderedMusic(info)) {
        loaded.stream = std::move(decoder);
    } else {
        result = DecodeWhole(*decoder, &loaded.samples);
        if (result != kSoundOk)
            return result;
        loaded.format.lengthFrames = static_cast<int64_t>(loaded.samples.size()) / loaded.format.channels;
        loaded.memoryBytes = static_cast<int64_t>(loaded.samples.size() * sizeof(int16_t));
    }
    m_currentBytes += loaded.memoryBytes;
    m_highestBytes = std::max(m_highestBytes, m_currentBytes);
    *sound = m_sounds.Add(std::move(loaded));
    return kSoundOk;
}

bool SoundLibrary::Remove(SoundId sound)
{
    LoadedSound* loaded = m_sounds.Get(sound);
    if (!loaded)
        return false;
    m_currentBytes -= loaded->memoryBytes;
    return m_sounds.Remove(sound);
}

void SoundLibrary::SetMemoryBytes(LoadedSound& sound, int64_t bytes)
{
    m_currentBytes += bytes - sound.memoryBytes;
    sound.memoryBytes = bytes;
    m_highestBytes = std::max(m_highestBytes, m_currentBytes);
}

}  // namespace platform::audio
