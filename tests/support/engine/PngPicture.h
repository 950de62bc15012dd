// A PNG file read back as RGBA rows, to compare what was drawn or shown with another picture
// (PictureDifference.h).
#pragma once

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

}  // namespace testsupport
