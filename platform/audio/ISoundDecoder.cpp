// The choice of decoder for an opened file.
#include "platform/audio/ISoundDecoder.h"

#include "platform/audio/MidiDecoder.h"
#include "platform/audio/SndfileDecoder.h"

namespace platform::audio {

SoundResult OpenSoundDecoder(const std::string& path, const SoundCreateInfo* info,
                             std::unique_ptr<ISoundDecoder>* decoder)
{
    if (info && info->suggestedType == kSoundTypeMidi)
        return MidiDecoder::Open(path, info->soundBankName, decoder);
    return SndfileDecoder::Open(path, decoder);
}

}  // namespace platform::audio
