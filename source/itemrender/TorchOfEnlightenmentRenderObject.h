// Two hand items: the torch of enlightenment (10278), an animated torch whose flame is the hand
// slot's particle emitter and which a preview without an owner holds straight up; and the trumpet
// (9620), held on the back arm, raised to the mouth while the avatar dances, and which makes an
// avatar that stands still for more than 5 seconds start the dance emote.
#pragma once

#include "avatar/GenericAvatarRenderObject.h"

#include <cstdint>

class TorchOfEnlightenmentRenderObject : public GenericAvatarRenderObject {
public:
    TorchOfEnlightenmentRenderObject();

    void Init() override;
    void Update() override;
    void RenderHandItem(float x, float y, float angle, int32_t item, uint32_t skin, uint32_t clothes, bool facingLeft,
                        uint32_t tint) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;
    void OnEquipped(AvatarRenderData* d) override;
};

class TrumpetRenderObject : public GenericAvatarRenderObject {
public:
    TrumpetRenderObject();

    void Update() override;
    void RenderHandItemBack(float x, float y, uint32_t skin, uint32_t clothes, int32_t item, float angle,
                            bool facingLeft) override;
    void RenderHandItem(float x, float y, float angle, int32_t item, uint32_t skin, uint32_t clothes, bool facingLeft,
                        uint32_t tint) override;

private:
    // The trumpet's mouthpiece point for the hand layers' (x, y).
    CL_Vec2<float> MouthPoint(float x, float y, bool facingLeft) const;
    void DrawTrumpet(CL_Vec2<float> at, uint32_t color, float rotation, bool facingLeft);
};
