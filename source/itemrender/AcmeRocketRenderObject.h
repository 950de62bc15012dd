// Rocket boots (feet 9470).
#pragma once

#include "avatar/DefaultAvatarRenderObjects.h"
#include "avatar/GenericAvatarRenderObject.h"

#include <cstdint>

class ParticleEmitter;

// The feet-slot emitter flames while the avatar is in the air and puffs while it walks; the boots
// squash at each take-off and the arms are thrown back while it falls after a double jump. The
// per-avatar values live in the record's m_acmeRocket* fields and m_feetShrink (read by the feet
// layer).
class AcmeRocketRenderObject : public GenericAvatarRenderObject {
public:
    AcmeRocketRenderObject();

    void Init() override;
    void Update() override;
    void RenderBehind(float x, float y, uint32_t tint) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
    // The boots draw nothing themselves: the feet layer draws them, narrowed by m_feetShrink.
    bool ReplacesDefaultLayer(int32_t slot) override;

    void UpdateRocketEmitter();
    void EnsureFlame(bool wasActive, ParticleEmitter& emitter, float direction);
    void UpdateSquash();
    void UpdateFallPose();

    // Length of the take-off squash; the squash curve's period is twice this.
    int32_t m_squashMS = 200;
};
