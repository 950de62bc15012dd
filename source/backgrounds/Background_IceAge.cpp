/*
 * Builds an ice landscape in Reset and animates its aurora in Update. AddAurora sets the hue-cycle
 * flag on its strips, and Update uses that flag to pick them out of the back layers. The base
 * update runs first, and the strips' opacity, height and position are then changed on top of it.
 */
#include "source/backgrounds/Background_IceAge.h"

#include "engine/util/RandomUtils.h"
#include "source/backgrounds/ParallaxRows.h"

#include <cmath>

namespace {

// Scale in units of D = W / 1024.
constexpr ParallaxRow kIceAgeRows[] = {
    {900, 2, "game/icebg_2.hxtex", 1.0f, 30.0f, 0.0f, 0.0f, 0.95f, false, false, false, 0.0f, 0.0f, false},
    {800, 3, "game/icebg_3.hxtex", 1.0f, 50.0f, 0.0f, 0.0f, 1.1f, false, false, false, 0.0f, 0.0f, false},
};

}  // namespace

void Background_IceAge::Reset(bool refresh)
{
    const float d = Host().GetScreenSize().x / 1024.0f;
    SetSkyColor(0xF28224FF);
    AddTopLayer(0, "game/icebg_skybg.hxtex", d, 1.15f);
    AddBottomLayer(1, "game/icebg_1.hxtex", d, 0.55f);
    AddParallaxRows(*this, kIceAgeRows, d);
    AddAurora(d);
    Background_Customizable::Reset(refresh);
}

void Background_IceAge::AddAurora(float scale)
{
    const CL_Vec2<float> screen = Host().GetScreenSize();
    SurfaceAnim* surface = UseSurface(4, "game/icebg_aora.hxtex");
    for (int32_t row = 0; row < 2; ++row) {
        for (int32_t e = 29; e >= 0; --e) {
            RenderObject strip = MakeLayer(surface);
            // Counting e down makes the depths rise from 89971 to 90000 as the strips of a row are
            // added.
            strip.m_depth = 90000 - e;
            // A row fills half the screen in 30 steps. At a width of 1200 the strips stand 20
            // apart, row 0 from 0 to 580 and row 1 from 600 to 1180.
            const float x =
                static_cast<float>(row) * screen.x / 2.0f + static_cast<float>(e) * (screen.x / 2.0f) / 30.0f;
            // Dividing x by scale keeps the number of waves the same at any screen width.
            const float wave = row == 0 ? std::sin(0.02f * x / scale) : std::cos(0.02f * x / scale);
            strip.m_maxY = 0.45f * screen.y;
            strip.m_pos = {x, 0.45f * screen.y * (row == 0 ? 0.45f : 0.75f) + 0.045f * screen.y * wave};
            strip.m_startPos = strip.m_pos;
            strip.m_alignment = 2;
            strip.m_stepScale[0] = {scale, scale};
            strip.m_bHueCycle = true;
            strip.m_hueMin = 170.0f;
            strip.m_hueMax = 190.0f;
            strip.m_bHuePingPong = true;
            strip.m_hueSpeed = 10.0f;
            strip.m_hue = 170.0f + RandomRangeFloat(0.0f, 20.0f);
            AddBackLayer(strip);
        }
    }
}

void Background_IceAge::Update()
{
    Background_Customizable::Update();
    const float d = Host().GetScreenSize().x / 1024.0f;
    const double t = static_cast<double>(Host().GetActiveTick());
    for (size_t i = 0; i < m_backLayers.size(); ++i) {
        RenderObject& layer = m_backLayers[i];
        if (!layer.m_bHueCycle)
            continue;
        // The list index sets the speed of the sine, so neighbouring strips gradually fall out of
        // step.
        const float s = static_cast<float>(std::sin(t / 1000.0 * static_cast<double>(i) / 100.0));
        // Maps s from -1..1 to an alpha of 96 to 128, with 112 at s = 0. The mask below replaces
        // only the low byte, so the colour itself is kept.
        const uint32_t alpha = static_cast<uint32_t>((s * 0.5f + 0.5f) * 32.0f + 96.0f);
        layer.m_color = (layer.m_color & 0xFFFFFF00u) | alpha;
        layer.m_stepScale[0].y += s * 0.000125f * d;
        layer.m_pos.y -= s * 0.015f * d;
        layer.m_pos.x += s * 0.0015f * d;
    }
}
