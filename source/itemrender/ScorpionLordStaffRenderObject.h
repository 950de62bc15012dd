// The scorpion lord staff (hand 10018).
#pragma once

#include "avatar/GenericAvatarRenderObject.h"
#include "itemrender/kit/FrameCycle.h"
#include "source/particles/EmitterHandle.h"

#include "engine/core/CL_Vec2.h"

#include <cstdint>
#include <span>

class SurfaceAnim;

// A staff drawn behind the avatar with idle and punch cells, sparkles on the 300 ms tick and dust
// from the back while walking. The frame index is the avatar's m_scorpionLordStaffValue and the
// facing the dust was last started for its m_prevFacingLeft.
class ScorpionLordStaffRenderObject : public GenericAvatarRenderObject {
public:
    ScorpionLordStaffRenderObject();

    void Init() override;
    void Update() override;
    void RenderBehind(float x, float y, uint32_t tint) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;

    // One sparkle (effect 640) at a random point of the avatar, moved by `offset`, rising 60 pixels.
    static void SpawnSparkle(const AvatarRenderData& d, EmitterOwner owner, CL_Vec2<float> offset);

    // The list the last update chose for the avatar it served.
    std::span<const ItemCell> m_currentFrames;
    SurfaceAnim* m_pStaffSurface = nullptr;
};
