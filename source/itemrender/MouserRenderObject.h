// The mouse (hand 10994).
#pragma once

#include "avatar/AvROState.h"
#include "avatar/GenericAvatarRenderObject.h"

#include <cstdint>
#include <memory>
#include <vector>

class SurfaceAnim;

// A hand item that also has a pet. The two use separate sheets and frame lists, and the only state
// kept per avatar is the fade of the punch.
class MouserRenderObject : public GenericAvatarRenderObject {
public:
    // The punch glow's fade: the tick its step began (-1: no fade) and the step.
    struct MouserRenderData : AvROState {
        int64_t m_fadeStartMS = -1;
        int32_t m_fadeIndex = 0;
    };

    MouserRenderObject();

    void Init() override;
    void RenderPet() override;
    void RenderHandItem(float x, float y, float angle, int32_t item, uint32_t skin, uint32_t clothes, bool facingLeft,
                        uint32_t tint) override;
    bool HasPet() override { return true; }

    std::shared_ptr<MouserRenderData> GetState(AvatarRenderData* d) const;

    // Holds repeated cells: the repeats set how long each pose lasts, as the period is the same
    // throughout.
    std::vector<CL_Vec2<int32_t>> m_idleFrames;
    std::vector<CL_Vec2<int32_t>> m_walkFrames;
    std::vector<CL_Vec2<int32_t>> m_riseFrames;
    std::vector<CL_Vec2<int32_t>> m_fallFrames;
    std::vector<CL_Vec2<int32_t>> m_punchFrames;
    // While null, RenderPet draws nothing; the hand item does not use it.
    SurfaceAnim* m_pPetSurface = nullptr;
};
