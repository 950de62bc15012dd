// The trumpet (hand 9620), held on the back arm and raised to the mouth while the avatar dances; an avatar
// that stands still with it for more than 5 seconds starts the dance emote.
#pragma once

#include "avatar/GenericAvatarRenderObject.h"

#include <cstdint>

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
