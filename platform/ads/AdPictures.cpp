/*
 * Paints each frame in layers over an RGBA buffer: a gradient sky, the sun, the hills, then a
 * framed panel with a badge. A seed hashed from the channel name and the token picks the sky
 * scheme and the panel's bar lengths, while the frame number only moves or resizes shapes, so one
 * content keeps its look as it animates. The layers are opaque and overwrite one another, which
 * makes the drawing order part of the picture. No state is kept between calls.
 */
#include "platform/ads/AdPictures.h"

#include <algorithm>
#include <iterator>

namespace platform::ads {

namespace {

struct Color {
    int32_t r;
    int32_t g;
    int32_t b;
};

// Posters in the colours of a sunny game: sky, grass, sand and sunset schemes.
constexpr Color kSkies[][2] = {
    {{64, 148, 230}, {172, 222, 250}},
    {{250, 140, 70}, {255, 214, 130}},
    {{70, 170, 110}, {190, 236, 160}},
    {{150, 90, 200}, {240, 170, 220}},
};
constexpr Color kPanel{255, 250, 236};
constexpr Color kInk{60, 44, 30};
constexpr Color kSun{255, 226, 90};

// Wrapping unsigned arithmetic spreads a change in one bit over the whole word, so tokens that
// differ by one still lead to very different seeds.
uint32_t MixHash(uint32_t value)
{
    value ^= value >> 16;
    value *= 0x7FEB352Du;
    value ^= value >> 15;
    value *= 0x846CA68Bu;
    value ^= value >> 16;
    return value;
}

uint32_t NameHash(const std::string& name)
{
    uint32_t hash = 2166136261u;
    for (const char c : name) {
        // Going through an unsigned byte keeps the hash of non-ASCII names the same whether char
        // is signed or not.
        hash ^= static_cast<uint8_t>(c);
        hash *= 16777619u;
    }
    return hash;
}

// Blends linearly with truncating division; range must not be zero. Red from 64 to 172 at t 100 of
// 199 gives 64 + 54 = 118.
Color Mix(Color from, Color to, int32_t t, int32_t range)
{
    return {from.r + (to.r - from.r) * t / range, from.g + (to.g - from.g) * t / range,
            from.b + (to.b - from.b) * t / range};
}

// Shapes may reach over the edges, since Set drops pixels outside. Sizes must not be negative, and
// after Take the canvas must not be drawn on, because its buffer has been moved out.
class Canvas {
public:
    Canvas(int32_t width, int32_t height) : m_width(width), m_height(height), m_pixels(width * height * 4u) {}

    void Set(int32_t x, int32_t y, Color c)
    {
        if (x < 0 || y < 0 || x >= m_width || y >= m_height)
            return;
        uint8_t* pixel = &m_pixels[(static_cast<size_t>(y) * m_width + x) * 4];
        pixel[0] = static_cast<uint8_t>(std::clamp(c.r, 0, 255));
        pixel[1] = static_cast<uint8_t>(std::clamp(c.g, 0, 255));
        pixel[2] = static_cast<uint8_t>(std::clamp(c.b, 0, 255));
        pixel[3] = 255;
    }
    void FillRect(int32_t x, int32_t y, int32_t w, int32_t h, Color c)
    {
        for (int32_t row = std::max(y, 0); row < std::min(y + h, m_height); ++row) {
            for (int32_t col = std::max(x, 0); col < std::min(x + w, m_width); ++col)
                Set(col, row, c);
        }
    }
    void FillCircle(int32_t cx, int32_t cy, int32_t radius, Color c)
    {
        for (int32_t y = cy - radius; y <= cy + radius; ++y) {
            for (int32_t x = cx - radius; x <= cx + radius; ++x) {
                if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius)
                    Set(x, y, c);
            }
        }
    }
    std::vector<uint8_t> Take() { return std::move(m_pixels); }
    int32_t Width() const { return m_width; }
    int32_t Height() const { return m_height; }

private:
    int32_t m_width;
    int32_t m_height;
    std::vector<uint8_t> m_pixels;
};

void DrawSky(Canvas& canvas, const Color (&sky)[2])
{
    // The range is height - 1 so that the last row gets exactly the second colour; the floor of 1
    // avoids dividing by zero on a single row.
    for (int32_t y = 0; y < canvas.Height(); ++y)
        canvas.FillRect(0, y, canvas.Width(), 1, Mix(sky[0], sky[1], y, std::max(canvas.Height() - 1, 1)));
}

// Rolling hills along the bottom, their tops a smooth wave that drifts with the frame.
void DrawHills(Canvas& canvas, int32_t frame, Color grass)
{
    const int32_t h = canvas.Height();
    for (int32_t x = 0; x < canvas.Width(); ++x) {
        const int32_t phase = (x * 4 + frame * 3) % 256;
        // A triangle wave from 0 up to 127 and back, repeating every 64 columns without a jump, as
        // phases 255 and 0 both give 0.
        const int32_t wave = phase < 128 ? phase : 255 - phase;
        // For height 200 the hilltops lie between row 150 (wave 0) and row 126 (wave 127).
        const int32_t top = h - h / 4 - wave * h / 1024;
        canvas.FillRect(x, top, 1, h - top, grass);
    }
}

// A framed panel with "lines of text" as ink bars and a badge, as a poster has.
void DrawPanel(Canvas& canvas, uint32_t seed, int32_t frame)
{
    const int32_t w = canvas.Width();
    const int32_t h = canvas.Height();
    const int32_t left = w / 12;
    const int32_t top = h / 6;
    const int32_t panelWidth = w / 2;
    const int32_t panelHeight = h * 3 / 5;
    canvas.FillRect(left - 2, top - 2, panelWidth + 4, panelHeight + 4, kInk);
    canvas.FillRect(left, top, panelWidth, panelHeight, kPanel);
    const int32_t lines = 3;
    for (int32_t i = 0; i < lines; ++i) {
        // Bars take 50 to 89 percent of the panel's width, so with the 10 percent indent they end
        // inside it.
        const int32_t length = panelWidth * (50 + static_cast<int32_t>(MixHash(seed + i) % 40)) / 100;
        const int32_t barHeight = std::max(panelHeight / 10, 2);
        canvas.FillRect(left + panelWidth / 10, top + panelHeight * (2 + 3 * i) / 10, length, barHeight, kInk);
    }
    // The badge pulses with the frame.
    const int32_t pulse = frame % 10 < 5 ? frame % 10 : 10 - frame % 10;
    // At height 200 the radius goes from 25 to 35 and back over ten frames.
    const int32_t radius = std::max(h / 8 + pulse * h / 100, 2);
    canvas.FillCircle(left + panelWidth, top, radius, {230, 60, 60});
    canvas.FillCircle(left + panelWidth, top, std::max(radius / 2, 1), kPanel);
}

}  // namespace

// An aspect of exactly 3 still gets the 320 x 200 poster.
void AdContentSize(float aspect, int32_t* width, int32_t* height)
{
    if (aspect > 3.0f) {
        *width = 512;
        *height = 80;
    } else {
        *width = 320;
        *height = 200;
    }
}

std::vector<uint8_t> DrawAdFrame(const std::string& channelName, int32_t token, int32_t frame, int32_t width,
                                 int32_t height)
{
    Canvas canvas(std::max(width, 0), std::max(height, 0));
    // A size without pixels yields an empty vector.
    if (width <= 0 || height <= 0)
        return canvas.Take();
    const uint32_t seed = MixHash(NameHash(channelName) ^ static_cast<uint32_t>(token));
    const auto& sky = kSkies[seed % std::size(kSkies)];
    DrawSky(canvas, sky);
    // The sun crosses the sky over the content's frames.
    const int32_t sunX = width * 5 / 8 + (frame * 2) % (width * 3 / 8 + 1);
    canvas.FillCircle(sunX, height / 4, std::max(height / 7, 2), kSun);
    DrawHills(canvas, frame, {sky[0].r / 2 + 30, 150, sky[0].b / 3 + 30});
    DrawPanel(canvas, seed, frame);
    return canvas.Take();
}

}  // namespace platform::ads
