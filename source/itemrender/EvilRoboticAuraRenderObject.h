// The evil robotic aura (7104).
#pragma once

#include "itemrender/RoboticAuraRenderObject.h"

#include <cstdint>
#include <vector>

// The robotic aura with its own effect (116) and palette.
class EvilRoboticAuraRenderObject : public RoboticAuraRenderObject {
public:
    EvilRoboticAuraRenderObject();

    const std::vector<uint32_t>& GetAuraColors() const override;
};
