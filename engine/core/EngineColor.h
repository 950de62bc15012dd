// The engine's 32-bit colour word: alpha in bits 0-7, red in 8-15, green in 16-23, blue in 24-31.
// An alpha of 0 is invisible. Hexadecimal colour constants anywhere in the game are these words.
#pragma once

#include <cstdint>

constexpr uint32_t MakeColor(uint32_t red, uint32_t green, uint32_t blue, uint32_t alpha)
{
    return (alpha & 0xFF) | (red & 0xFF) << 8 | (green & 0xFF) << 16 | (blue & 0xFF) << 24;
}

constexpr uint8_t ColorAlpha(uint32_t color) { return static_cast<uint8_t>(color); }
constexpr uint8_t ColorRed(uint32_t color) { return static_cast<uint8_t>(color >> 8); }
constexpr uint8_t ColorGreen(uint32_t color) { return static_cast<uint8_t>(color >> 16); }
constexpr uint8_t ColorBlue(uint32_t color) { return static_cast<uint8_t>(color >> 24); }

inline constexpr uint32_t kColorWhite = 0xFFFFFFFF;

// One channel scaled by alpha: (channel x alpha) / 255, truncated. The product is formed first so
// that exact results stay exact (51 x 155 / 255 is 31, not 30.999...).
constexpr uint32_t PremultiplyChannel(uint32_t channel, uint32_t alpha) { return (channel * alpha) / 255; }

// Red, green and blue each scaled by alpha; alpha stays. The colour that a premultiplied-alpha draw
// is made with.
constexpr uint32_t PremultiplyColor(uint32_t color)
{
    const uint32_t alpha = ColorAlpha(color);
    return MakeColor(PremultiplyChannel(ColorRed(color), alpha), PremultiplyChannel(ColorGreen(color), alpha),
                     PremultiplyChannel(ColorBlue(color), alpha), alpha);
}
