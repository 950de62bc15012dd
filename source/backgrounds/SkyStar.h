// A star of the night skies (or, on the moon-trail skies, a trail that follows the moon): its cell
// of the 4 x 4 star sheet, screen position, rotation, scale, spin and tint.
#pragma once

#include "engine/core/CL_Vec2.h"

#include <cstdint>

struct SkyStar {
    static constexpr int32_t kTrailCell = 10;
    static constexpr int32_t kWaitingTrailCell = -1;

    // A star of the sky of background id `id`, tinted by the id.
    void Init(int32_t id);
    // A trail next to the moon, heading within 70 degrees of the moon's direction.
    void SpawnTrail(int32_t id, const CL_Vec2<float>& moonPos, float moonAngle);
    // Turns by the spin; a star turning backwards stops at 0.
    void Turn(float seconds);

    int32_t cell = 0;
    float x = 0.0f;
    float y = 0.0f;
    float rotation = 0.0f;
    float scale = 1.0f;
    float spin = 0.0f;
    uint32_t color = 0xFFFFFFFF;
};

// Alpha of a star of `scale`: 255 x scale, at most 255.
uint32_t SkyStarAlpha(float scale);
// One of the four pale tints picked by k (0..3) at alpha a.
uint32_t PaleStarTint(int32_t k, uint32_t alpha);
