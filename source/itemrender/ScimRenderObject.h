// Hand weapons: the scim (9116, 9118, 9120, 9122), drawn from its sheath as the avatar starts to
// move and sheathed again after a rest, aiming an effect while it punches; and the seed gatling gun
// (11240), which shakes while it fires and bobs with the walk.
#pragma once

#include "avatar/GenericAvatarRenderObject.h"

#include <cstdint>

class ScimRenderObject : public GenericAvatarRenderObject {
public:
    explicit ScimRenderObject(int32_t itemId);

    void Init() override;
    void Update() override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;

    // The leading frames of the list that draw the blade (the length of the record's second list).
    int32_t m_drawFrameCount = 0;
    // The rest after which the blade goes back, in ms.
    int32_t m_restDelayMs = 2000;
};

class SeedGatlingGunRenderObject : public GenericAvatarRenderObject {
public:
    SeedGatlingGunRenderObject();

    void Init() override;
    void RenderHandItemBack(float x, float y, uint32_t skin, uint32_t clothes, int32_t item, float angle,
                            bool facingLeft) override;
    void RenderHandItem(float x, float y, float angle, int32_t item, uint32_t skin, uint32_t clothes, bool facingLeft,
                        uint32_t tint) override;
};
