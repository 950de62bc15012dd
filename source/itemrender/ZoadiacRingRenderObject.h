// The zodiac ring (hand 11158).
#pragma once

#include "avatar/AvROState.h"
#include "avatar/DefaultAvatarRenderObjects.h"
#include "avatar/GenericAvatarRenderObject.h"
#include "source/particles/EmitterHandle.h"

#include "engine/core/CL_Vec2.h"

#include <cstdint>
#include <memory>

class SurfaceAnim;

// The arm, a ring spinning at the hand and two emitters there; a figure drawn for a world tile shows
// a still ring.
class ZoadiacRingRenderObject : public GenericAvatarRenderObject {
public:
    struct state : AvROState {
        EmitterHandle m_handHandleA{-1, 861};
        EmitterHandle m_handHandleB{-1, 863};
        float m_ringAngle = 0.0f;
    };

    ZoadiacRingRenderObject();

    void Init() override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void RenderHandItem(float x, float y, float angle, int32_t item, uint32_t skin, uint32_t clothes, bool facingLeft,
                        uint32_t tint) override;
    void OnUnequip(AvatarRenderData* d) override;
    void OnEquipped(AvatarRenderData* d) override;

    std::shared_ptr<state> GetState(AvatarRenderData* d) const;
    bool IsRingActive() const;
    // Where the front hand is: seven pixels along the front arm from the shoulder.
    CL_Vec2<float> GetHandPoint(const AvatarRenderData& d) const;
    void DrawStillRing(float x, float y);
    void DrawSpinningRing(state& s, uint32_t color);

    SurfaceAnim* m_pRingSurface = nullptr;
};
