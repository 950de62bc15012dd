// One tutorial arrow: it stands just outside its target's edge on the side its angle names, turned
// by that angle, and bobs towards the target twice every three seconds.
#pragma once

#include "engine/core/CL_Vec2.h"
#include "world/HudIndicatorTarget.h"

#include <cstdint>
#include <memory>

class SurfaceAnim;

class HudIndicatorObject {
public:
    static constexpr int32_t kBobPeriodMs = 500;
    static constexpr int32_t kBobDistance = 16;

    // Angle 0 stands below the target, 90 left of it, 180 above, 270 right (and mirrored).
    HudIndicatorObject(std::unique_ptr<HudIndicatorTarget> target, SurfaceAnim* surface, int32_t angle);
    virtual ~HudIndicatorObject() = default;

    void Update();
    // Nothing without a target or while it is not valid.
    void Draw();

    // The centre of the arrow at game tick `tick`: screen pixels, or world pixels for a tile.
    CL_Vec2<float> GetArrowCenter(uint32_t tick);
    HudIndicatorTarget* GetTarget() const { return m_pTarget.get(); }
    int32_t GetAngle() const { return m_angle; }
    bool IsFlippedHorizontally() const { return m_bFlipX; }
    CL_Vec2<float> GetDirection() const { return m_direction; }

private:
    std::unique_ptr<HudIndicatorTarget> m_pTarget;
    SurfaceAnim* m_pSurface;
    int32_t m_angle;
    CL_Vec2<float> m_direction;
    bool m_bFlipX;
};
