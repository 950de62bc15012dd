// Opening and decoding sounds for the sound systems.
#include "platform/audio/SoundLibrary.h"

#include <algorithm>

namespace platform::audio {

namespace {

constexpr size_t kDecodeBlockFrames = 4096;

SoundResult DecodeWhole(ISoundDecoder& decoder, std::vector<int16_t>* samples)
{
    const SoundFormat& format = decoder.Format();
    const int64_t bytes = format.lengthFrames * format.channels * int64_t{sizeof(int16_t)};
    if (bytes > SoundLibrary::kMaxDecodedBytes)
        return kSoundErrTooLarge;
    samples->resize(static_cast<size_t>(format.lengthFrames) * static_cast<size_t>(format.channels));
    size_t done = 0;
    const size_t total = static_cast<size_t>(format.lengthFrames);
    while (done < total) {
        const size_t want = std::min(kDecodeBlockFrames, total - done);
        const size_t read = decoder.Read(samples->data() + done * static_cast<size_t>(format.channels), want);
        if (read == 0)
            break;
        done += read;
    }
    // A file that claims more frames than it holds plays what it holds.
    samples->resize(done * static_cast<size_t>(format.channels));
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
    if (asStream || loaded.format.lengthFrames < 0) {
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
