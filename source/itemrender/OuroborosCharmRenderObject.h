// The Ouroboros charm (chest 11232): a ring under the avatar in two layers that turns, breathes in
// size and fades over a period, with an effect around the avatar, denser while it moves; punching
// turns the ring three times as fast and holds its fade. Drawn as a world tile's figure (render
// modes 3 and 5) every ring follows the world renderer's clock and turn.
#pragma once

#include "avatar/AvROState.h"
#include "avatar/GenericAvatarRenderObject.h"
#include "itemrender/kit/KeyframeTrack.h"
#include "source/particles/EmitterHandle.h"

#include <memory>

class SurfaceAnim;

class OuroborosCharmRenderObject : public GenericAvatarRenderObject {
public:
    struct state : AvROState {
        EmitterHandle handle{-1, 891};
        float rotation = 0.0f;
        float time = 0.0f;
    };

    OuroborosCharmRenderObject();

    void Init() override;
    void Update() override;
    void RenderUnderAvatar(float x, float y, uint32_t tint) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
    void OnEquipped(AvatarRenderData* d) override { OnUnequip(d); }

    bool IsActive() const;
    std::shared_ptr<state> GetState(AvatarRenderData* d) const;

    SurfaceAnim* m_auraSurface = nullptr;
    SurfaceAnim* m_glowSurface = nullptr;
    KeyframeTrack<float> m_scaleCurve;
    KeyframeTrack<float> m_alphaCurve;

private:
    float PeriodSeconds() const;
};
