// The world lock's mascot (background id 41): up to two items chosen by the lock's settings fall and
// tumble through world space over a sky that swaps between two colours of an item's seed, while
// small glowing particles drift down the screen behind and in front of the world.
#pragma once

#include "source/backgrounds/Background_Customizable.h"
#include "source/backgrounds/FallingItem.h"
#include "source/backgrounds/TileSettings.h"

#include <array>
#include <memory>
#include <vector>

class Background_Mascot : public Background_Customizable {
public:
    Background_Mascot();
    ~Background_Mascot() override;

    void ApplyTileSettings(const TileSettings& tile, int32_t low, int32_t high);
    void SetItems(int32_t low, int32_t high);

    void Render(const CL_Vec2<float>& cameraPos, float graphicDetail) override;
    void Reset(bool atPlayer) override;
    void Update() override;
    void RenderForeground(const CL_Vec2<float>& cameraPos, float graphicDetail) override;
    void SetZoom(const CL_Vec2<float>& zoom) override;

    int32_t m_mainItemId = 0;
    int32_t m_secondItemId = 0;
    bool m_bSpin = true;
    bool m_bSkyFromSecond = false;
    float m_rescatterTimer = 0.0f;
    uint32_t m_skyColorA = 0;
    uint32_t m_skyColorB = 0;
    float m_blend = 0.0f;
    float m_fallSpeed = 50.0f;
    std::array<uint32_t, 4> m_particleColors{};
    int32_t m_frontItemStart = 90;
    float m_secondPassScale = 1.0f;
    std::vector<FallingItem> m_items;
    std::array<std::unique_ptr<SurfaceAnim>, 16> m_particleSurfaces;
    std::unique_ptr<SurfaceAnim> m_seedSheet;

private:
    void AddParticle(float a, int32_t index, float depth, float parallax, bool toBack, int32_t count,
                     const CL_Vec2<int32_t>& cell);
    void DrawItems(const CL_Vec2<float>& cameraPos, int32_t first, int32_t last);
};
