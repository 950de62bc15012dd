// Encodes a picture as the engine's texture file (".hxtex"): one level of raw 8-bit channels
// (format code 0x1401) in a texture whose sides are the next powers of two, the picture in the
// top-left corner viewed upright, that is in the last rows, since rows are stored bottom first.
#pragma once

#include "tools/gamedata/Picture.h"

#include <cstdint>
#include <vector>

// With `usesAlpha` false the file holds red, green and blue only and draws opaque.
std::vector<uint8_t> EncodeTextureFile(const Picture& picture, bool usesAlpha = true);
