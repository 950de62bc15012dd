// A jungle (background id 32): a stretched sky, two rows of hills and 96 trees (as a rule one of
// them a ziggurat) sliding against the camera at their own speeds, and in front of the world four
// bands of drifting haze and a row of 256 ferns along the bottom edge. Every displacement is
// accumulated from the camera's movement between frames.
#pragma once

#include "source/backgrounds/Background.h"

#include <array>
#include <memory>

class Background_Jungle : public Background {
public:
    static constexpr size_t kTrees = 96;
    static constexpr size_t kFerns = 256;

    Background_Jungle();
    ~Background_Jungle() override;

    void Render(const CL_Vec2<float>& cameraPos, float graphicDetail) override;
    void RenderForeground(const CL_Vec2<float>& cameraPos, float graphicDetail) override;
    void Reset(bool atPlayer) override;
    void SetZoom(const CL_Vec2<float>& zoom) override { m_zoom = zoom; }

    std::unique_ptr<SurfaceAnim> m_sky;
    std::array<std::unique_ptr<SurfaceAnim>, 2> m_hills;
    std::array<std::unique_ptr<SurfaceAnim>, 3> m_treeSurfaces;
    std::unique_ptr<SurfaceAnim> m_fern;
    std::unique_ptr<SurfaceAnim> m_foreground;
    std::unique_ptr<SurfaceAnim> m_haze;
    std::array<int32_t, kTrees> m_treeType{};
    std::array<float, kTrees> m_treeBaseY{};
    std::array<bool, kTrees> m_treeFlip{};
    std::array<CL_Vec2<float>, kTrees> m_treeScale{};
    std::array<float, kTrees> m_treeBaseX{};
    std::array<float, kFerns> m_fernYOffset{};
    std::array<bool, kFerns> m_fernFlip{};
    std::array<float, kFerns> m_fernScale{};
    std::array<float, kFerns> m_fernJitter{};
    float m_hillParallax = 0.2f;
    float m_treeParallax = 0.4f;
    float m_fernParallax = 2.5f;
    CL_Vec2<float> m_lastCameraPos{0.0f, 0.0f};
    std::array<float, kTrees + 1> m_offsetX{};
    std::array<float, kTrees + 1> m_offsetY{};
    float m_fernScroll = 0.0f;
    float m_hazeTime = 0.0f;

private:
    float HillWidth() const;
};
