// The black roller skates (feet 11382).
#pragma once

#include "itemrender/RadicalRollerRidersRenderObject.h"
#include "itemrender/kit/FrameCycle.h"

#include <cstdint>
#include <vector>

// The roller skates with another set of wheel glow cells.
class BlackRadicalRollersRenderObject : public RadicalRollerRidersRenderObject {
public:
    explicit BlackRadicalRollersRenderObject(int32_t itemId);

    std::vector<ItemCell> GetWheelGlowCells() const override;
};
