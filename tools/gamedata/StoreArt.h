// Draws and writes the store's, hub's and ads' files of StoreArtTables: flat colours, outlines and
// captions, so a wrong frame or cell shows at a glance in a screenshot.
#pragma once

#include "tools/gamedata/GlyphRasterizer.h"
#include "tools/gamedata/Picture.h"
#include "tools/gamedata/StoreArtTables.h"

#include <filesystem>
#include <string>

// The letters a store picture's captions are drawn with: small and large.
struct StoreArtLettering {
    const GlyphRasterizer* small = nullptr;
    const GlyphRasterizer* large = nullptr;
};

Picture DrawStoreArt(const StoreArtRow& row, const StoreArtLettering& lettering);

// Writes every row's picture and text file into the game folder, the letters rasterised from the bold
// face; false, with a message on stderr, at the first that cannot be written.
bool WriteStoreArt(const std::filesystem::path& folder, const std::string& boldFont);
