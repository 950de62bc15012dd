// The goat-skull mask (hat 10804).
#pragma once

#include "avatar/GenericAvatarRenderObject.h"
#include "itemrender/kit/FrameCycle.h"

#include "engine/core/CL_Vec2.h"

#include <cstdint>

class SurfaceAnim;

// A mask from a cosmetics sheet with two fading overlays: eyes that glow in a two-second rhythm and
// a glow that pulses while punching; one emitter follows the avatar while it moves. The fade clocks
// and the emitter's slot are the avatar's m_vorrelChivoMask fields.
class VorrelChivoMaskRenderObject : public GenericAvatarRenderObject {
public:
    VorrelChivoMaskRenderObject();

    void Init() override;
    void RenderHat(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
    void OnEquipped(AvatarRenderData* d) override;

    // Moves a fade clock one frame on: while active it runs up to `duration` and back down again,
    // inactive it falls; the share of the clock, 0..1.
    static float StepFade(bool active, int32_t& clock, uint8_t& rising, float duration);
    // Draws `cell` at the head layer's point (x, y), moved by the scaled offset `pivot`; seated or
    // asleep on a listed bed, at the seat.
    void DrawAtHead(SurfaceAnim* sheet, float x, float y, ItemCell cell, uint32_t color, CL_Vec2<float> pivot);

    SurfaceAnim* m_pGlowSurface = nullptr;
    ItemCell m_maskCell{16, 0};
    ItemCell m_eyeCell{17, 0};
    ItemCell m_punchGlowCell{4, 6};
};
