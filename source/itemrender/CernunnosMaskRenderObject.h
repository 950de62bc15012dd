// The Cernunnos mask (hat 10674).
#pragma once

#include "avatar/AvROState.h"
#include "avatar/GenericAvatarRenderObject.h"
#include "itemrender/kit/FrameCycle.h"
#include "source/particles/EmitterHandle.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

// A hat whose look follows two variants the server sets per avatar (its colour and its effect, 1..4,
// kept in the networked avatar's server values). While punching a glow cycles behind the avatar and
// two cells beside the hat pulse; a glow in front fades in while punching and out after. Emitters
// per avatar: the hat slot's own, two glows, two punch emitters and one while walking, tinted by the
// colour variant; the walking and punch emitters wind down rather than stop.
class CernunnosMaskRenderObject : public GenericAvatarRenderObject {
public:
    struct State : AvROState {
        int32_t m_frontFrame = 0;
        int32_t m_behindFrame = 0;
        int32_t m_slotEffect = 0;
        int32_t m_walkEffect = 0;
        std::array<EmitterHandle, 2> m_glowSlots{};
        std::array<EmitterHandle, 2> m_punchSlots{};
        EmitterHandle m_walkSlot;
        // Seconds 0..2: rises while punching, falls otherwise.
        float m_glow = 0.0f;
    };

    CernunnosMaskRenderObject();

    void Init() override;
    void Update() override;
    void RenderHat(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
    void RenderBehind(float x, float y, uint32_t tint) override;
    void RenderFront(float x, float y, uint32_t tint) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
    void OnEquipped(AvatarRenderData* d) override { OnUnequip(d); }

    std::shared_ptr<State> GetState(AvatarRenderData* d) const;
    void UpdateEmitters(AvatarRenderData* d, bool active);
    // A punch emitter of `effect` at `at`, started for `owner` on the first call and coloured by the
    // mask's variant on the later ones.
    void UpdateVariantEmitter(EmitterOwner owner, CL_Vec2<float> at, EmitterHandle& handle, int32_t effect,
                              uint32_t variant);
    void DrawPunchHatCell(float x, float y, uint32_t color, bool facingLeft, bool pulsing);

    std::vector<ItemCell> m_frontGlowCells;
    std::vector<ItemCell> m_behindGlowCells;
    SurfaceAnim* m_glowTexture = nullptr;

private:
    // Where a glow goes: the layer's point moved down `drop` scaled pixels, or the seat's while seated.
    CL_Vec2<float> GlowPosition(float x, float y, float drop) const;
    void DrawGlow(SurfaceAnim* sheet, const std::vector<ItemCell>& cells, int32_t frame, CL_Vec2<float> at,
                  uint32_t color, uint32_t tint);
};
