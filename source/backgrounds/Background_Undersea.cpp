/*
 * Keeps a fixed pool of light shafts moving over a still backdrop. Update runs a countdown, wakes
 * at most one free shaft each time it expires, then advances the whole pool. Render draws the
 * shafts whose state is not 0. A shaft that has faded out goes back to state 0, which frees its
 * slot for a later Spawn.
 */
#include "source/backgrounds/Background_Undersea.h"

#include "engine/renderer/SurfaceAnim.h"
#include "engine/util/RandomUtils.h"

void LightRay::Spawn(const CL_Vec2<float>& zoom)
{
    x = RandomRangeFloat(0.0f, GetBackgroundHost().GetScreenSize().x);
    rotation = 350.0f;
    widthScale = RandomRangeFloat(1.0f, 4.0f) * zoom.x;
    // widthScale already contains zoom.x, so the height is zoomed through it as well.
    heightScale = RandomRangeFloat(0.7f, 3.0f) * widthScale;
    alpha = 0.0f;
    speed = 0.0f;
    y = -10.0f * heightScale;
    maxAlpha = RandomRangeFloat(0.2f, 1.0f);
    state = 1;
}

void LightRay::Update(float t)
{
    if (state == 0)
        return;
    // Speed builds up from 0, so alpha follows roughly 0.25 * seconds squared and needs about 2 s
    // to reach 1.0. Zeroing speed at the peak makes the fade start just as gently.
    speed += 0.5f * t;
    const float a = speed * t;
    const float b = speed * 0.5f * t;
    if (state == 1) {
        widthScale += b;
        alpha += a;
        heightScale += a;
        if (alpha >= maxAlpha) {
            alpha = maxAlpha;
            speed = 0.0f;
            state = 2;
        }
    } else {
        alpha -= a;
        widthScale -= b;
        heightScale -= b;
        if (alpha <= 0.0f) {
            alpha = 0.0f;
            state = 0;
        }
    }
}

Background_Undersea::Background_Undersea()
    : m_back(LoadSurface("game/under_back.hxtex", 0, true)), m_ray(LoadSurface("game/water_ray.hxtex", 0, true))
{
    m_zoom = {1.0f, 1.0f};
    m_fadeAlpha = 1.0f;
}

Background_Undersea::~Background_Undersea() = default;

void Background_Undersea::Reset(bool refresh)
{
    if (refresh)
        SetWorldRectFromMap();
    m_spawnTimer = 0.0f;
}

void Background_Undersea::Update()
{
    const float t = FrameSeconds();
    m_spawnTimer -= t;
    if (m_spawnTimer <= 0.0f) {
        // The timer restarts even when all slots are busy; that spawn is simply dropped.
        m_spawnTimer = RandomRangeFloat(0.05f, 0.5f);
        for (LightRay& ray : m_rays) {
            if (ray.state == 0) {
                ray.Spawn(m_zoom);
                break;
            }
        }
    }
    for (LightRay& ray : m_rays)
        ray.Update(t);
}

void Background_Undersea::Render(const CL_Vec2<float>&, float detail)
{
    BlitWhole(m_back.get(), {0.0f, 0.0f}, {m_screenSize.x / 8.0f, m_screenSize.y / 64.0f}, 0);
    if (detail <= 0.1f)
        return;
    for (const LightRay& ray : m_rays) {
        if (ray.state == 0)
            continue;
        const float alpha = 255.0f * ray.alpha;
        // Alpha is the low byte, clamped so that it cannot carry into blue: 0.5 gives 127, hence
        // 0xFFFFFF7F.
        BlitWhole(m_ray.get(), {ray.x, ray.y}, {ray.widthScale, ray.heightScale}, 5,
                  0xFFFFFF00u + static_cast<uint32_t>(alpha < 0.0f ? 0.0f : (alpha > 255.0f ? 255.0f : alpha)),
                  ray.rotation);
    }
    DrawFadeOverlay();
}
