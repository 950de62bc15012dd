// The side pair: sparks that ride on the emitter beside it, an even particle on one side and an odd
// one mirrored on the other, thrown by ranges that the emitter's direction picks as a mode.
#pragma once

#include <cstdint>

namespace burst {

struct BurstContext;

struct SidePairMode {
    float offsetX, offsetY;
    float vx0, vx1, vy0, vy1;
    float ax0, ax1;
    float ay0, ay1;  // a draw between them when ayDrawn, else ay0
    bool ayDrawn;
    float life;
    int32_t cell0, cell1;  // the cell column is ri(cell0, cell1) on row cellRow; no cell when cellRow < 0
    int32_t cellRow;
};

// Modes 0 ... count - 2 by the direction truncated; every other direction takes the last mode.
// With scaleByEmitter the offset, the velocity (before it is normalised) and the acceleration are
// multiplied by the emitter's scale.
void ApplySidePair(BurstContext& context, const SidePairMode* modes, int32_t count, bool scaleByEmitter);

}  // namespace burst
