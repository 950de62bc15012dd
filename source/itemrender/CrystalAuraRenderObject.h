// The crystal aura (back 9712).
#pragma once

#include "avatar/AvROState.h"
#include "avatar/GenericAvatarRenderObject.h"
#include "itemrender/kit/FrameCycle.h"

#include <cstdint>
#include <memory>
#include <vector>

class SurfaceAnim;

// Rings that swell and fade around the avatar, three a third of a life apart (the record's
// m_crystalAuraList), and two crystals circling it, drawn behind or in front by their depth (the
// record's m_crystalAuraValue); the back emitter is set up for its effect (369) ten times a second.
class CrystalAuraRenderObject : public GenericAvatarRenderObject {
public:
    struct State : AvROState {
        // Active tick of the last set-up of the back emitter.
        uint32_t m_lastEmitterTick = 0;
    };

    CrystalAuraRenderObject();

    void Init() override;
    void Update() override {}
    void RenderBehind(float x, float y, uint32_t tint) override;
    void RenderFront(float x, float y, uint32_t tint) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;

    std::shared_ptr<State> GetState(AvatarRenderData* d) const;

    SurfaceAnim* m_ringTexture = nullptr;
    uint32_t m_ringPeriodMS = 3000;
    float m_ringMaxScale = 1.75f;
    SurfaceAnim* m_crystalTexture = nullptr;
    std::vector<ItemCell> m_crystalFrames;
    float m_minDepth = 0.5f;

private:
    void DrawRings(float x, float y);
    void DrawCrystalPair();
};
