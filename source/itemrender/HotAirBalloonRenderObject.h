// The hot-air balloon (feet 10666): the avatar rides in the basket, the envelope above drifts with
// its motion and flickers while it travels, three ropes join them, and a burner flame fades in while
// the avatar rises or falls and fades out after it stops. The drift is the avatar's (m_feetSway,
// driven by its own frame update while it wears the balloon); the flame's fade is kept here.
#pragma once

#include "avatar/GenericAvatarRenderObject.h"
#include "itemrender/kit/FrameCycle.h"

#include "engine/core/CL_Vec2.h"

#include <array>
#include <cstdint>
#include <optional>

class HotAirBalloonRenderObject : public GenericAvatarRenderObject {
public:
    HotAirBalloonRenderObject();

    void Init() override;
    void RenderFeet(float x, float y, int32_t item, float legOffset, uint32_t skin, uint32_t clothes, bool facingLeft,
                    bool copy) override;
    void RenderBehind(float x, float y, uint32_t tint) override;

    // The basket and envelope ends of rope `rope`, in world pixels, for the behind layer's point
    // (x, y) (the rope ends are measured from 24 scaled pixels below it).
    std::array<CL_Vec2<float>, 2> GetRopeEnds(size_t rope, float x, float y) const;

    SurfaceAnim* m_balloonSurface = nullptr;
    std::array<ItemCell, 2> m_envelopeFrames{{{2, 3}, {3, 3}}};
    ItemCell m_basketCell{7, 0};
    ItemCell m_flameCell{7, 2};
    std::array<CL_Vec2<float>, 3> m_ropeTops{{{-16.0f, -46.0f}, {0.0f, -40.0f}, {16.0f, -46.0f}}};
    std::array<CL_Vec2<float>, 3> m_ropeBottoms{{{-10.0f, -4.0f}, {0.0f, -4.0f}, {10.0f, -4.0f}}};

private:
    // The flame's opacity now, 0..1, with its fade started or turned as the vertical motion changes;
    // none once it has faded out.
    std::optional<float> FlameOpacity(AvatarRenderData& d) const;
};
