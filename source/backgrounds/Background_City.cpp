/*
 * Simulates rain at graded depths and uses the drops' order to place the scenery among them. Reset
 * creates drops with depth rising by index, and Update moves them and recycles those that leave
 * the bottom. Render walks them from far to near, slipping in the skyline and two cloud rows at
 * set depths, so RespawnDrop must leave depth alone for that order to hold.
 */
#include "source/backgrounds/Background_City.h"

#include "engine/renderer/SurfaceAnim.h"
#include "engine/util/RandomUtils.h"
#include "source/backgrounds/BackgroundRows.h"

#include <algorithm>

Background_City::Background_City()
    : m_pCloudRows{LoadSurface("game/city_clouds3.hxtex", 2), LoadSurface("game/city_clouds2.hxtex", 2),
                   LoadSurface("game/city_clouds1.hxtex", 2)},
      m_skyline(LoadSurface("game/city_skyline.hxtex", 2)),
      m_sky(LoadSurface("game/city_sky.hxtex", 0, true))
{
    for (float& scroll : m_cloudScrolls)
        scroll = RandomRangeFloat(0.0f, 512.0f);
    m_zoom = {1.0f, 1.0f};
    m_fadeAlpha = 1.0f;
    StartLoop(m_sound, "audio/rain_loop.wav");
}

Background_City::~Background_City() = default;

void Background_City::RespawnDrop(Raindrop& drop, bool fromTop) const
{
    const CL_Vec2<float> screen = Host().GetScreenSize();
    // Render subtracts depth times the camera x, so the same amount is added here to land the drop
    // around the current view. With depth 0.5 and the camera at 1000, that is 500.
    drop.x = RandomRangeFloat(-0.5f * screen.x, 1.5f * screen.x) + drop.depth * Host().GetCameraPos().x;
    drop.y = fromTop ? RandomRangeFloat(-0.25f * screen.y, 0.0f) : RandomRangeFloat(0.0f, screen.y);
    // Nearer drops are larger, and a drop of depth 0 has no size.
    drop.scale = RandomRangeFloat(0.5f, 2.0f) * drop.depth;
}

void Background_City::Reset(bool refreshWorld)
{
    if (refreshWorld)
        SetWorldRectFromMap();
    for (size_t i = 0; i < kDrops; ++i) {
        Raindrop drop;
        // Steps of 1/200 keep the drops sorted from far to near.
        drop.depth = static_cast<float>(i) / 200.0f;
        RespawnDrop(drop, false);
        m_drops.push_back(drop);
    }
}

void Background_City::Update()
{
    const float dt = FrameSeconds();
    for (size_t i = 0; i < 3; ++i) {
        // Rows 0 to 2 drift at 10, 20 and 30 picture units a second.
        m_cloudScrolls[i] += 10.0f * static_cast<float>(i + 1) * dt;
        if (m_cloudScrolls[i] >= 512.0f)
            m_cloudScrolls[i] -= 512.0f;
    }
    for (size_t i = 0; i < m_drops.size() && i < kDrops; ++i) {
        Raindrop& drop = m_drops[i];
        // The slant grows with depth: 100 pixels a second to the left at depth 0 and 200 at depth
        // 1, while all fall at 600.
        drop.x -= (0.5f + 0.5f * drop.depth) * 200.0f * dt;
        drop.y += 600.0f * dt;
        // The drop restarts above the screen, up to a quarter of its height, so it falls into view
        // instead of appearing in the middle.
        if (drop.y > m_screenSize.y)
            RespawnDrop(drop, true);
    }
}

void Background_City::DrawSkyline(const CL_Vec2<float>& cameraPos)
{
    const float s = m_screenSize.x / 512.0f;
    SurfaceAnim* skyline = m_skyline.get();
    const float bottom = m_screenSize.y + 2.0f;
    // The factor 0.8 makes the skyline shift more with the camera than the cloud rows, which use
    // 0.2 to 0.6.
    ForEachRowTile(RowStartX(4.0f * 0.2f, cameraPos.x, m_zoom.x), 512.0f * s, m_screenSize.x, [&](float x) {
        BlitWhole(skyline, {x, bottom}, {s, s}, 4);
    });
}

void Background_City::DrawCloudRow(int32_t row, const CL_Vec2<float>& cameraPos)
{
    const float s = m_screenSize.x / 512.0f;
    SurfaceAnim* clouds = m_pCloudRows[static_cast<size_t>(row)].get();
    const float offset = -s * m_cloudScrolls[static_cast<size_t>(row)];
    ForEachRowTile(RowStartX(static_cast<float>(row + 1) * 0.2f, cameraPos.x, m_zoom.x, offset), 512.0f * s,
                   m_screenSize.x, [&](float x) {
                       BlitWhole(clouds, {x, -20.0f * s}, {s, s}, 0);
                   });
}

void Background_City::Render(const CL_Vec2<float>& cameraPos, float graphicDetail)
{
    BlitWhole(m_sky.get(), {0.0f, 0.0f}, {m_screenSize.x * 0.125f, m_screenSize.y / 64.0f}, 0);
    if (graphicDetail <= 0.1f)
        return;
    SurfaceAnim* sheet = Host().GetParticleSheet();
    // Between the drops: the skyline after the first drop deeper than 0.2, then cloud rows 0 and 1
    // after the first deeper than 0.4 and 0.6.
    constexpr float kCityLayerDepths[3] = {0.2f, 0.4f, 0.6f};
    size_t nextLayer = 0;
    for (size_t i = 0; i < m_drops.size() && i < kDrops; ++i) {
        const Raindrop& drop = m_drops[i];
        BlitFrame(sheet, 1, 3, {drop.x - drop.depth * cameraPos.x, drop.y}, {drop.scale, drop.scale}, 1, 0xFFFFFFFF,
                  20.0f);
        // At most one layer follows a drop. Depth 40/200 only equals 0.2, so the skyline comes
        // after drop 41, at 0.205. These three layers depend on the drops: with an empty list none
        // of them is drawn.
        if (nextLayer < 3 && drop.depth > kCityLayerDepths[nextLayer]) {
            if (nextLayer == 0)
                DrawSkyline(cameraPos);
            else
                DrawCloudRow(static_cast<int32_t>(nextLayer) - 1, cameraPos);
            ++nextLayer;
        }
    }
    // The nearest cloud row covers all the drops.
    DrawCloudRow(2, cameraPos);
    DrawFadeOverlay();
}
