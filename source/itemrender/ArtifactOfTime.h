// The time artifact (7174, and 9212 drawn by the same class).
#pragma once

#include "avatar/AvatarRenderObject.h"
#include "avatar/GenericAvatarRenderObject.h"

#include <cstdint>

// A glowing particle that circles the avatar every 2 s, drawn behind the avatar on one half of its
// circle and in front of it on the other. It reports item 7174 for both its items.
class ArtifactOfTime : public AvatarRenderObject {
public:
    ArtifactOfTime();

    void Update() override;
    void RenderBehind(float x, float y, uint32_t tint) override;
    void RenderFront(float x, float y, uint32_t tint) override;

    float m_phase = 0.0f;
    float m_prevPhase = 0.01f;

private:
    // `side` -1 behind the avatar, +1 in front.
    void DrawParticle(uint32_t tint, float side);
};
