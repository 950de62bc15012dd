// The rocket wings (back 10718).
#pragma once

#include "avatar/AvROState.h"
#include "avatar/GenericAvatarRenderObject.h"
#include "source/particles/EmitterHandle.h"

#include <cstdint>
#include <memory>

// Declares a back item that draws two wings from a sheet of its own and tracks six booster
// emitters for each avatar.
class SurfaceAnim;

class BramRocketWingsRenderObject : public GenericAvatarRenderObject {
public:
    // Kept with the avatar's record and reached through GetState, because members of the render
    // object would be shared by every avatar it serves.
    struct BramRocketWingsData : AvROState {
        EmitterHandle m_lowSlotRight;
        EmitterHandle m_lowSlotLeft;
        EmitterHandle m_midSlotRight;
        EmitterHandle m_midSlotLeft;
        EmitterHandle m_thrustSlotRight;
        EmitterHandle m_thrustSlotLeft;
    };

    BramRocketWingsRenderObject();

    void RenderBackBehind(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
    void RenderBehind(float x, float y, uint32_t passColor) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
    void OnEquipped(AvatarRenderData* d) override;

    std::shared_ptr<BramRocketWingsData> GetState(AvatarRenderData* d) const;

    // Stays null when the item info was missing at construction.
    SurfaceAnim* m_pWingSurface = nullptr;

private:
    // Gives a column and row on the wing sheet. The definition spells the type ItemCell, so the
    // two names must stay the same type.
    CL_Vec2<int32_t> WingCell(const AvatarRenderData& d) const;
    void DrawWing(int side, float x, float y, CL_Vec2<int32_t> cell, uint32_t clothes);
};
