/*
 * Draws the desert from back to front within Render: fill, sky picture, sun, the two hill rows
 * with their figures, and the fade overlay last. Motion is worked out from the system tick and the
 * camera position, so no animation state is kept between frames and Update is not overridden.
 * Reset merely refreshes the world rect when asked.
 */
#include "source/backgrounds/Background_Desert.h"

#include "engine/core/EngineColor.h"
#include "engine/renderer/SurfaceAnim.h"
#include "engine/util/MathUtils.h"
#include "source/backgrounds/BackgroundRows.h"

namespace {

// Per hill row: bottom edge above the screen's bottom in units of s, and its figure: offset from the
// tile (units of s), size (units of s), colour, and rotation = base + swing x pulse(period).
struct DesertRow {
    float lift;
    float figureX;
    float figureY;
    float figureScale;
    // Alpha is the low byte, so 0x000000FF on the back row is opaque black, not transparent.
    uint32_t figureColor;
    float rotationBase;
    float swing;
    uint32_t period;
};
constexpr DesertRow kDesertRows[2] = {
    {36.0f, 60.0f, -228.0f, 0.5f, 0x000000FF, 195.0f, -6.0f, 11000},
    {-30.0f, 490.0f, -236.0f, 1.0f, 0xFFFFFFFF, 0.0f, 5.0f, 7500},
};

}  // namespace

Background_Desert::Background_Desert()
    : m_sun(LoadSurface("game/sun.hxtex", 2)),
      m_sky(LoadSurface("game/desert_sky.hxtex", 0)),
      m_pHills{LoadSurface("game/desert_hills2.hxtex", 2), LoadSurface("game/desert_hills.hxtex", 2)},
      m_figure(LoadSurface("game/desert_wobbly.hxtex", 2))
{
    m_zoom = {1.0f, 1.0f};
    m_fadeAlpha = 1.0f;
}

Background_Desert::~Background_Desert() = default;

void Background_Desert::Reset(bool refresh)
{
    if (refresh)
        SetWorldRectFromMap();
}

void Background_Desert::Render(const CL_Vec2<float>& cameraPos, float detail)
{
    const float w = m_screenSize.x;
    const float h = m_screenSize.y;
    Fill(0xB92117FF);
    BlitWhole(m_sky.get(), {0.0f, 0.0f}, {w / 32.0f, h / 48.0f}, 0);
    if (detail <= 0.1f)
        return;
    const uint32_t systemTick = Host().GetSystemTick();
    const float sunScale = 3.0f * m_zoom.x + 0.1f * SinPulse(4000, systemTick);
    BlitFrame(m_sun.get(), 0, 0, {w, 0.05f * h}, {sunScale, sunScale}, 1, 0x96C8FFC8);
    const float s = w / 512.0f;
    for (size_t r = 0; r < 2; ++r) {
        const DesertRow& row = kDesertRows[r];
        // On a screen 1024 pixels wide s is 2: the first row's bottom edge lies at h - 70, the
        // second's, with its negative lift, at h + 62, below the visible area.
        const float y = h + 2.0f - row.lift * s;
        // Taken once per row, so the figures on all tiles of that row lean alike.
        const float rotation = row.rotationBase + row.swing * SinPulse(row.period, systemTick);
        SurfaceAnim* hills = m_pHills[r].get();
        // The camera factor is 0.2 for the first row and 0.4 for the second, which is drawn later
        // and so covers the first.
        ForEachRowTile(RowStartX(static_cast<float>(r + 1) * 0.2f, cameraPos.x, m_zoom.x), 512.0f * s, w, [&](float x) {
            BlitWhole(hills, {x, y}, {s, s}, 4);
            BackgroundBlit figure;
            figure.surface = m_figure.get();
            figure.whole = true;
            figure.pos = {x + row.figureX * s, y + row.figureY * s};
            figure.scale = {row.figureScale * s, row.figureScale * s};
            figure.alignment = 1;
            figure.color = row.figureColor;
            figure.rotation = rotation;
            figure.pivotOffset = {0.6f, 1.0f};
            Host().Blit(figure);
        });
    }
    DrawFadeOverlay();
}
