// Three flame items: the phoenix armor (shirt 11008), a 33-step shirt animation with flame wings
// and an ember under the avatar and a rebirth glow, trail and burst after a respawn; the phoenix hair
// (8588), drawn from the sheet of the hair being drawn with a four-step flicker and a flame on the
// head; and the phoenix scarf (chest item 9730), a translucent flame scarf fluttering behind the
// avatar that sheds flames upward.
#pragma once

#include "avatar/AvROState.h"
#include "avatar/GenericAvatarRenderObject.h"
#include "source/particles/EmitterHandle.h"

#include <cstdint>
#include <memory>
#include <vector>

class SurfaceAnim;

class PhoenixArmorRenderObject : public GenericAvatarRenderObject {
public:
    struct State : AvROState {
        EmitterHandle ember{-1, 777};
        EmitterHandle trail{-1, 778};
        EmitterHandle rebirthGlow{-1, 785};
        EmitterHandle rebirthTrail{-1, 778};
        EmitterHandle rebirthBurst{-1, 786};
        int32_t respawnTick = -1000;
        // The burst of the last respawn has yet to start (it starts in the first effects update at
        // or after the respawn, whichever tick that falls in).
        bool rebirthBurstPending = false;
    };

    PhoenixArmorRenderObject();

    void RenderUnderAvatar(float x, float y, uint32_t tint) override;
    void OnRespawned(AvatarRenderData* d) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
    void OnEquipped(AvatarRenderData* d) override;

    std::shared_ptr<State> GetState(AvatarRenderData* d) const;

    SurfaceAnim* m_armorSurface = nullptr;
};

class PhoenixHairRenderObject : public GenericAvatarRenderObject {
public:
    PhoenixHairRenderObject();

    void Init() override;
    void Update() override;
    void RenderHair(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
    void OnEquipped(AvatarRenderData* d) override;

    std::vector<CL_Vec2<int32_t>> m_flickerFrames;
    CL_Vec2<int32_t> m_currentCell;
};

class PhoenixScarfRenderObject : public GenericAvatarRenderObject {
public:
    PhoenixScarfRenderObject();

    void Init() override;
    void Update() override;
    void RenderBehind(float x, float y, uint32_t tint) override;

    SurfaceAnim* m_scarfSurface = nullptr;
};
