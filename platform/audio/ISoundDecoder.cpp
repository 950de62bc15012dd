// The choice of decoder for an opened file.
#include "platform/audio/ISoundDecoder.h"

#include "platform/audio/MidiDecoder.h"
#include "platform/audio/SndfileDecoder.h"

namespace platform::audio {

// Picks the decoder by the caller's type hint alone, not by the file's name or contents. A null
// info counts as no hint and goes to SndfileDecoder, so soundBankName is read only from a non-null
// info.
bool IsRenderedMusic(const SoundCreateInfo* info)
{
    return info && info->suggestedType == kSoundTypeMidi;
}

SoundResult OpenSoundDecoder(const std::string& path, const SoundCreateInfo* info,
                             std::unique_ptr<ISoundDecoder>* decoder)
{
    if (IsRenderedMusic(info))
        return MidiDecoder::Open(path, info->soundBankName, decoder);
    return SndfileDecoder::Open(path, decoder);
}

}  // namespace platform::audio
