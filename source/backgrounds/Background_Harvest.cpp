/*
 * Draws the sunset, the moon and two field rows from back to front, ending with the fade overlay;
 * the camera position is the only thing that moves the picture.
 */
#include "source/backgrounds/Background_Harvest.h"

#include "engine/renderer/SurfaceAnim.h"
#include "source/backgrounds/BackgroundRows.h"
#include "source/backgrounds/FieldRow.h"

Background_Harvest::Background_Harvest()
    : m_sky(LoadSurface("game/sunset.hxtex", 0)),
      m_moon(LoadSurface("game/moon2.hxtex", 2)),
      m_fieldBack(LoadSurface("game/field_back.hxtex", 2)),
      m_fieldFront(LoadSurface("game/field_front.hxtex", 2))
{
    m_zoom = {1.0f, 1.0f};
    m_fadeAlpha = 1.0f;
}

Background_Harvest::~Background_Harvest() = default;

void Background_Harvest::Reset(bool refresh)
{
    if (refresh)
        SetWorldRectFromMap();
}

void Background_Harvest::Render(const CL_Vec2<float>& cameraPos, float detail)
{
    const float w = m_screenSize.x;
    const float h = m_screenSize.y;
    BlitWhole(m_sky.get(), {0.0f, -10.0f}, {w / 32.0f, h / 28.0f}, 0);
    if (detail <= 0.1f)
        return;
    BlitWhole(m_moon.get(), {w, 0.15f * h}, {w / 640.0f, w / 640.0f}, 3);
    const float s = w / 1024.0f;
    // The back tile is as wide as the screen, the front one half as wide. At a height of 800 the
    // rows are placed at y = 602 and 702, and the later, lower row follows the camera with twice
    // the factor.
    DrawFieldRow(m_fieldBack.get(), RowStartX(0.2f, cameraPos.x, m_zoom.x), 1024.0f * s, s, h + 2.0f - h / 4.0f,
                 0x000000FF);
    DrawFieldRow(m_fieldFront.get(), RowStartX(0.4f, cameraPos.x, m_zoom.x), 512.0f * s, s, h + 2.0f - h / 8.0f,
                 0x0C1810FF);
    DrawFadeOverlay();
}
