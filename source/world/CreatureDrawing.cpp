// The small creature of three segments and a head that walks in place on its tile, sized by its age,
// turned about every ten seconds, overturned when ill, glowing when it says so; the avatar drawing
// draws the same creature elsewhere through DrawCreature.
#include "world/WorldRenderer.h"

#include "engine/core/Alignment.h"
#include "engine/util/MathUtils.h"
#include "engine/util/RandomUtils.h"
#include "world/Tile.h"
#include "world/TileExtraRoles.h"
#include "world/TileSheetManager.h"
#include "world/WorldClock.h"

#include <algorithm>

namespace {

constexpr uint32_t kCreatureGlowColor = 0x00FFFF80;
constexpr uint32_t kCreatureWhite = 0xFFFFFFFF;
constexpr uint8_t kCreatureOverturned = 0x1;
constexpr uint8_t kCreatureGlowing = 0x2;
constexpr uint8_t kCreatureFirstItem = 0x8;
constexpr uint8_t kCreatureSecondItem = 0x10;
constexpr uint8_t kCreatureFacingLeft = 0x20;
constexpr uint32_t kCreatureGrownAge = 86400;
constexpr float kCreatureLifeSeconds = 1728000.0f;
constexpr uint32_t kCreatureWellFed = 259200;
constexpr uint32_t kCreatureHungry = 43200;
constexpr int32_t kCreatureItemSheet = 708;

// The head's frame of a creature of gait 0 by its two counters and its age.
CL_Vec2<int32_t> CreatureHeadFrame(const SilkwormRecord& record, uint32_t age)
{
    // The order of the tests settles conflicts: food at 300000 with water at 1000 gives {1, 2},
    // and age counts only when both counters lie between the limits.
    if (record.m_food >= kCreatureWellFed)
        return {1, 2};
    if (record.m_water >= kCreatureWellFed)
        return {4, 0};
    if (record.m_food < kCreatureHungry)
        return {7, 0};
    if (record.m_water < kCreatureHungry)
        return {0, 2};
    if (age > 1296000)
        return {3, 2};
    return {2, 0};
}

}  // namespace

// Falls in a straight line with age: 1.5 at age 0, 0.25 at 1728000, zero at 2073600 and negative
// beyond, so a caller must clamp it. The small argument, which DrawCreature sets for an ill
// creature, quarters it.
float GetCreaturePace(uint32_t age, bool small, uint8_t kind)
{
    float pace = (small ? 0.25f : 1.0f) * (1.5f - static_cast<float>(age) / kCreatureLifeSeconds * 1.25f);
    // At age 0 this gives 2.25, which DrawCreature cuts to 1.5, so a healthy creature of kind 1
    // keeps top pace until age 691200.
    if (kind == 1)
        pace *= 1.5f;
    return pace;
}

// Grows linearly from 0.2 to 1.0: at age 43200 the size is 0.6.
float GetCreatureSize(uint32_t age)
{
    return age >= kCreatureGrownAge ? 1.0f : static_cast<float>(age) / static_cast<float>(kCreatureGrownAge) * 0.8f + 0.2f;
}

void WorldRenderer::DrawCreatureTile(CL_Vec2<float> centre, uint32_t color, Tile* tile)
{
    if (!tile || !tile->m_extra || tile->m_extra->m_type != kExtraSilkworm)
        return;
    TileExtra& extra = *tile->m_extra;
    if ((extra.m_flags & kCreatureOverturned) == 0) {
        // Each tile turns at its own phase, about every ten seconds.
        const uint32_t phase = (GetWorldTick() + 1500u * tile->m_y + 1000u * tile->m_x) % 20000u;
        // On tile (3, 2) at tick 5000 the phase is 5000 + 3000 + 3000 = 11000, so the creature
        // faces right. An overturned one keeps the side it last faced.
        if (phase > 9999)
            extra.m_flags &= static_cast<uint8_t>(~kCreatureFacingLeft);
        else
            extra.m_flags |= kCreatureFacingLeft;
    }
    CL_Vec2<float> position = color != 0 ? centre + CL_Vec2<float>(-4.0f, 4.0f) : centre;
    DrawCreature(position, color, extra.m_flags, extra.GetTreeAge(), extra.m_silkworm.get(), ExtraKind(extra), 1.0f,
                 -1.0f, false, false);
}

// Colour 0 means the creature's own colours; any other value tints every part. The caller's
// position is changed: it ends 16 lower, and jittered when the glow colour is passed.
void WorldRenderer::DrawCreature(CL_Vec2<float>& position, uint32_t color, uint8_t flags, uint32_t age,
                                 const SilkwormRecord* record, uint8_t kind, float scale, float speed, bool half,
                                 bool extra)
{
    SurfaceAnim* sheet = m_pCreatureSheet;
    if (!sheet || !record)
        return;
    const bool overturned = (flags & kCreatureOverturned) != 0;
    // The mask covers the overturned and glowing bits, so only an upright creature glows. The glow
    // is drawn first, to lie beneath the body, on a copy so that its jitter does not move the
    // body.
    if (color == 0 && (flags & 3) == kCreatureGlowing) {
        CL_Vec2<float> copy = position;
        DrawCreature(copy, kCreatureGlowColor, flags, age, record, kind, scale, speed, false, false);
    }
    position.y += 16.0f;
    const float g = GetCreatureSize(age) * scale;
    uint32_t colorA = color;
    uint32_t colorB = color;
    if (color == kCreatureGlowColor) {
        position.x += RandomRangeFloat(-2.0f, 2.0f);
        position.y += RandomRangeFloat(-2.0f, 2.0f);
    } else if (color == 0) {
        colorA = overturned ? kCreatureWhite : record->m_colour;
        colorB = overturned ? 0xFF64FFFF : kCreatureWhite;
    }
    const bool facingLeft = (flags & kCreatureFacingLeft) != 0;
    const float d = facingLeft ? -1.0f : 1.0f;
    // A negative speed asks for the pace by age, illness and kind; zero or more is taken as given,
    // without the clamp.
    float m = speed >= 0.0f ? speed : std::clamp(GetCreaturePace(age, record->m_illness != 0, kind), 0.0f, 1.5f);
    if (overturned)
        m = 0.0f;
    const float m2 = half ? m * 0.5f : m;
    const float w = half ? 9.0f : 5.0f;
    const uint32_t t = GetWorldTick();
    auto frame = [&](SurfaceAnim* from, int32_t column, int32_t row, float x, float y, uint32_t tint, bool flipY) {
        CL_Vec2<float> frameScale{g, g};
        m_camera.DrawSurfaceFrame(from, column, row, {x, y}, frameScale, kAlignBottomCenter, tint, 0.0f, {}, facingLeft,
                                  flipY, 0);
    };

    float x = position.x;
    float y = position.y;
    for (int32_t i = 0; i < 3; ++i) {
        int32_t f = i & 1;
        // With w at 5 the segments stand at -11, -6 and -1 and the head later at +6, times size
        // and direction. Kind 2 keeps its segments on one x instead.
        x = kind == 2 ? position.x
                      : position.x + (static_cast<float>(i + 1) * w - (3.0f * w + 1.0f)) * d * g;
        uint32_t period = 800;
        uint32_t phase = 200;
        float lift = 0.0f;
        // An overturned or very old creature has m at 0; the test keeps it from dividing by zero
        // and leaves its segments still.
        if (m > 0.0f) {
            period = static_cast<uint32_t>(std::max(static_cast<int32_t>(800.0f / m), 1));
            // Each segment runs a quarter period ahead of the one behind it: at m = 1 the period
            // is 800 and the offsets are 0, 200 and 400, which sends a wave along the body.
            phase = t - static_cast<uint32_t>(static_cast<int32_t>(-200.0f / m) * i);
            const uint32_t step = t + 300u * static_cast<uint32_t>(i);
            // Kind 0 swaps its two frames in step with its pace, the others every 100 ticks
            // whatever the pace.
            if ((kind != 0 && step % 200u < 100u) || (kind == 0 && step % period < period / 2u))
                f = 1 - (i & 1);
            if (kind == 2) {
                lift = std::max(0.0f, 8.0f * static_cast<float>(i) * g);
                x += SinPulse(period, phase) * static_cast<float>(i + 1) * 1.5f * m * d * g;
            } else {
                // The negative half of the wave is cut off, so a segment rests on the ground
                // instead of sinking into it.
                lift = std::max(0.0f, SinPulse(period, phase) * 4.0f * m2 * g);
            }
        }
        if (kind == 1) {
            lift = i > 0 ? lift * 0.5f : 0.0f;
            x += SinPulse(period, phase) * m * g;
            lift += 3.0f * static_cast<float>(i) * g;
        } else if (kind == 3) {
            lift += static_cast<float>(4 - i) * 3.0f * g;
        }
        y = position.y - lift;
        if (overturned) {
            y += 20.0f * g;
            if (i == 0)
                y -= 4.0f * g;
        }
        frame(sheet, f, 0, x, y, colorA, overturned);
        if (i == 1 && half)
            frame(sheet, 4, 3, x, y, colorB, overturned);
        else
            frame(sheet, f, 1, x, y, colorB, overturned);
    }

    const float nod = SinPulse(1000, t + 600u);
    if (kind == 2) {
        x += nod * 2.0f * g * d;
        y = position.y - 24.0f * g;
    } else {
        // y still holds the third segment's height here, so the head rides on its lift.
        x = position.x + (w + 1.0f) * d * g;
        y -= nod * 2.0f * g * m2 + 4.0f * g;
        if (kind == 1) {
            y -= 2.0f * g;
            x += nod * m * g * d;
        }
    }
    CL_Vec2<int32_t> head{3, 0};
    if (overturned) {
        head = {2, 2};
        y -= 3.0f * g;
    } else if (record->m_illness != 0) {
        head = {6, 0};
        y += 2.0f * g;
    } else if (kind == 0) {
        head = CreatureHeadFrame(*record, age);
    }
    frame(sheet, head.x, head.y, x, y, colorA, overturned);
    frame(sheet, head.x, head.y + 1, x, y, colorB, overturned);
    if (extra)
        frame(sheet, 5, 3, x, y, colorB, overturned);
    // The two items appear only on an upright creature, and take colorB so that a tinted pass
    // tints them too.
    if (overturned || !m_pSheets)
        return;
    SurfaceAnim* items = m_pSheets->GetItemSurface(kCreatureItemSheet, false);
    if (!items)
        return;
    if ((flags & kCreatureFirstItem) != 0)
        frame(items, 4, 1, x, y + 2.0f * g, colorB, false);
    if ((flags & kCreatureSecondItem) != 0)
        frame(items, 5, 1, x, y, colorB, false);
}
