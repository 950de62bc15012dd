// A MIDI file and a sound bank (SoundFont 2) small enough to build in a test: the bank has one
// preset (bank 0, program 0) that plays a looping sine tone, the MIDI file one note on channel 0.
#pragma once

#include <cstdint>
#include <string>

namespace testsupport {

// One middle C held for `milliseconds` (at the default 120 beats a minute), then the end of track.
void WriteMidiFile(const std::string& path, int milliseconds);

// The bank's fields that point into its other lists, for writing damaged banks.
struct SoundFontLinks {
    uint16_t instrument = 0;        // of the preset's zone
    uint16_t sampleId = 0;          // of the instrument's zone
    uint16_t terminalPresetBag = 1; // where the list of presets ends
    uint16_t terminalBagGenerator = 1;
};

void WriteSoundFont(const std::string& path, const SoundFontLinks& links = {});

}  // namespace testsupport
