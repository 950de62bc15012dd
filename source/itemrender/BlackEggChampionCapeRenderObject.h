// The black egg champion cape (back 10338).
#pragma once

#include "avatar/DefaultAvatarRenderObjects.h"
#include "avatar/GenericAvatarRenderObject.h"
#include "itemrender/RadicalRollerRidersRenderObject.h"
#include "itemrender/kit/FrameCycle.h"

#include <cstdint>
#include <vector>

// A cape whose two-cell animation follows whether the avatar stands, walks, rises or falls, with a
// fixed front cell.
class BlackEggChampionCapeRenderObject : public CustomAnimatedRenderObject {
public:
    explicit BlackEggChampionCapeRenderObject(int32_t itemId);

    void Init() override;
    void RenderBackBehind(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
    void RenderBackFront(float x, float y, int32_t item, uint32_t clothes, bool facingLeft) override;
    bool IsCustomAnimationVisible() override { return true; }

    std::vector<ItemCell> m_standFrames;
    std::vector<ItemCell> m_walkFrames;
    std::vector<ItemCell> m_riseFrames;
    std::vector<ItemCell> m_fallFrames;
    ItemCell m_frontCell{0, 1};
};
