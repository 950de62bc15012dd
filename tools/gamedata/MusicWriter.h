// The game's music: a short loop composed from the file's name, encoded as Ogg Vorbis with libvorbisenc.
// libsndfile's own Ogg writer takes its stream serial number from the clock, which would make the pack
// differ from build to build; here the serial comes from the name, so the same name gives the same bytes.
#pragma once

#include "tools/gamedata/GameDataTables.h"

#include <cstdint>
#include <string>
#include <vector>

inline constexpr int32_t kMusicSampleRate = 22050;

// Mono samples in [-1, 1] of a loop of a few bars: a pad of chords, a bass line and a melody.
std::vector<float> ComposeMusic(const SoundRow& row);
// Writes the samples as an Ogg Vorbis file with the given stream serial number; false, with a message
// on stderr, when it cannot.
bool WriteOggVorbisFile(const std::string& path, const std::vector<float>& samples, uint32_t serial);
