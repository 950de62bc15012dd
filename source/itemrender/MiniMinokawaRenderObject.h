// Hand weapons: the mini minokawa (10694), the mysterious weapon (7098), the moonbeam staff (9552)
// and the mystic battle lance (10578).
#pragma once

#include "avatar/AvROState.h"
#include "avatar/GenericAvatarRenderObject.h"

#include <cstdint>
#include <memory>

class SurfaceAnim;

// A small figure held up beside the hand, from fixed cells of the item's texture, with a glow cell
// pulsing on the system clock over it.
class MiniMinokawaRenderObject : public GenericAvatarRenderObject {
public:
    MiniMinokawaRenderObject();

    void RenderHandItem(float x, float y, float angle, int32_t item, uint32_t skin, uint32_t clothes, bool facingLeft,
                        uint32_t tint) override;
};

// The generic hand item with a slot effect: a calm one while the avatar stands, another during any
// other animation, moved to the weapon's tip.
class MisteriousWeaponRenderObject : public GenericAvatarRenderObject {
public:
    MisteriousWeaponRenderObject();

    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
    bool UsesEffectPosition() override;
};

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

// A lance the hand layer draws turned by the record's m_handItemRotation: aimed at the punched tile
// while the avatar shoots (punch effect 111), firing spread bolts at it. Its hit on the tile is one
// of the avatar's tile-hit rows.
class MysticBattleLanceRenderObject : public GenericAvatarRenderObject {
public:
    MysticBattleLanceRenderObject();

    void Init() override;
    void Update() override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
};
