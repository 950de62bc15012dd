// The built-in punch effects by effect id: each row draws one effect of a punch (its sound, arm pose,
// legacy effects and emitters). A row answers false when the punch ends with it (no item particle
// afterwards).
#pragma once

#include <cstdint>

struct PunchContext;

using PunchEffectRow = bool (*)(PunchContext& punch);

// The row of `effect`; null for the ids without a built-in row, which the worn objects draw.
PunchEffectRow FindPunchEffectRow(uint32_t effect);
