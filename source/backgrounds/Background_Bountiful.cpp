/*
 * Draws a flat sky, a sun, and hills and clouds woven together. The cloud layer decides when each
 * hill row is drawn by calling back into DrawHillRow, and Reset and Update only pass on to that
 * layer.
 */
#include "source/backgrounds/Background_Bountiful.h"

#include "engine/core/EngineColor.h"
#include "engine/renderer/SurfaceAnim.h"
#include "source/backgrounds/NightHills.h"

Background_Bountiful::Background_Bountiful()
    : m_pCloudLayer(std::make_unique<Background_Clouds>(this, "game/cloud.hxtex", 0, 0)),
      m_sun(LoadSurface("game/sun.hxtex", 2)),
      m_pHills{LoadSurface("game/b_hills3.hxtex", 2), LoadSurface("game/b_hills2.hxtex", 2),
               LoadSurface("game/b_hills1.hxtex", 2)}
{
    m_zoom = {1.0f, 1.0f};
    m_fadeAlpha = 1.0f;
}

// Defined where SurfaceAnim is a complete type, which unique_ptr needs in order to delete it.
Background_Bountiful::~Background_Bountiful() = default;

void Background_Bountiful::Reset(bool refreshWorld)
{
    m_pCloudLayer->SpawnOverArea(refreshWorld);
}

void Background_Bountiful::Update()
{
    m_pCloudLayer->Update();
}

void Background_Bountiful::DrawHillRow(int32_t row, const CL_Vec2<float>& cameraPos)
{
    DrawNightHillRow(m_pHills[static_cast<size_t>(row)].get(), row, cameraPos, m_zoom.x, m_screenSize, kColorWhite);
}

void Background_Bountiful::Render(const CL_Vec2<float>& cameraPos, float graphicDetail)
{
    Fill(MakeColor(0, 174, 239, 255));
    if (graphicDetail <= 0.1f)
        return;
    // The sun grows with the screen width; its scale is 1 at 966 pixels.
    const float sunScale = m_screenSize.x / 161.0f / 6.0f;
    BlitFrame(m_sun.get(), 0, 0, {m_screenSize.x * 0.7f, m_screenSize.y * 0.1f}, {sunScale, sunScale}, 0);
    m_pCloudLayer->RenderBetweenRows(cameraPos, graphicDetail, [&](int32_t row) { DrawHillRow(row, cameraPos); });
    m_pCloudLayer->Render(cameraPos, graphicDetail, 0.6f, 1.0f);
    DrawFadeOverlay();
}
