/*
 * Paints a grey sky and a sun, then lets the cloud layer drive the hills: it calls back into
 * DrawHillRow, so clouds can land between rows. A final cloud pass and the fade overlay go on top.
 * Reset and Update hand the moving parts to that same layer.
 */
#include "source/backgrounds/Background_Monochrome.h"

#include "engine/core/EngineColor.h"
#include "engine/renderer/SurfaceAnim.h"
#include "source/backgrounds/NightHills.h"

Background_Monochrome::Background_Monochrome()
    : m_sun(LoadSurface("game/sun_monochrome.hxtex", 2)),
      m_pHills{LoadSurface("game/hills3_monochrome.hxtex", 2), LoadSurface("game/hills2_monochrome.hxtex", 2),
               LoadSurface("game/hills1_monochrome.hxtex", 2)}
{
    m_zoom = {1.0f, 1.0f};
    m_fadeAlpha = 1.0f;
    m_pCloudLayer = std::make_unique<Background_Clouds>(this, "game/cloud_monochrome.hxtex", 0, 0);
}

Background_Monochrome::~Background_Monochrome() = default;

void Background_Monochrome::Reset(bool atPlayer)
{
    m_pCloudLayer->SpawnOverArea(atPlayer);
    const CL_Vec2<float> screen = Host().GetScreenSize();
    SetZoom({screen.x / 1024.0f, screen.y / 1024.0f});
}

void Background_Monochrome::Update()
{
    m_pCloudLayer->Update();
}

// The row indexes m_pHills without a check, so it must be 0 to 2.
void Background_Monochrome::DrawHillRow(int32_t row, const CL_Vec2<float>& cameraPos)
{
    DrawNightHillRow(m_pHills[static_cast<size_t>(row)].get(), row, cameraPos, m_zoom.x, m_screenSize, kColorWhite);
}

void Background_Monochrome::Render(const CL_Vec2<float>& cameraPos, float graphicDetail)
{
    Fill(MakeColor(220, 220, 220, 255));
    // At low detail the grey fill is the whole picture, without the fade overlay.
    if (graphicDetail <= 0.1f)
        return;
    // Keeps the sun's share of the width constant: a screen 966 wide gives a scale of 1.
    const float sunScale = m_screenSize.x / 161.0f / 6.0f;
    BlitFrame(m_sun.get(), 0, 0, {0.7f * m_screenSize.x, 0.1f * m_screenSize.y}, {sunScale, sunScale}, 0);
    m_pCloudLayer->RenderBetweenRows(cameraPos, graphicDetail, [&](int32_t row) { DrawHillRow(row, cameraPos); });
    m_pCloudLayer->Render(cameraPos, graphicDetail, 0.6f, 1.0f);
    DrawFadeOverlay();
}
