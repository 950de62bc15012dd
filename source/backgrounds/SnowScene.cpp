/*
 * Joins the hill rows and the snow field for the snow scenes, passing zoom changes on to the field
 * as a delayed scatter.
 */
#include "source/backgrounds/SnowScene.h"

#include "engine/renderer/SurfaceAnim.h"
#include "source/backgrounds/NightHills.h"

SnowScene::SnowScene()
    : m_pHills{LoadSurface("game/snowy_hill.hxtex", 2), LoadSurface("game/hills2.hxtex", 2),
               LoadSurface("game/hills1.hxtex", 2)}
{
    m_bTrackZoom = true;
    m_zoom = {1.0f, 1.0f};
    m_fadeAlpha = 1.0f;
}

SnowScene::~SnowScene() = default;

void SnowScene::SetZoom(const CL_Vec2<float>& zoom)
{
    // Two frame lengths run out on the second update at a steady rate: 32 ms, then 16, then 0.
    if (TakeZoomChange(zoom))
        m_snow.ArmRescatter(2.0f * FrameSeconds());
}

void SnowScene::StartSnow(bool place)
{
    m_snow.ClearRescatter();
    if (place)
        SetWorldRectFromMap();
    // Comes after ClearRescatter, so a countdown armed by this zoom change is kept.
    SetZoom(Host().GetCameraZoom());
    m_snow.Scatter();
}

void SnowScene::DrawHills(const CL_Vec2<float>& cameraPos, uint32_t tint)
{
    for (int32_t row = 0; row < 3; ++row)
        DrawNightHillRow(m_pHills[static_cast<size_t>(row)].get(), row, cameraPos, m_zoom.x, m_screenSize, tint);
}
