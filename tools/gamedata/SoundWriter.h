// The game's short sounds: mono 16-bit WAV files at 22,050 Hz, synthesised from a style and the
// file's name (which sets the pitch), written with libsndfile.
#pragma once

#include "tools/gamedata/GameDataTables.h"

#include <cstdint>
#include <string>
#include <vector>

inline constexpr int32_t kSoundSampleRate = 22050;

// The samples of a row's sound.
std::vector<int16_t> SynthesizeSound(const SoundRow& row);
// Writes the samples as a WAV file; false, with a message on stderr, when it cannot.
bool WriteWavFile(const std::string& path, const std::vector<int16_t>& samples);
