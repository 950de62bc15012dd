// A chest locket whose golden wings show in the air with a pulse on every jump (9344).
#pragma once

#include "avatar/GenericAvatarRenderObject.h"

#include <cstdint>

class HeartLocketRenderObject : public GenericAvatarRenderObject {
public:
    HeartLocketRenderObject();

    void Init() override;
    void Update() override;
    void RenderChest(float x, float y, int32_t item, uint32_t clothes, bool facingLeft, bool pose,
                     bool firstPass) override;
    void RenderBehind(float x, float y, uint32_t tint) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
    bool UsesEffectPosition() override { return true; }

    int32_t m_pulseMS = 600;
    bool m_initDone = false;
    SurfaceAnim* m_wingSurface = nullptr;
};
