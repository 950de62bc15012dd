// A copy of a presented frame: RGBA pixels, top row first. Saved as an opaque PNG, which is what a
// person saw on the screen (a window shows no transparency).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform::window {

struct FrameImage {
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint8_t> rgba;

    void Assign(const uint8_t* pixels, uint32_t w, uint32_t h);
    // Writes the colours as an 8-bit RGB PNG; false when the image is empty or the file cannot be
    // written.
    [[nodiscard]] bool SaveOpaquePng(const std::string& path) const;
    // Whether the colours match (alpha is not shown, so it is not compared).
    bool SameColors(const FrameImage& other) const;
};

}  // namespace platform::window
