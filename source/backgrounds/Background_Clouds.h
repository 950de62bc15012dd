// The cloud layer of the default scenery and several others: up to 50 clouds at depths 0.1 to 1
// that drift left through the owner's world rectangle (or stand still), tinted sky-blue or red and
// whiter with nearness, drawn in bands of depth between the owner's hill rows. It remembers where
// each cloud was drawn, for the ad code's visibility check.
#pragma once

#include "engine/core/CL_Rect.h"
#include "engine/core/CL_Vec2.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Background;
class SurfaceAnim;

class Background_Clouds {
public:
    struct Cloud {
        float x = 0.0f;
        float y = 0.0f;
        float speedX = 0.0f;
        float speedY = 0.0f;
        float scale = 1.0f;
        bool flip = false;
        uint32_t color = 0xFFFFFFFF;
    };

    Background_Clouds(Background* owner, const std::string& texturePath, int32_t motionMode, int32_t colorMode);
    virtual ~Background_Clouds();

    virtual void Render(const CL_Vec2<float>& cameraPos, float graphicDetail, float minScale, float maxScale);
    virtual void Update();
    void Spawn(int32_t count);
    void SortByDepth();
    // The owner's cloud area and its clouds: the world with 50 clouds, or without `refreshWorld` the
    // screen stretched to 1.25 times its height with 20.
    void SpawnOverArea(bool refreshWorld);
    // The clouds sorted by depth, those of depth [0, 0.2) before hill row 0, [0.2, 0.4) before row 1
    // and [0.4, 0.6) before row 2; the nearest band is the caller's.
    template <class DrawRow>
    void RenderBetweenRows(const CL_Vec2<float>& cameraPos, float graphicDetail, DrawRow&& drawRow)
    {
        SortByDepth();
        for (int32_t row = 0; row < 3; ++row) {
            Render(cameraPos, graphicDetail, 0.2f * static_cast<float>(row), 0.2f * static_cast<float>(row + 1));
            drawRow(row);
        }
    }

    int32_t m_motionMode;
    int32_t m_colorMode;
    std::unique_ptr<SurfaceAnim> m_surface;
    uint32_t m_count = 50;
    std::vector<Cloud> m_pClouds;
    Background* m_pOwner;
    std::vector<CL_Rect<float>> m_coverRects;

private:
    void SpawnCloud(Cloud& cloud) const;
};
