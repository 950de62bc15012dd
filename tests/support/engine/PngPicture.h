// A PNG file read back as RGBA rows, and how far two pictures are apart, to compare what was drawn
// or shown with another picture.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

struct PngPicture {
    uint32_t width = 0;
    uint32_t height = 0;
    // Rows of width * 4 bytes, red first, top row first; alpha 255 where the file has none.
    std::vector<uint8_t> rgba;
};

// False when the file cannot be read as a PNG.
bool ReadPng(const std::string& path, PngPicture* out);

struct PixelDifference {
    int largestChannelDifference = 0;
    // Pixels with a channel that differs by more than the tolerance.
    size_t pixelsBeyond = 0;
};

// Compares two pictures of the same size as RGBA rows; with colorOnly alpha is left out (a
// window shows none).
PixelDifference ComparePixels(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int channelTolerance,
                              bool colorOnly);

}  // namespace testsupport
