// The choice of sound backend.
#include "platform/audio/HeadlessSoundSystem.h"
#include "platform/audio/ISoundSystem.h"
#include "platform/audio/OpenALSoundSystem.h"

namespace platform::audio {

// Builds the backend the caller names. Only kAuto probes, by opening and closing the default
// output device, and falls back to headless when that fails; kOpenAL gives its backend even where
// no device opens.
std::unique_ptr<ISoundSystem> CreateSoundSystem(SoundBackend backend)
{
    switch (backend) {
    case SoundBackend::kHeadless:
        return std::make_unique<HeadlessSoundSystem>();
    case SoundBackend::kOpenAL:
        return std::make_unique<OpenALSoundSystem>();
    case SoundBackend::kAuto:
        break;
    }
    if (OpenALSoundSystem::CanOpenOutput())
        return std::make_unique<OpenALSoundSystem>();
    return std::make_unique<HeadlessSoundSystem>();
}

}  // namespace platform::audio
