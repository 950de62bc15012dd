/*
 * Layers a fill, a sky texture, stars, a moon and three hill rows from back to front. Reset adds
 * the stars and Update turns them, while the hills have no state of their own: Render works out
 * their positions from the camera on each call. Both the full and the low-detail path draw the
 * moon through DrawMoon.
 */
#include "source/backgrounds/Background_Pagoda.h"

#include "engine/core/EngineColor.h"
#include "engine/renderer/SurfaceAnim.h"
#include "source/backgrounds/BackgroundRows.h"
#include "source/backgrounds/StarField.h"

namespace {

// Parallax and bottom edge (in units of the scale above the screen's bottom) of each hill row.
struct PagodaHillRow {
    // A larger parallax is used for the rows drawn later, which lie nearer the viewer.
    float parallax;
    float lift;
};
constexpr PagodaHillRow kPagodaHillRows[3] = {{0.2f, 128.0f}, {0.4f, 0.0f}, {0.8f, 0.0f}};

}  // namespace

Background_Pagoda::Background_Pagoda(int32_t starVariant)
    : m_starVariant(starVariant),
      m_moon(LoadSurface("game/moon.hxtex", 2)),
      m_stars(LoadSurface("game/stars.hxtex", 2, false, 4, 4)),
      m_pHills{LoadSurface("game/hills3_pg.hxtex", 2), LoadSurface("game/hills2_pg.hxtex", 2),
               LoadSurface("game/hills1_pg.hxtex", 2)},
      m_sky(LoadSurface("game/sky_pg.hxtex", 0, true))
{
    m_zoom = {1.0f, 1.0f};
    m_fadeAlpha = 1.0f;
}

Background_Pagoda::~Background_Pagoda() = default;

void Background_Pagoda::Reset(bool atPlayer)
{
    if (atPlayer)
        SetWorldRectFromMap();
    AddStarField(m_skyStars, m_starVariant);
}

void Background_Pagoda::Update()
{
    TurnStarField(m_skyStars, FrameSeconds());
}

void Background_Pagoda::DrawMoon()
{
    const float moonScale = m_screenSize.x / 161.0f / 6.0f;
    BlitFrame(m_moon.get(), 0, 0, {m_screenSize.x * 0.1f, m_screenSize.y * 0.1f}, {moonScale, moonScale}, 0);
}

void Background_Pagoda::Render(const CL_Vec2<float>& cameraPos, float graphicDetail)
{
    const float w = m_screenSize.x;
    const float h = m_screenSize.y;
    Fill(MakeColor(15, 60, 68, 255));
    BlitWhole(m_sky.get(), {0.0f, 0.0f}, {w * 0.5f, h / 40.0f}, 0);
    // Low detail stops after the moon, leaving out stars, hills and the fade overlay.
    if (graphicDetail <= 0.1f) {
        DrawMoon();
        return;
    }
    DrawStarField(m_skyStars, m_stars.get());
    DrawMoon();
    const float s = w / 512.0f;
    for (size_t row = 0; row < 3; ++row) {
        // Rows with no lift end two pixels below the screen. On a screen 1024 wide s is 2, so the
        // first row ends 254 pixels above the bottom.
        const float y = h + 2.0f - kPagodaHillRows[row].lift * s;
        SurfaceAnim* hills = m_pHills[row].get();
        ForEachRowTile(RowStartX(kPagodaHillRows[row].parallax, cameraPos.x, m_zoom.x), 512.0f * s, w, [&](float x) {
            BlitWhole(hills, {x, y}, {s, s}, 4);
        });
        // The raised first row leaves a gap beneath it. The band fills that gap, overlapping the
        // row by a pixel, and must come before the nearer rows, which are drawn over it.
        if (row == 0)
            Host().FillRect({0.0f, y - 1.0f, w, h}, MakeColor(10, 38, 42, 255));
    }
    DrawFadeOverlay();
}
