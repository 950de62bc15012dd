// The picture the kit draws into: RGBA8 pixels, row 0 at the top of the screen, with an 8-bit
// stencil value per pixel beside them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform::render {

struct Pixel {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    bool operator==(const Pixel&) const = default;
};

// A half-open rectangle of pixels: x0 <= x < x1, y0 <= y < y1.
struct PixelRect {
    int32_t x0 = 0;
    int32_t y0 = 0;
    int32_t x1 = 0;
    int32_t y1 = 0;

    bool Empty() const { return x0 >= x1 || y0 >= y1; }
    PixelRect Intersect(const PixelRect& other) const;
};

class Framebuffer {
public:
    // Resizes and clears to transparent black with stencil 0.
    void Resize(uint32_t width, uint32_t height);

    uint32_t GetWidth() const { return m_width; }
    uint32_t GetHeight() const { return m_height; }
    PixelRect Bounds() const { return {0, 0, static_cast<int32_t>(m_width), static_cast<int32_t>(m_height)}; }

    // The pixel at (x, y); transparent black outside the picture.
    Pixel GetPixel(int32_t x, int32_t y) const;
    uint8_t GetStencil(int32_t x, int32_t y) const;

    // Rows of width * 4 bytes, red first, top row first.
    const std::vector<uint8_t>& GetRgba() const { return m_rgba; }
    uint8_t* PixelAt(int32_t x, int32_t y) { return m_rgba.data() + (size_t(y) * m_width + x) * 4; }
    const uint8_t* PixelAt(int32_t x, int32_t y) const { return m_rgba.data() + (size_t(y) * m_width + x) * 4; }
    uint8_t* StencilAt(int32_t x, int32_t y) { return m_stencil.data() + size_t(y) * m_width + x; }
    const uint8_t* StencilAt(int32_t x, int32_t y) const { return m_stencil.data() + size_t(y) * m_width + x; }

    void ClearColor(const PixelRect& rect, Pixel color);
    void ClearStencil(const PixelRect& rect, uint8_t value);

    // Writes the picture as an 8-bit RGBA PNG file; false (with a log line) when it cannot.
    [[nodiscard]] bool SavePng(const std::string& path) const;

private:
    uint32_t m_width = 0;
    uint32_t m_height = 0;
    std::vector<uint8_t> m_rgba;
    std::vector<uint8_t> m_stencil;
};

}  // namespace platform::render
