// Writes the whole game folder: every file of the manifest (fonts, pictures, sounds, shader
// files). The same fonts give the same bytes on every run.
#pragma once

#include <filesystem>
#include <string>

// The TrueType files the fonts and labels are rasterised from.
struct GameDataFonts {
    std::string regular;
    std::string bold;
};

// False, with a message on stderr, at the first file that cannot be made or written. `labelled`
// writes the developer's look of the pictures: numbered cells and pictures showing their file's name.
bool WriteGameData(const std::filesystem::path& folder, const GameDataFonts& fonts, bool labelled = false);
