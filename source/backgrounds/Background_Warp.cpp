/*
 * Draws a space backdrop with a set of stars that turn in place or, for weather id 15, also stream
 * to the left. Reset scatters the stars over the screen; Update moves them and sends those that
 * leave on the left back through Init, beyond the right edge. Render shows a share of them that
 * depends on the detail level.
 */
#include "source/backgrounds/Background_Warp.h"

#include "engine/core/EngineColor.h"
#include "engine/renderer/SurfaceAnim.h"
#include "engine/util/RandomUtils.h"
#include "source/backgrounds/SkyStar.h"

#include <algorithm>

void WarpStar::Init(bool onScreen)
{
    const CL_Vec2<float> screen = GetBackgroundHost().GetScreenSize();
    x = RandomRangeFloat(-8.0f, screen.x + 8.0f);
    y = RandomRangeFloat(-8.0f, screen.y + 8.0f);
    if (!onScreen)
        x += screen.x + 100.0f;
    rotation = RandomRangeFloat(0.0f, 360.0f);
    scale = RandomRangeFloat(0.2f, 2.0f) * screen.x / 1024.0f;
    // Speed follows size, so large stars pass small ones and give depth: on a 1024 pixel screen, 2
    // to 20 pixels per update.
    vx = -10.0f * scale;
    color = PaleStarTint(RandomRangeInt(0, 4), SkyStarAlpha(scale));
    cell = RandomRangeInt(0, 7);
    spin = RandomRangeFloat(-90.0f, 90.0f);
}

Background_Warp::Background_Warp(int32_t weatherId)
    : m_weatherId(weatherId),
      m_stars(LoadSurface("game/stars.hxtex", 2, false, 4, 4)),
      m_back(LoadSurface("game/warp_back.hxtex", 0, true))
{
    m_zoom = {1.0f, 1.0f};
    m_fadeAlpha = 1.0f;
}

Background_Warp::~Background_Warp() = default;

void Background_Warp::Reset(bool refresh)
{
    if (refresh)
        SetWorldRectFromMap();
    for (size_t i = 0; i < kStars; ++i) {
        m_warpStars.emplace_back();
        m_warpStars.back().Init(true);
    }
}

void Background_Warp::Update()
{
    const float t = FrameSeconds();
    for (size_t i = 0; i < m_warpStars.size() && i < kStars; ++i) {
        WarpStar& star = m_warpStars[i];
        star.rotation += t * star.spin;
        if (star.rotation >= 360.0f)
            star.rotation -= 360.0f;
        if (star.rotation < 0.0f)
            star.rotation = 0.0f;
        if (m_weatherId == 15)
            star.x += star.vx;
        // Reached only when the stars stream, since Init places them no further left than -8.
        if (star.x < -100.0f)
            star.Init(false);
    }
}

void Background_Warp::Render(const CL_Vec2<float>&, float detail)
{
    BlitWhole(m_back.get(), {0.0f, 0.0f}, {m_screenSize.x / 32.0f, m_screenSize.y / 32.0f}, 0);
    if (detail <= 0.1f) {
        Fill(MakeColor(1, 9, 63, 255));
        return;
    }
    // Detail thins the field: 0.5 shows the first 100 stars.
    const size_t wanted = static_cast<size_t>(std::max(0, static_cast<int32_t>(detail * 200.0f)));
    const size_t shown = std::min({m_warpStars.size(), kStars, wanted});
    for (size_t i = 0; i < shown; ++i) {
        const WarpStar& star = m_warpStars[i];
        // The sheet has four columns, so cell 6 is column 2, row 1.
        BlitFrame(m_stars.get(), star.cell % 4, star.cell / 4, {star.x, star.y}, {star.scale, star.scale}, 1,
                  star.color, star.rotation);
    }
    DrawFadeOverlay();
}
