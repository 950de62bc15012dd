// Back and chest items whose look is mostly particles. The ghost capes (chest 9008-9014) keep an
// aura on the chest emitter and let ghosts out of the avatar while it dies. The ghoulish wings
// (back 10188) flap two sprites and keep three emitters on the avatar, with a burst on a double
// jump. The rocket wings (back 10718) glide or flap two sprites and keep six boosters: a low and a
// mid pair while falling or standing, a thrust pair (drawn behind the avatar) while rising, and a
// puff on each jump.
//
// Per avatar, in States: the wings' pool slots (and the ghoulish wings' last double jump).
#pragma once

#include "avatar/AvROState.h"
#include "avatar/GenericAvatarRenderObject.h"
#include "source/particles/EmitterHandle.h"

#include <cstdint>
#include <memory>

class SurfaceAnim;

class GhostCapeRenderObject : public GenericAvatarRenderObject {
public:
    explicit GhostCapeRenderObject(int32_t itemId);

    void Init() override;
    void Update() override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;

private:
    int32_t AuraEffect() const;
    int32_t DeathBurstEffect() const;
};

class GhoulishWingsRenderObject : public GenericAvatarRenderObject {
public:
    struct State : AvROState {
        EmitterHandle m_slotA;
        EmitterHandle m_slotB;
        // The owner's air jumps were two or more in the last effects update.
        bool m_doubleJumpSeen = false;
    };

    GhoulishWingsRenderObject();

    void RenderBackBehind(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
    void OnEquipped(AvatarRenderData* d) override;

    std::shared_ptr<State> GetState(AvatarRenderData* d) const;
};

class BramRocketWingsRenderObject : public GenericAvatarRenderObject {
public:
    struct BramRocketWingsData : AvROState {
        EmitterHandle m_lowSlotRight;
        EmitterHandle m_lowSlotLeft;
        EmitterHandle m_midSlotRight;
        EmitterHandle m_midSlotLeft;
        EmitterHandle m_thrustSlotRight;
        EmitterHandle m_thrustSlotLeft;
    };

    BramRocketWingsRenderObject();

    void RenderBackBehind(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
    void RenderBehind(float x, float y, uint32_t passColor) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
    void OnEquipped(AvatarRenderData* d) override;

    std::shared_ptr<BramRocketWingsData> GetState(AvatarRenderData* d) const;

    SurfaceAnim* m_pWingSurface = nullptr;

private:
    CL_Vec2<int32_t> WingCell(const AvatarRenderData& d) const;
    void DrawWing(int side, float x, float y, CL_Vec2<int32_t> cell, uint32_t clothes);
};
