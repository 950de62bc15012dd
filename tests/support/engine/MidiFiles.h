// A MIDI file and a sound bank (SoundFont 2) small enough to build in a test: the bank has one
// preset (bank 0, program 0) that plays a looping sine tone, the MIDI file one note on channel 0.
#pragma once

#include <string>

namespace testsupport {

// One middle C held for `milliseconds` (at the default 120 beats a minute), then the end of track.
void WriteMidiFile(const std::string& path, int milliseconds);

void WriteSoundFont(const std::string& path);

}  // namespace testsupport
