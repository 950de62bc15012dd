// The instruments' notes: short mono tones at the sound files' sample rate whose pitch rises a
// semitone per note and whose timbre tells the instruments apart (a struck piano, a deep bass, a
// reedy sax with vibrato, a plucked lyre, a driven electric guitar, a hollow wavering ghost tone),
// and seven drum hits.
#pragma once

#include "tools/gamedata/GameDataTables.h"

#include <cstdint>
#include <vector>

// The samples of one note (note 1 is the instrument's C), or of drum hit `note` (0 bass drum, 1 snare,
// 2 closed hi-hat, 3 to 5 toms from low to high, 6 crash).
std::vector<int16_t> SynthesizeNote(NoteTimbre timbre, int32_t note);
