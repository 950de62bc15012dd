// Chest scarves with a drawing of their own: the sacred scarf (11302), whose cloth lifts, flies and
// settles as the avatar starts and stops running, and the seafoam scarf (11166), flapping behind the
// avatar while it moves. Both keep the generic chest drawing of the item's own cell.
#pragma once

#include "avatar/AvROState.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/GenericAvatarRenderObject.h"
#include "itemrender/kit/FrameCycle.h"
#include "source/particles/EmitterHandle.h"

#include <cstdint>
#include <memory>
#include <vector>

class SurfaceAnim;

class SacredScarfRenderObject : public GenericAvatarRenderObject {
public:
    // How the cloth hangs.
    enum Mode : int32_t { kResting = 0, kLifting = 1, kFlying = 2, kSettling = 3, kAirborne = 4 };

    struct State : AvROState {
        EmitterHandle m_trailEmitter{-1, 940};
        EmitterHandle m_jumpEmitter{-1, 941};
        int32_t m_mode = kResting;
        // Index into the resting and flying cells.
        int32_t m_frameIndex = 0;
        // How far the cloth has lifted, 0..1.
        float m_progress = 0.0f;
        // The flying cloth's horizontal stretch, 0.5..3.
        float m_spread = 0.5f;
        bool m_bFacingLeft = false;
    };

    SacredScarfRenderObject();

    void Init() override;
    void Update() override;
    void RenderChest(float x, float y, int32_t item, uint32_t clothes, bool facingLeft, bool pose,
                     bool firstPass) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
    void OnEquipped(AvatarRenderData* d) override;

    std::shared_ptr<State> GetState(AvatarRenderData* d) const { return d->GetOrCreateState<State>(m_itemId); }

    SurfaceAnim* m_pScarfSurface = nullptr;
};

class SeafoamScarfRenderObject : public GenericAvatarRenderObject {
public:
    SeafoamScarfRenderObject();

    void Init() override;
    void Update() override;
    void RenderBehind(float x, float y, uint32_t tint) override;

    std::vector<ItemCell> m_flapCells;
    // The cell drawn now, shared by every wearer: it follows the avatar updated last.
    int32_t m_cellX = 11;
    int32_t m_cellY = 10;
    SurfaceAnim* m_pScarfSurface = nullptr;
};
