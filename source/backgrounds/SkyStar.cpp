/*
 * Fills in and turns the stars of the night skies. Init gives a star its random place, size and a
 * tint chosen by background id, SpawnTrail turns an entry into a trail beside the moon, and Turn
 * advances the rotation by the frame time. Brightness follows size, since the alpha is derived
 * from the scale.
 */
#include "source/backgrounds/SkyStar.h"

#include "engine/core/EngineColor.h"
#include "engine/util/RandomUtils.h"
#include "source/backgrounds/BackgroundHost.h"

namespace {

// The tints of the star fields of ids 2, 30 and 47 and of the warp stars.
constexpr uint32_t kPaleStarTints[4][3] = {
    {200, 255, 255},
    {200, 255, 200},
    {200, 200, 255},
    {255, 255, 200},
};

// Blue, then green, then red: greenish for id 16, bluish otherwise.
uint32_t MoonSkyTint(int32_t id, uint32_t alpha)
{
    const int32_t blue = id == 16 ? RandomRangeInt(0, 128) : RandomRangeInt(200, 255);
    const int32_t green = id == 16 ? RandomRangeInt(200, 255) : RandomRangeInt(128, 255);
    const int32_t red = RandomRangeInt(0, 128);
    return MakeColor(static_cast<uint32_t>(red), static_cast<uint32_t>(green), static_cast<uint32_t>(blue), alpha);
}

}  // namespace

uint32_t SkyStarAlpha(float scale)
{
    const float a = scale * 255.0f;
    return a >= 255.0f ? 255u : (a <= 0.0f ? 0u : static_cast<uint32_t>(a));
}

uint32_t PaleStarTint(int32_t k, uint32_t alpha)
{
    // The mask keeps the index inside the four rows, so a k of 4 wraps to the first tint.
    const uint32_t* tint = kPaleStarTints[k & 3];
    return MakeColor(tint[0], tint[1], tint[2], alpha);
}

void SkyStar::Init(int32_t id)
{
    const CL_Vec2<float> screen = GetBackgroundHost().GetScreenSize();
    x = RandomRangeFloat(-8.0f, screen.x + 8.0f);
    y = RandomRangeFloat(-8.0f, screen.y + 8.0f);
    rotation = RandomRangeFloat(0.0f, 360.0f);
    // The factor is relative to a screen 1024 wide, where a scale of 0.5 gives alpha 127 and a
    // scale of 1 or more gives 255.
    scale = RandomRangeFloat(0.2f, 2.0f) * screen.x / 1024.0f;
    const uint32_t a = SkyStarAlpha(scale);
    if (id == 2 || id == 30 || id == 47)
        color = PaleStarTint(RandomRangeInt(0, 4), a);
    else if (id == 22)
        color = MakeColor(0, 200, 255, 255);
    else
        color = MoonSkyTint(id, a / 2);
    cell = RandomRangeInt(0, 7);
    spin = RandomRangeFloat(-30.0f, 30.0f);
}

// Leaves spin as it was. At a width of 1024 the scale is at least 3, so the alpha is 255.
void SkyStar::SpawnTrail(int32_t id, const CL_Vec2<float>& moonPos, float moonAngle)
{
    const float screenWidth = GetBackgroundHost().GetScreenSize().x;
    cell = kTrailCell;
    x = moonPos.x + RandomRangeFloat(-20.0f, 20.0f);
    y = moonPos.y + RandomRangeFloat(-5.0f, 5.0f);
    scale = RandomRangeFloat(3.0f, 4.0f) * screenWidth / 1024.0f;
    rotation = RandomRangeFloat(moonAngle - 70.0f, moonAngle + 70.0f);
    color = MoonSkyTint(id, SkyStarAlpha(scale));
}

void SkyStar::Turn(float seconds)
{
    rotation += seconds * spin;
    // One step past the circle wraps: 359 + 3 gives 2. Going backwards, 1 - 3 is clamped to 0.
    if (rotation >= 360.0f)
        rotation -= 360.0f;
    if (rotation < 0.0f)
        rotation = 0.0f;
}
