// One item falling by the hundred through world space behind the tiles (background ids 19 and 29,
// and the card battle): layers from small and slow to large and fast, over a fixed sky colour or a
// sky that swaps between two colours of the item's seed every ten seconds.
#pragma once

#include "source/backgrounds/Background.h"
#include "source/backgrounds/FallingItem.h"
#include "source/backgrounds/TileSettings.h"

#include <memory>
#include <vector>

class Background_Pineapple : public Background {
public:
    static constexpr uint32_t kFixedSky = 0xF2A45AFF;  // (90, 164, 242)

    Background_Pineapple();
    ~Background_Pineapple() override;

    void ApplyTileSettings(const TileSettings& tile);
    void SetItem(int32_t itemId, bool spin, bool invert, float fallSpeed);

    void Render(const CL_Vec2<float>& cameraPos, float detail) override;
    void Reset(bool refreshWorld) override;
    void Update() override;
    void SetZoom(const CL_Vec2<float>& zoom) override;

    int32_t m_itemId = 2734;
    bool m_bSpin = true;
    bool m_bFixedSky = true;
    bool m_bInvert = false;
    float m_rescatterTimer = 0.0f;
    uint32_t m_colorA = 0;
    uint32_t m_colorB = 0;
    float m_blend = 0.0f;
    float m_fallSpeed = 50.0f;
    std::vector<FallingItem> m_items;
    std::unique_ptr<SurfaceAnim> m_seedSheet;

private:
    int32_t KnownItemOr2(int32_t itemId) const;
    void ApplySettingsTail();
};

// The sky that swaps between two colours: blend moves on by 0.1 a second; at 1 the colours swap.
// Returns the colour of the moment (alpha 255).
uint32_t CyclingSkyColor(uint32_t* colorA, uint32_t* colorB, float* blend, float seconds);
// The hundred items of a falling field, item i at depth 0.1 + 1.4 x i / 100, over the view.
void FillFallingField(std::vector<FallingItem>& items, float fallSpeed);
// int(min(1, 2 / camera zoom) x detail x 100).
int32_t FallingItemsShown(float detail);
