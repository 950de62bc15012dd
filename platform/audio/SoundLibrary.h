// The sounds a sound system has opened, by handle, with the count of decoded bytes they hold. Both
// backends keep their sounds here; a sound is decoded whole at open unless it is a stream (or music
// whose length only rendering tells, which is always streamed).
#pragma once

#include "platform/audio/ISoundDecoder.h"
#include "platform/audio/SlotTable.h"
#include "platform/audio/SoundTypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform::audio {

struct LoadedSound {
    uint32_t mode = 0;
    SoundFormat format;
    // A whole sound's samples (an output that copies them elsewhere may drop them).
    std::vector<int16_t> samples;
    // A stream's decoder, read while its one voice plays.
    std::unique_ptr<ISoundDecoder> stream;
    // The channel a stream is playing on.
    ChannelId streamChannel = kNoSoundHandle;
    // Where an output keeps its own copy of the samples (an OpenAL buffer name), 0 for none.
    uint32_t outputBuffer = 0;
    int64_t memoryBytes = 0;

    bool IsStream() const { return stream != nullptr; }
    bool Loops() const { return (mode & kSoundModeLoopNormal) != 0; }
};

class SoundLibrary {
public:
    // A whole sound longer than this is refused rather than filling memory.
    static constexpr int64_t kMaxDecodedBytes = int64_t{256} << 20;

    // Decodes or opens the file and adds it; nothing is added on failure.
    SoundResult Load(const std::string& path, uint32_t mode, const SoundCreateInfo* info, bool asStream,
                     SoundId* sound);
    LoadedSound* Get(SoundId sound) { return m_sounds.Get(sound); }
    bool Remove(SoundId sound);
    std::vector<SoundId> Handles() const { return m_sounds.Handles(); }

    int64_t CurrentBytes() const { return m_currentBytes; }
    int64_t HighestBytes() const { return m_highestBytes; }
    // Changes the count of a sound's bytes (an output that dropped or added copies).
    void SetMemoryBytes(LoadedSound& sound, int64_t bytes);

private:
    SlotTable<LoadedSound> m_sounds;
    int64_t m_currentBytes = 0;
    int64_t m_highestBytes = 0;
};

}  // namespace platform::audio
