/*
 * Tints and tiles a haze band across the screen, with its start wrapped so the row has no gap at
 * the left edge.
 */
#include "source/backgrounds/MistRow.h"

#include "engine/core/EngineColor.h"
#include "source/backgrounds/BackgroundHost.h"

#include <cmath>

namespace {

uint32_t MistChannel(float value)
{
    const float v = 255.0f * value;
    return v <= 0.0f ? 0u : (v >= 255.0f ? 255u : static_cast<uint32_t>(v));
}

}  // namespace

uint32_t MistColor(float red, float green, float blue, float alpha)
{
    return MakeColor(MistChannel(red), MistChannel(green), MistChannel(blue), MistChannel(alpha));
}

void DrawMistRow(SurfaceAnim* haze, float x, float y, float scale, uint32_t color, bool mirrored)
{
    IBackgroundHost& host = GetBackgroundHost();
    const float width = host.GetScreenSize().x;
    const float d = width / 512.0f * scale;
    const float step = 512.0f * d;
    // Written as a negated test so that NaN is refused too; a step of 0 would keep the loop below
    // from ending.
    if (!(step > 0.0f) || !std::isfinite(x))
        return;
    // With a step of 1024, x = 1500 becomes 476 and then -548, while -1500 becomes -476 and stays.
    x = std::fmod(x, step);
    if (x > 0.0f)
        x -= step;
    while (x <= width) {
        BackgroundBlit blit;
        blit.surface = haze;
        blit.pos = {x, y};
        blit.scale = {d, d};
        blit.color = color;
        blit.flipX = mirrored;
        host.Blit(blit);
        x += step;
    }
}
