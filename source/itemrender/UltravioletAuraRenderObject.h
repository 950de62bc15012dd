// The ultraviolet aura (back 11050).
#pragma once

#include "avatar/AvROState.h"
#include "avatar/GenericAvatarRenderObject.h"
#include "itemrender/kit/FrameCycle.h"
#include "source/particles/EmitterHandle.h"

#include "engine/core/CL_Vec2.h"

#include <cstdint>
#include <memory>

class SurfaceAnim;

// Four emitters on the avatar and the pulse clock the renderer's echo drawing of this item reads
// (m_ultravioletAuraValue). The ring and glyph are drawn only for a figure on a world tile, where no
// emitters run.
class UltravioletAuraRenderObject : public GenericAvatarRenderObject {
public:
    struct State : AvROState {
        // Runs while the body shows and the avatar is awake; its clock drives the pulse.
        EmitterHandle m_pulseHandle{-1, 793};
        EmitterHandle m_baseHandle{-1, 794};
        // Started afresh in every frame the extra jump is used.
        EmitterHandle m_jumpHandleA{-1, 795};
        EmitterHandle m_jumpHandleB{-1, 796};
    };

    UltravioletAuraRenderObject();

    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
    void OnEquipped(AvatarRenderData* d) override;
    void RenderBackBehind(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;

    std::shared_ptr<State> GetState(AvatarRenderData* d) const;
    // From the avatar to the aura's centre: its render offset, the chest while seated or asleep on a
    // listed bed, over the tile's centre on furniture 1604 or a bed.
    static CL_Vec2<float> GetAuraAnchorOffset(const AvatarRenderData& d);
    void DrawRing(const AvatarRenderData& d);
    void DrawGlyph(const AvatarRenderData& d);

    SurfaceAnim* m_pAuraSurface = nullptr;
};
