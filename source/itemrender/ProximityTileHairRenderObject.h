// The proximity hair (5266): it flickers through the three cells beside its own while one of two blocks is
// within a few tiles of the avatar (or while it punches holding the doom staff).
#pragma once

#include "avatar/DefaultAvatarRenderObjects.h"
#include "avatar/GenericAvatarRenderObject.h"

#include <cstdint>

class ProximityTileHairRenderObject : public DefaultHairRenderObject {
public:
    ProximityTileHairRenderObject(int32_t itemId, int32_t triggerTile1, int32_t triggerRadius, int32_t triggerTile2);

    void Update() override {}
    void RenderHair(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;

    // Whether a trigger block lies in the square of `m_triggerRadius` tiles around the avatar.
    bool IsTriggered(const AvatarRenderData& d) const;

    int32_t m_triggerTile1;
    int32_t m_triggerTile2;
    int32_t m_triggerRadius;
};
