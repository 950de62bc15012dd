// A picture in memory that the generator draws the game's textures into: RGBA with 8 bits per
// channel and straight (not premultiplied) alpha, rows from the top. Drawing clips at the edges,
// works in whole pixels and blends over what is there, so the same calls give the same bytes on
// every machine.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct Rgba {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 255;

    friend bool operator==(const Rgba&, const Rgba&) = default;
};

// The colour at `t` (0 to 256) of the way from `from` to `to`.
Rgba MixColors(Rgba from, Rgba to, int32_t t);
// The colour with each channel scaled by percent / 100 (held at 255), alpha kept.
Rgba ShadeColor(Rgba color, int32_t percent);
// The colour moved `percent` of the way to white, alpha kept.
Rgba LightenColor(Rgba color, int32_t percent);

class Picture {
public:
    Picture(int32_t width, int32_t height);

    int32_t Width() const { return m_width; }
    int32_t Height() const { return m_height; }
    Rgba At(int32_t x, int32_t y) const { return m_pixels[Index(x, y)]; }
    const std::vector<Rgba>& Pixels() const { return m_pixels; }

    // Replaces a pixel; outside the picture nothing happens.
    void Set(int32_t x, int32_t y, Rgba color);
    // Blends `color` over the pixel with its alpha scaled by coverage / 255.
    void Blend(int32_t x, int32_t y, Rgba color, int32_t coverage = 255);

    void FillRect(int32_t x, int32_t y, int32_t width, int32_t height, Rgba color);
    // A frame `thickness` pixels wide along the inside of the rectangle.
    void OutlineRect(int32_t x, int32_t y, int32_t width, int32_t height, int32_t thickness, Rgba color);
    // A rectangle with corners rounded by `radius`, edges anti-aliased.
    void FillRoundedRect(int32_t x, int32_t y, int32_t width, int32_t height, int32_t radius, Rgba color);
    void FillCircle(int32_t centerX, int32_t centerY, int32_t radius, Rgba color);
    // Top to bottom from `top` to `bottom`, over the whole width.
    void FillVerticalGradient(Rgba top, Rgba bottom);
    // A one-pixel line between two points.
    void DrawLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1, Rgba color);
    // Replaces the rectangle's pixels with the picture's pixels; clipped at both pictures' edges.
    void Paste(const Picture& source, int32_t x, int32_t y);

private:
    size_t Index(int32_t x, int32_t y) const { return static_cast<size_t>(y) * static_cast<size_t>(m_width) + x; }
    bool Inside(int32_t x, int32_t y) const { return x >= 0 && y >= 0 && x < m_width && y < m_height; }
    // How much of the pixel (x, y) a rounded rectangle covers, 0 to 255.
    static int32_t RoundedCoverage(int32_t x, int32_t y, int32_t left, int32_t top, int32_t right, int32_t bottom,
                                   int32_t radius);

    int32_t m_width;
    int32_t m_height;
    std::vector<Rgba> m_pixels;
};
