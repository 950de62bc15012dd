// Builds texture file ("HXTXTR") images for tests, from the file layout: magic, 2 unused bytes,
// texture height, texture width, format code, image height, image width (little-endian int32),
// uses-alpha byte, 3 unused bytes, level count, 64 unused bytes; then per level its height, width,
// data size, 12 unused bytes and the data.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace testsupport {

struct TextureLevelImage {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> data;
    // A data size field that differs from data.size(), for damaged files.
    std::optional<int32_t> sizeOverride;
};

struct TextureFileContents {
    int32_t textureWidth = 0;
    int32_t textureHeight = 0;
    int32_t formatCode = 0x1401;
    int32_t imageWidth = 0;
    int32_t imageHeight = 0;
    bool usesAlpha = true;
    std::vector<TextureLevelImage> levels;
    // A level count that differs from levels.size(), for damaged files.
    std::optional<int32_t> levelCountOverride;
};

std::vector<uint8_t> MakeTextureFile(const TextureFileContents& contents);

using PictureColor = std::array<uint8_t, 4>;
// Colour of the picture pixel (x, y), y = 0 at the picture's top.
using PictureFunction = std::function<PictureColor(int32_t x, int32_t y)>;

// One level of width x height pixels of `bytesPerPixel` (4 RGBA or 3 RGB) holding the picture in
// its top-left corner, stored bottom row first as the format wants; filler is zero.
TextureLevelImage MakePictureLevel(int32_t width, int32_t height, int32_t imageWidth, int32_t imageHeight,
                                   int32_t bytesPerPixel, const PictureFunction& picture);

// A one-level raw texture file (code 0x1401) of the picture: RGBA when `usesAlpha`, else RGB.
std::vector<uint8_t> MakePictureTextureFile(int32_t textureWidth, int32_t textureHeight, int32_t imageWidth,
                                            int32_t imageHeight, bool usesAlpha, const PictureFunction& picture);

}  // namespace testsupport
