/*
 * Runs one snow scene from a constant Scene record, so the day and night classes differ only in
 * the record they pass on. Update advances the cloud scroll and the flakes. Render paints what
 * lies behind the world, and RenderForeground draws the flakes first and the cloud band over them.
 */
#include "source/backgrounds/Background_Snow.h"

#include "engine/renderer/SurfaceAnim.h"
#include "engine/util/RandomUtils.h"
#include "source/backgrounds/BackgroundRows.h"

namespace {

constexpr Background_Snow::Scene kSnowScene{"game/snow_clouds1.hxtex", 0xEFCE3DFF, 0xFFFFFFFF, 1024.0f, -1.0f};
constexpr Background_Snow::Scene kNightSnowScene{"game/city_clouds2.hxtex", 0x1A1312FF, 0x463228FF, 512.0f, -20.0f};

}  // namespace

Background_Snow::Background_Snow() : Background_Snow(kSnowScene) {}

Background_NightSnow::Background_NightSnow() : Background_Snow(kNightSnowScene) {}

// The record is kept by reference, so it must outlive the background; the two constants above have
// static lifetime.
Background_Snow::Background_Snow(const Scene& scene) : m_clouds(LoadSurface(scene.cloudPath, 2)), m_scene(scene)
{
    m_cloudScroll = RandomRangeFloat(0.0f, 1024.0f);
}

Background_Snow::~Background_Snow() = default;

void Background_Snow::Reset(bool refreshWorld)
{
    StartSnow(refreshWorld);
}

void Background_Snow::Update()
{
    const float t = FrameSeconds();
    m_cloudScroll += 200.0f * 0.1f * t;
    // At 20 units a second a wrap comes about every 51 seconds. 1024 units span one tile at
    // divisor 1024 and two at 512, so neither scene shows a jump.
    if (m_cloudScroll >= 1024.0f)
        m_cloudScroll -= 1024.0f;
    m_snow.Update(0.0f, t);
}

void Background_Snow::Render(const CL_Vec2<float>& cameraPos, float detail)
{
    Fill(m_scene.skyColor);
    if (detail <= 0.1f)
        return;
    DrawHills(cameraPos, m_scene.hillTint);
    DrawFadeOverlay();
}

void Background_Snow::RenderForeground(const CL_Vec2<float>& cameraPos, float detail)
{
    m_snow.Draw(cameraPos, m_zoom, detail, 0.3f);
    const float w = m_screenSize.x;
    const float s = w / m_scene.cloudScaleDivisor;
    const float top = m_scene.cloudTop * s;
    SurfaceAnim* clouds = m_clouds.get();
    ForEachRowTile(RowStartX(3.0f * 0.2f, cameraPos.x, m_zoom.x, -s * m_cloudScroll), w, w, [&](float x) {
        BlitWhole(clouds, {x, top}, {s, s}, 0);
    });
}
