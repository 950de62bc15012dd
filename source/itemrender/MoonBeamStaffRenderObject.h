// The moonbeam staff (9552).
#pragma once

#include "avatar/AvROState.h"
#include "avatar/GenericAvatarRenderObject.h"

#include <cstdint>
#include <memory>

class SurfaceAnim;

// A staff with a pulsing second layer and, while its punch charges, a glow at its head; it draws the
// front arm over itself.
class MoonBeamStaffRenderObject : public GenericAvatarRenderObject {
public:
    struct State : AvROState {
        // The system tick the glow began to rise at, while the charge lasts.
        uint32_t m_chargeStartTick = 0;
        bool m_charging = false;
    };

    MoonBeamStaffRenderObject();

    void Init() override;
    void RenderHandItem(float x, float y, float angle, int32_t item, uint32_t skin, uint32_t clothes, bool facingLeft,
                        uint32_t tint) override;

    std::shared_ptr<State> GetState(AvatarRenderData* d) const;

    SurfaceAnim* m_pGlowSurface = nullptr;
};
