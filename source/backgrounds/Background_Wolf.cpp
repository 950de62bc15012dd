/*
 * Shows a night sky in which wolves fade in while rising and fade out while sinking, each on its
 * own random cycle. The constructor places the wolves, and Reset adds only the stars. Update turns
 * the stars and steps each wolf from waiting to rising to sinking, then Respawn picks a new place
 * and delay. Render paints from back to front, so the hills cover the stars and moon, and the
 * wolves appear over the hills.
 */
#include "source/backgrounds/Background_Wolf.h"

#include "engine/core/EngineColor.h"
#include "engine/renderer/SurfaceAnim.h"
#include "engine/util/RandomUtils.h"
#include "source/backgrounds/NightHills.h"
#include "source/backgrounds/StarField.h"

void Background_Wolf::SkyWolf::Respawn()
{
    state = 0;
    delay = RandomRangeFloat(0.0f, 5.0f);
    x = RandomRangeFloat(0.0f, 1024.0f);
    y = RandomRangeFloat(256.0f, 1024.0f);
    alpha = 0.0f;
    scale = RandomRangeFloat(0.5f, 1.0f);
    // Wolves in the left half are mirrored.
    flip = x < 512.0f;
}

Background_Wolf::Background_Wolf()
    : m_wolves(3),
      m_moon(LoadSurface("game/moon.hxtex", 2)),
      m_stars(LoadSurface("game/stars.hxtex", 2, false, 4, 4)),
      m_wolf(LoadSurface("game/sky_wlf.hxtex", 1, true)),
      m_pHills{LoadSurface("game/hills3.hxtex", 2), LoadSurface("game/hills2.hxtex", 2),
               LoadSurface("game/hills1.hxtex", 2)},
      m_sky(LoadSurface("game/new_sky.hxtex", 0, true))
{
    m_zoom = {1.0f, 1.0f};
    m_fadeAlpha = 1.0f;
    // Without this, every wolf would have zero delay and start together at the top left corner.
    for (SkyWolf& wolf : m_wolves)
        wolf.Respawn();
}

Background_Wolf::~Background_Wolf() = default;

void Background_Wolf::Reset(bool atPlayer)
{
    if (atPlayer)
        SetWorldRectFromMap();
    AddStarField(m_skyStars, 22);
}

void Background_Wolf::Update()
{
    const float t = FrameSeconds();
    TurnStarField(m_skyStars, t);
    for (SkyWolf& wolf : m_wolves) {
        if (wolf.state == 0) {
            wolf.delay -= t;
            if (wolf.delay <= 0.0f) {
                wolf.state = 1;
                wolf.delay = 3.0f;
            }
        } else if (wolf.state == 1) {
            // Full brightness takes 3 s, in which the wolf climbs 21 virtual units; the fade below
            // takes 4 s and sinks it by 20.
            wolf.alpha += t / 3.0f;
            wolf.y -= 7.0f * t;
            if (wolf.alpha >= 1.0f) {
                wolf.alpha = 1.0f;
                wolf.state = 2;
            }
        } else {
            wolf.alpha -= 0.25f * t;
            wolf.y += 5.0f * t;
            if (wolf.alpha <= 0.0f)
                wolf.Respawn();
        }
    }
}

void Background_Wolf::Render(const CL_Vec2<float>& cameraPos, float graphicDetail)
{
    const float w = m_screenSize.x;
    const float h = m_screenSize.y;
    Fill(MakeColor(200, 34, 1, 255));
    BlitWhole(m_sky.get(), {0.0f, 0.0f}, {w * 0.125f, h / 64.0f}, 0);
    if (graphicDetail <= 0.1f) {
        // Low detail uses a smaller moon near the corner: at a width of 1932 the scale is 2,
        // against 3 in the full scene.
        const float moonScale = w / 161.0f / 6.0f;
        BlitFrame(m_moon.get(), 0, 0, {w * 0.1f, h * 0.1f}, {moonScale, moonScale}, 0);
        return;
    }
    DrawStarField(m_skyStars, m_stars.get());
    const float moonScale = w / 161.0f * 0.25f;
    BlitFrame(m_moon.get(), 0, 0, {w * 0.5f, h * 0.1f}, {moonScale, moonScale}, 1);
    for (int32_t row = 0; row < 3; ++row)
        DrawNightHillRow(m_pHills[static_cast<size_t>(row)].get(), row, cameraPos, m_zoom.x, m_screenSize,
                         MakeColor(0, 0, 0, 255));
    for (const SkyWolf& wolf : m_wolves) {
        if (wolf.alpha <= 0.0f)
            continue;
        const float scale = wolf.scale * w / 1024.0f;
        // Maps the 1024 x 1024 virtual place to the screen: x = 512 on a 1920 pixel width is 960.
        // Update keeps alpha at 1.0 or less and zero is skipped above, so the colour's low byte
        // cannot overflow.
        BlitFrame(m_wolf.get(), 0, 0, {wolf.x * w / 1024.0f, wolf.y * h / 1024.0f}, {scale, scale}, 1,
                  0xFFFFFF00u + static_cast<uint32_t>(255.0f * wolf.alpha), 0.0f, wolf.flip);
    }
    DrawFadeOverlay();
}
