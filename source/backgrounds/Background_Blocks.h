// No scenery of its own (background id 34): a block item that the world renderer draws into every
// tile without a background, and the fade-in drawn in front of the world.
#pragma once

#include "source/backgrounds/Background.h"
#include "source/backgrounds/TileSettings.h"

class Background_Blocks : public Background {
public:
    static constexpr int32_t kDefaultBlock = 14;

    Background_Blocks();

    void ApplyTileSettings(const TileSettings& tile);
    void SetBlock(int32_t itemId, float value);
    int32_t GetBlockItem() const override { return m_blockItem; }

    void Render(const CL_Vec2<float>&, float) override {}
    void Update() override {}
    void Reset(bool refreshWorld) override;
    void RenderForeground(const CL_Vec2<float>& cameraPos, float graphicDetail) override;
    void SetZoom(const CL_Vec2<float>& zoom) override;

    int32_t m_blockItem = kDefaultBlock;
    float m_blockValue = 1.0f;

private:
    // Blocks of item types 18, 22, 23 and 28 only; anything else is the default block.
    void CheckBlockItem();
};
