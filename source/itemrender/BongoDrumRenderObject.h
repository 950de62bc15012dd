// The bongo drum (hand 9618).
#pragma once

#include "avatar/GenericAvatarRenderObject.h"

#include <cstdint>

// A drum in the hand; after 5 s of standing the avatar dances and drums, the stick swinging through
// three positions, with a hit spark on every fourth beat. The instrument fields of the record hold
// the idle clock and the beat.
class BongoDrumRenderObject : public GenericAvatarRenderObject {
public:
    BongoDrumRenderObject();

    void Init() override;
    void Update() override;
    void RenderHandItem(float x, float y, float angle, int32_t item, uint32_t skin, uint32_t clothes, bool facingLeft,
                        uint32_t tint) override;
    void RenderFront(float x, float y, uint32_t tint) override;

    SurfaceAnim* m_cosmeticsTexture = nullptr;
    SurfaceAnim* m_hitTexture = nullptr;
    int32_t m_idleBeforeDrumMS = 5000;
    int32_t m_hitBeat = 2;
};
