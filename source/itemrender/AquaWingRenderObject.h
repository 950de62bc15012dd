// The aqua wings (back 10170).
#pragma once

#include "avatar/AvatarRenderObject.h"
#include "avatar/GenericAvatarRenderObject.h"
#include "itemrender/kit/FrameCycle.h"

#include <array>
#include <cstdint>
#include <vector>

class ParticleEmitter;

// Water wings that flap in the air, two orbs drifting between the wings and back, drips from the
// wing tips while walking and a splash burst at each jump and at the double jump. The per-avatar
// values live in the record's m_aquaWing* fields.
class AquaWingRenderObject : public GenericAvatarRenderObject {
public:
    AquaWingRenderObject();

    void Init() override;
    void Update() override;
    void RenderBackBehind(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;

    void FireBurst(ParticleEmitter& slotEmitter);
    void RunDrips();
    void DrawOrbs(float x, float y, uint32_t color, float rotation);

    SurfaceAnim* m_wingTexture = nullptr;
    std::vector<ItemCell> m_airFrames;
    std::vector<ItemCell> m_groundFrames;
    SurfaceAnim* m_orbTexture = nullptr;
    std::vector<ItemCell> m_orbCellsA;
    std::vector<ItemCell> m_orbCellsB;
    int32_t m_orbRangeX = -18;
    int32_t m_orbRiseY = 20;
    // Travel time, then pause time.
    std::array<int32_t, 2> m_orbPhaseMS{3000, 2000};
    int32_t m_dripDelayMS = 350;
};
