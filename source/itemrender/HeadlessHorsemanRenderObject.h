// The headless horseman's hat (10166): a glowing head floating above the body in place of the
// avatar's own, leaning into the walk, swinging to rest after a stop (longer and wider the faster the
// avatar went), bobbing at rest and trailing four particle effects.
#pragma once

#include "avatar/AvROState.h"
#include "avatar/GenericAvatarRenderObject.h"
#include "itemrender/kit/FrameCycle.h"
#include "source/particles/EmitterHandle.h"

#include "engine/core/CL_Vec2.h"

#include <cstdint>
#include <memory>

class HeadlessHorsemanRenderObject : public GenericAvatarRenderObject {
public:
    // The head's motion and its emitters, per avatar.
    struct HeadRecord : AvROState {
        // 0 at rest (settling), 1 moving.
        int32_t m_mode = 0;
        int32_t m_restMS = 0;
        uint32_t m_lastTick = 0;
        // The strongest sideways speed of the last run, with its sign.
        float m_peakVelocityX = 0.0f;
        CL_Vec2<float> m_headPos;
        float m_headRotation = 0.0f;
        EmitterHandle m_trailSlot;
        EmitterHandle m_glowSlot;
        EmitterHandle m_groundSlot;
    };

    HeadlessHorsemanRenderObject();

    void Update() override;
    void RenderHat(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
    void OnEquipped(AvatarRenderData* d) override
    {
        if (d)
            OnUnequip(d);
    }

    std::shared_ptr<HeadRecord> GetHeadRecord(AvatarRenderData* d) const;
    // The head's offset from the hat point (unscaled pixels) and its tilt in degrees, by its motion.
    void GetHeadPose(const AvatarRenderData& d, const HeadRecord& head, CL_Vec2<float>& offset, float& tilt) const;

    SurfaceAnim* m_headSurface = nullptr;
    SurfaceAnim* m_sleepSurface = nullptr;
    ItemCell m_headCell{0, 15};
    ItemCell m_glowCell{1, 15};
    ItemCell m_sleepCell{12, 1};
};
