// The bling wings (back 10168).
#pragma once

#include "avatar/DefaultAvatarRenderObjects.h"
#include "avatar/GenericAvatarRenderObject.h"
#include "itemrender/RadicalRollerRidersRenderObject.h"
#include "itemrender/kit/FrameCycle.h"

#include <cstdint>
#include <vector>

// Wings from the item's extra file flapping in the air, a trail emitter while the avatar moves and
// sparkles around it.
class BlingWingRenderObject : public GenericAvatarRenderObject {
public:
    BlingWingRenderObject();

    void Init() override;
    void Update() override;
    void RenderBackBehind(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
    void UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50) override;
    void OnUnequip(AvatarRenderData* d) override;

    std::vector<ItemCell> m_airFrames;
    std::vector<ItemCell> m_groundFrames;
};
