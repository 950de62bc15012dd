// Drawing into the generator's pictures; see Picture.h. Everything is integer arithmetic, so the
// pictures are the same bytes whatever the compiler or machine.
#include "tools/gamedata/Picture.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Linear mix in 256 steps, so t = 0 returns `from` and t = 256 returns `to` exactly. Halfway from
// 100 to 200, t = 128 gives (12800 + 25600) / 256 = 150. A t outside 0 to 256 can leave the byte
// range, and the cast would then wrap.
uint8_t MixChannel(uint8_t from, uint8_t to, int32_t t)
{
    return static_cast<uint8_t>((from * (256 - t) + to * t) / 256);
}

}  // namespace

Rgba MixColors(Rgba from, Rgba to, int32_t t)
{
    return {MixChannel(from.r, to.r, t), MixChannel(from.g, to.g, t), MixChannel(from.b, to.b, t),
            MixChannel(from.a, to.a, t)};
}

Rgba ShadeColor(Rgba color, int32_t percent)
{
    // The product is cut to 255 before the cast; without that, 235 at 120 percent would be 282 and
    // wrap to 26. The percentage must not be negative, as there is no lower limit here.
    const auto shade = [percent](uint8_t channel) { return static_cast<uint8_t>(std::min(255, channel * percent / 100)); };
    return {shade(color.r), shade(color.g), shade(color.b), color.a};
}

Rgba LightenColor(Rgba color, int32_t percent)
{
    // White takes the colour's own alpha so that mixing leaves alpha as it was. At 30 percent t is
    // 76, which lifts a channel of 70 to 124.
    return MixColors(color, {255, 255, 255, color.a}, std::clamp(percent, 0, 100) * 256 / 100);
}

// A new picture is wholly transparent, which lets masks and layers start empty. Both sides are
// widened before the multiplication, so the pixel count isn't computed in 32 bits.
Picture::Picture(int32_t width, int32_t height)
    : m_width(width), m_height(height), m_pixels(static_cast<size_t>(width) * static_cast<size_t>(height), Rgba{0, 0, 0, 0})
{
}

void Picture::Set(int32_t x, int32_t y, Rgba color)
{
    // The colour is stored as it is, alpha included, so a transparent colour erases what was
    // there.
    if (Inside(x, y))
        m_pixels[Index(x, y)] = color;
}

void Picture::Blend(int32_t x, int32_t y, Rgba color, int32_t coverage)
{
    if (!Inside(x, y) || coverage <= 0)
        return;
    Rgba& pixel = m_pixels[Index(x, y)];
    if (color.a == 255 && coverage >= 255) {
        // Opaque over anything gives the colour itself; most pixels of a picture take this path.
        pixel = color;
        return;
    }
    // The colour's alpha and the coverage multiply: alpha 128 at coverage 128 gives 64. Over an
    // opaque pixel the result stays at 255, over an empty one it is 64.
    const int32_t alpha = color.a * std::min(coverage, 255) / 255;
    const int32_t outAlpha = alpha + pixel.a * (255 - alpha) / 255;
    // Both sides are fully transparent here, and going on would divide by zero below.
    if (outAlpha == 0)
        return;
    // Straight alpha: the colours are weighted by how much each side contributes.
    const auto channel = [&](uint8_t src, uint8_t dst) {
        return static_cast<uint8_t>((src * alpha + dst * pixel.a * (255 - alpha) / 255) / outAlpha);
    };
    // All four values are worked out from the old pixel before it is overwritten, since `channel`
    // still reads its alpha.
    pixel = {channel(color.r, pixel.r), channel(color.g, pixel.g), channel(color.b, pixel.b),
             static_cast<uint8_t>(outAlpha)};
}

void Picture::FillRect(int32_t x, int32_t y, int32_t width, int32_t height, Rgba color)
{
    // The loops are cut to the picture first, so a large rectangle costs no more than its visible
    // part. A zero or negative size draws nothing.
    for (int32_t row = std::max(y, 0); row < std::min(y + height, m_height); ++row) {
        for (int32_t column = std::max(x, 0); column < std::min(x + width, m_width); ++column)
            Blend(column, row, color);
    }
}

void Picture::OutlineRect(int32_t x, int32_t y, int32_t width, int32_t height, int32_t thickness, Rgba color)
{
    FillRect(x, y, width, thickness, color);
    FillRect(x, y + height - thickness, width, thickness, color);
    // The sides leave out the rows that the top and bottom bars have covered, so a translucent
    // colour isn't blended twice in the corners. This needs a height of at least twice the
    // thickness.
    FillRect(x, y + thickness, thickness, height - 2 * thickness, color);
    FillRect(x + width - thickness, y + thickness, thickness, height - 2 * thickness, color);
}

int32_t Picture::RoundedCoverage(int32_t x, int32_t y, int32_t left, int32_t top, int32_t right, int32_t bottom,
                                 int32_t radius)
{
    // A pixel wholly inside the rectangle and outside the corners' squares is covered: every sample
    // below would count.
    const bool insideRect = x >= left && x < right && y >= top && y < bottom;
    const bool besideCorners = (x >= left + radius && x < right - radius) || (y >= top + radius && y < bottom - radius);
    if (insideRect && besideCorners)
        return 255;
    // Sixteen sample points inside the pixel, in 1/16 pixels: each counts when it lies in the
    // rectangle and, near a corner, within the corner's circle.
    const int32_t limit = radius * 16 * radius * 16;
    int32_t inside = 0;
    for (int32_t sy = 0; sy < 4; ++sy) {
        for (int32_t sx = 0; sx < 4; ++sx) {
            // The samples lie at 2, 6, 10 and 14 sixteenths, symmetric about the pixel's middle,
            // so opposite corners come out as mirror images.
            const int32_t px = x * 16 + 2 + 4 * sx;
            const int32_t py = y * 16 + 2 + 4 * sy;
            if (px < left * 16 || px >= right * 16 || py < top * 16 || py >= bottom * 16)
                continue;
            // The distance is taken to the nearest point of the rectangle shrunk by the radius, so
            // it is zero along straight edges and runs to the circle's centre in a corner. The
            // clamp needs the radius to be at most half of each side.
            const int32_t dx = px - std::clamp(px, (left + radius) * 16, (right - radius) * 16);
            const int32_t dy = py - std::clamp(py, (top + radius) * 16, (bottom - radius) * 16);
            if (dx * dx + dy * dy <= limit)
                ++inside;
        }
    }
    // With a radius of 4, the pixel one in from the corner both ways has 15 samples inside and
    // gets 239, while the corner pixel itself has none and gets 0.
    return inside * 255 / 16;
}

void Picture::FillRoundedRect(int32_t x, int32_t y, int32_t width, int32_t height, int32_t radius, Rgba color)
{
    // Keeps the limits in RoundedCoverage in order; a radius too large for the shape becomes half
    // its shorter side. Width and height must not be negative.
    radius = std::clamp(radius, 0, std::min(width, height) / 2);
    for (int32_t row = y; row < y + height; ++row) {
        for (int32_t column = x; column < x + width; ++column)
            Blend(column, row, color, RoundedCoverage(column, row, x, y, x + width, y + height, radius));
    }
}

void Picture::FillCircle(int32_t centerX, int32_t centerY, int32_t radius, Rgba color)
{
    // The centre is the point where four pixels meet, so the circle is always an even number of
    // pixels across.
    FillRoundedRect(centerX - radius, centerY - radius, 2 * radius, 2 * radius, radius, color);
}

void Picture::FillVerticalGradient(Rgba top, Rgba bottom)
{
    for (int32_t row = 0; row < m_height; ++row) {
        // Dividing by height - 1 makes the last row reach `bottom` exactly: five rows get 0, 64,
        // 128, 192 and 256. A single row would divide by zero, so it takes `top`.
        const int32_t t = m_height > 1 ? row * 256 / (m_height - 1) : 0;
        FillRect(0, row, m_width, 1, MixColors(top, bottom, std::min(t, 256)));
    }
}

void Picture::DrawLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1, Rgba color)
{
    const int32_t dx = std::abs(x1 - x0);
    const int32_t dy = -std::abs(y1 - y0);
    const int32_t stepX = x0 < x1 ? 1 : -1;
    const int32_t stepY = y0 < y1 ? 1 : -1;
    // Bresenham's method: `dy` is kept negative, and the error tells which axis is behind. From
    // (0,0) to (3,1) it starts at 2 and visits (0,0), (1,0), (2,1) and (3,1).
    int32_t error = dx + dy;
    while (true) {
        Blend(x0, y0, color);
        if (x0 == x1 && y0 == y1)
            return;
        // Taken once for both tests, because the first step changes `error`; both steps together
        // make a diagonal move.
        const int32_t doubled = 2 * error;
        if (doubled >= dy) {
            error += dy;
            x0 += stepX;
        }
        if (doubled <= dx) {
            error += dx;
            y0 += stepY;
        }
    }
}

void Picture::Paste(const Picture& source, int32_t x, int32_t y)
{
    // At does no bounds check, so the loops keep to the source's size, and Set drops what falls
    // outside this picture. Transparent source pixels replace as well.
    for (int32_t row = 0; row < source.Height(); ++row) {
        for (int32_t column = 0; column < source.Width(); ++column)
            Set(x + column, y + row, source.At(column, row));
    }
}
