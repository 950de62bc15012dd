// The note sound files that music-note blocks, written chords and steam note tiles play: an
// instrument's stem, the note number in decimal and ".wav".
#pragma once

#include <cstdint>
#include <string>

namespace notesounds {

inline constexpr const char* kPiano = "audio/notes/piano_";
inline constexpr const char* kBass = "audio/notes/bass_";
inline constexpr const char* kDrum = "audio/notes/drum_";
inline constexpr const char* kSax = "audio/notes/sax_";
inline constexpr const char* kFlute = "audio/notes/flute_";
inline constexpr const char* kSpanishGuitar = "audio/notes/spanish_guitar_";
inline constexpr const char* kViolin = "audio/notes/violin_";
inline constexpr const char* kLyre = "audio/notes/lyre_";
inline constexpr const char* kElectricGuitar = "audio/notes/electric_guitar_";
inline constexpr const char* kMexicanTrumpet = "audio/notes/mexican_trumpet_";
inline constexpr const char* kSpooky = "audio/notes/spooky_";
inline constexpr const char* kFestive = "audio/notes/festive_";

inline std::string MakeNoteFile(const char* stem, int32_t note) { return stem + std::to_string(note) + ".wav"; }

}  // namespace notesounds
