// Runs burst ops on one particle: the values, the settings, the branches, the recipes and the rows
// that other rows reuse.
#pragma once

#include "source/particles/bursts/BurstOps.h"

namespace burst {

struct BurstContext;

// Applies the ops from `begin` up to `end` in order.
void RunOps(BurstContext& context, const Op* begin, const Op* end);
// The emitter field as a number (flags 0 or 1).
float ReadEmitterField(const BurstContext& context, EField field);
// Writes a number into an emitter field; whole-number fields take the value truncated (saturating),
// flags take value != 0.
void WriteEmitterField(ParticleEmitter& emitter, EField field, float value);

}  // namespace burst
