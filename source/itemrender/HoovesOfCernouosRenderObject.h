// The hooves (feet 10678), with their pulsing glow, walking dust and one hoofprint per tile stepped on.
#pragma once

#include "avatar/DefaultAvatarRenderObjects.h"
#include "avatar/GenericAvatarRenderObject.h"

#include <cstdint>

class HoovesOfCernouosRenderObject : public GenericAvatarRenderObject {
public:
    static constexpr int32_t kWalkEffect = 660;
    static constexpr int32_t kHoofprintEffect = 661;

    HoovesOfCernouosRenderObject();

    void Update() override;
    void RenderFeet(float x, float y, int32_t item, float legOffset, uint32_t skin, uint32_t clothes, bool facingLeft,
                    bool copy) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;

    // The two hoof cells of column `column` (the glow column is the next), in `color` with `alpha`.
    void DrawHoof(float x, float y, uint32_t color, uint32_t alpha, bool facingLeft, bool glow);
};
