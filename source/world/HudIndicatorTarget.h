// What a tutorial arrow points at: a tile of the world, an entity of the GUI or an item of the
// inventory. The arrow asks its target whether it can be shown, where it is (screen pixels, or world
// pixels for tiles) and how far its edge lies in a direction.
#pragma once

#include "engine/core/CL_Vec2.h"

#include <cstdint>
#include <memory>

class Variant;

class HudIndicatorTarget {
public:
    HudIndicatorTarget(bool screenSpace, float arrowScale) : m_bScreenSpace(screenSpace), m_arrowScale(arrowScale) {}
    virtual ~HudIndicatorTarget() = default;
    HudIndicatorTarget(const HudIndicatorTarget&) = delete;
    HudIndicatorTarget& operator=(const HudIndicatorTarget&) = delete;

    virtual bool IsValid() = 0;
    // From the target's position to its edge along `direction`.
    virtual CL_Vec2<float> GetEdgeOffset(const CL_Vec2<float>& direction) = 0;
    virtual void Update() = 0;
    virtual CL_Vec2<float> GetPosition() = 0;

    bool IsScreenSpace() const { return m_bScreenSpace; }
    float GetArrowScale() const { return m_arrowScale; }

private:
    bool m_bScreenSpace;
    float m_arrowScale;
};

// Type 0 a tile index, 1 an entity name, 2 an item id (from the variant); none for other types.
std::unique_ptr<HudIndicatorTarget> CreateHudIndicatorTarget(int32_t type, Variant& value);
