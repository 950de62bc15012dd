// One opened sound file of the audio manager's cache, keyed by its file name.
#pragma once

#include "engine/audio/AudioManager.h"
#include "platform/audio/SoundTypes.h"

#include <string>
#include <vector>

struct CachedSound {
    // Owned by the record (released when the record goes); none when opening failed.
    platform::audio::SoundId sound = platform::audio::kNoSoundHandle;
    // Compared whole and case-sensitively.
    std::string fileName;
    // The looping flag the file was preloaded with.
    bool looping = false;
    // The last voice started from this sound; not owned.
    SoundChannel lastChannel = kNoSoundChannel;
    // Every voice started from this sound that may still play (those that have ended are let go at
    // the next play, so there are never more than the kit has voices). Releasing the sound stops
    // them all, so the cache keeps the record while any of them plays.
    std::vector<SoundChannel> channels;
};
