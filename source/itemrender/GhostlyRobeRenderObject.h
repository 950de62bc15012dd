// The ghostly robe (shirt 5088).
#pragma once

#include "avatar/AvatarRenderObject.h"
#include "avatar/GenericAvatarRenderObject.h"

#include <cstdint>

class GhostlyRobeRenderObject : public AvatarRenderObject {
public:
    GhostlyRobeRenderObject();

    void Init() override;
    void Update() override;
    void RenderShirt(float x, float y, int32_t item, uint32_t skin, uint32_t clothes, bool facingLeft) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;

    SurfaceAnim* m_pClothSurface = nullptr;
    // The served avatar's smoothed and target motion tilt for the draw in progress.
    float m_tilt = 0.0f;
    float m_tiltTarget = 0.0f;

private:
    // Loads the robe's sheets and takes its identity; false below protocol 33 or while the sheet is missing.
    bool Load();
};
