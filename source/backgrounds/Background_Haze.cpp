/*
 * Keeps a pool of drifting mist puffs and draws them in two passes: those behind the world in
 * Render, those marked front in RenderForeground. Reset fills the pool, and Update sets from the
 * detail setting how many take part and ages them. Puffs read tint, screen size and picture from
 * the background that spawned them, so Spawn has to run before their Update or Draw.
 */
#include "source/backgrounds/Background_Haze.h"

#include "engine/core/EngineColor.h"
#include "engine/core/FloatToInt.h"
#include "engine/renderer/SurfaceAnim.h"
#include "engine/util/RandomUtils.h"
#include "source/backgrounds/BackgroundRows.h"
#include "source/backgrounds/MistRow.h"

#include <algorithm>

// Rolls all of a puff's values anew. With randomAlpha the puff may appear half formed, which suits
// filling the whole pool at once; without it the puff starts invisible and fades in.
void HazePuff::Spawn(Background_Haze* newOwner, bool randomAlpha)
{
    const CL_Vec2<float> screen = GetBackgroundHost().GetScreenSize();
    owner = newOwner;
    front = RandomInt(2) == 0;
    x = RandomRangeFloat(0.0f, screen.x);
    y = RandomRangeFloat(-0.25f * screen.y, screen.y);
    // Each channel lies between half and full tint, the same limits Update keeps to.
    red = RandomRangeFloat(0.5f * owner->m_tint[0], owner->m_tint[0]);
    green = RandomRangeFloat(0.5f * owner->m_tint[1], owner->m_tint[1]);
    blue = RandomRangeFloat(0.5f * owner->m_tint[2], owner->m_tint[2]);
    vx = RandomRangeFloat(-50.0f, 50.0f);
    vy = RandomRangeFloat(-10.0f, 10.0f);
    life = RandomRangeFloat(2.0f, 10.0f);
    alpha = randomAlpha ? RandomRangeFloat(0.0f, 1.0f) : 0.0f;
    if (front)
        alpha *= 0.5f;
    mirrored = RandomInt(2) == 1;
    scale = RandomRangeFloat(0.5f, 1.0f);
}

void HazePuff::Update(float t)
{
    if (!active)
        return;
    life -= t;
    // Alpha changes by a quarter per second: a back puff needs 4 seconds to go from 0 to 1, a
    // front puff 2 seconds to reach its limit of 0.5. A puff whose life has run out fades
    // completely before it respawns, so it does not vanish abruptly.
    const float step = t * 0.25f;
    if (life <= 0.0f) {
        alpha -= step;
        if (alpha <= 0.0f)
            Spawn(owner, false);
    } else {
        alpha = std::min(alpha + step, front ? 0.5f : 1.0f);
    }
    // One random channel drifts per update. The std::max further down keeps the upper limit from
    // falling below the lower one for a negative tint, which std::clamp does not allow.
    float* channels[3] = {&red, &green, &blue};
    const int32_t k = RandomInt(3);
    *channels[k] += RandomRangeFloat(-t / 8.0f, t / 8.0f);
    *channels[k] =
        std::clamp(*channels[k], 0.5f * owner->m_tint[static_cast<size_t>(k)],
                   std::max(0.5f * owner->m_tint[static_cast<size_t>(k)], owner->m_tint[static_cast<size_t>(k)]));
    // Holding green and blue at or below red keeps the drift from turning a warm haze greenish or
    // bluish.
    if (owner->m_bWarmTint) {
        green = std::min(green, red);
        blue = std::min(blue, red);
    }
    x += t * vx;
    y += t * vy;
    vx = std::clamp(vx + RandomRangeFloat(-t, t), -50.0f, 50.0f);
    vy = std::clamp(vy + RandomRangeFloat(-t, t), -10.0f, 10.0f);
    const float height = owner->m_screenSize.y;
    if (y < -0.5f * height || y > height)
        Spawn(owner, false);
}

void HazePuff::Draw() const
{
    if (active)
        DrawMistRow(owner->m_haze.get(), x, y, scale, MistColor(red, green, blue, alpha), mirrored);
}

Background_Haze::Background_Haze()
    : m_haze(LoadSurface("game/haze.hxtex", 2)),
      m_skyline(LoadSurface("game/city2_skyline.hxtex", 2)),
      m_sky(LoadSurface("game/sunset.hxtex", 0))
{
    m_zoom = {1.0f, 1.0f};
    m_fadeAlpha = 1.0f;
}

Background_Haze::~Background_Haze() = default;

void Background_Haze::SetColor(int32_t red, int32_t green, int32_t blue)
{
    m_tint = {static_cast<float>(red) / 255.0f, static_cast<float>(green) / 255.0f, static_cast<float>(blue) / 255.0f};
    // Existing puffs carry colours drawn from the old tint, so they are respawned to show the new
    // one at once.
    for (HazePuff& puff : m_puffs)
        puff.Spawn(this, true);
}

void Background_Haze::Reset(bool refresh)
{
    if (refresh)
        SetWorldRectFromMap();
    m_puffs.clear();
    for (size_t i = 0; i < kPuffs; ++i) {
        m_puffs.emplace_back();
        m_puffs.back().Spawn(this, true);
    }
}

void Background_Haze::Update()
{
    const int32_t n = TruncateToInt(Host().GetSettingFloat("graphic_detail") * 20.0f);
    // A detail of 0.5 asks for 10 puffs. A negative n becomes a huge unsigned number and so also
    // ends at kPuffs.
    m_activeCount = static_cast<uint32_t>(n) > kPuffs ? static_cast<uint32_t>(kPuffs) : static_cast<uint32_t>(n);
    const float t = FrameSeconds();
    for (size_t i = 0; i < m_puffs.size(); ++i) {
        m_puffs[i].active = i <= m_activeCount;
        m_puffs[i].Update(t);
    }
}

void Background_Haze::DrawSkylineRow(const CL_Vec2<float>& cameraPos)
{
    const float s = m_screenSize.x / 512.0f;
    const float bottom = m_screenSize.y + 2.0f;
    SurfaceAnim* skyline = m_skyline.get();
    ForEachRowTile(RowStartX(4.0f * 0.2f, cameraPos.x, m_zoom.x), 512.0f * s, m_screenSize.x, [&](float x) {
        BlitWhole(skyline, {x, bottom}, {s, s}, 4);
    });
}

void Background_Haze::Render(const CL_Vec2<float>& cameraPos, float detail)
{
    Fill(MakeColor(static_cast<uint32_t>(128.0f * m_tint[0]), static_cast<uint32_t>(128.0f * m_tint[1]),
                   static_cast<uint32_t>(128.0f * m_tint[2]), 255));
    if (m_bSunsetSky)
        BlitWhole(m_sky.get(), {0.0f, 0.0f}, {m_screenSize.x / 32.0f, m_screenSize.y / 32.0f}, 0);
    if (detail <= 0.1f)
        return;
    bool skylineDrawn = false;
    const size_t active = std::min<size_t>(m_activeCount, m_puffs.size());
    for (size_t i = 0; i < active; ++i) {
        // The skyline goes in halfway through the puffs, leaving haze both behind and before it:
        // with 20 active it is drawn ahead of puff 10. The test counts front puffs too, although
        // they are not drawn here.
        if (i >= m_activeCount / 2 && m_bSunsetSky && !skylineDrawn) {
            DrawSkylineRow(cameraPos);
            skylineDrawn = true;
        }
        if (!m_puffs[i].front)
            m_puffs[i].Draw();
    }
    DrawFadeOverlay();
}

void Background_Haze::RenderForeground(const CL_Vec2<float>&, float detail)
{
    if (detail < 0.6f)
        return;
    m_haze->SetBlendingMode(1);
    const size_t active = std::min<size_t>(m_activeCount, m_puffs.size());
    for (size_t i = 0; i < active; ++i) {
        if (m_puffs[i].front)
            m_puffs[i].Draw();
    }
    // Render draws the back puffs with this same surface, so the mode it was loaded with is put
    // back.
    m_haze->SetBlendingMode(2);
}
