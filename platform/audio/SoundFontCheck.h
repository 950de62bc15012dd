// The structure of a SoundFont 2 bank, checked before FluidSynth reads it. FluidSynth loads a bank
// whose records point past their lists (a zone naming a sample or instrument that does not exist,
// bag indices out of order) and leaks part of what it built for it, so a damaged bank in a game
// folder or a download would cost memory on every attempt; such banks are refused here instead. Other
// RIFF files never reach FluidSynth either: it hands them to libinstpatch to identify, which leaks on
// each file it looks at.
#pragma once

#include <string>

namespace platform::audio {

// True when `path` is a RIFF file of form "sfbk" whose chunks lie inside the file, with the INFO,
// sdta and pdta lists, the nine preset-data chunks in their order and whole records, bag and
// generator indices in order and inside their lists, and every instrument and sample a zone names
// present.
bool IsWellFormedSoundFont(const std::string& path);

}  // namespace platform::audio
