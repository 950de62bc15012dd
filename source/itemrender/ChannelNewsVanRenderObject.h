// The channel news van (hand 11000, a pet).
#pragma once

#include "avatar/GenericAvatarRenderObject.h"
#include "itemrender/kit/FrameCycle.h"

#include <cstdint>
#include <vector>

// A small van companion at the pet's position, replaying the owner's recorded moves; with the twin
// hat a second van follows the avatar itself.
class ChannelNewsVanRenderObject : public GenericAvatarRenderObject {
public:
    ChannelNewsVanRenderObject();

    void Init() override;
    void RenderPet() override;
    void RenderHandItem(float x, float y, float angle, int32_t item, uint32_t skin, uint32_t clothes, bool facingLeft,
                        uint32_t tint) override;
    bool HasPet() override { return true; }

    void BuildFrameLists();
    CL_Vec2<float> GetVanOffset() const;
    void DrawFollowingVan();

    std::vector<ItemCell> m_idleCells;
    std::vector<ItemCell> m_walkCells;
    std::vector<ItemCell> m_jumpCells;
    std::vector<ItemCell> m_fallCells;
    std::vector<ItemCell> m_punchCells;
    SurfaceAnim* m_petTexture = nullptr;
};
