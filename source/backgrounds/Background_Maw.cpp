/*
 * Draws one turning texture and feeds particle effects into the world. Update advances the spawn
 * timer, the count of small effects and the angle; Render reads the angle. Reset zeroes all three,
 * so a restarted background owes no effects.
 */
#include "source/backgrounds/Background_Maw.h"

#include "engine/renderer/SurfaceAnim.h"
#include "engine/util/RandomUtils.h"

#include <algorithm>

namespace {

constexpr int32_t kMawSmallEffect = 54;
constexpr int32_t kMawBigEffect = 56;
// One small effect is owed per whole 50 ms; the slack keeps float rounding from dropping the last
// one of a capped half second (which owes ten).
constexpr float kMawSpawnStep = 0.05f;
constexpr float kMawSpawnSlack = 0.0001f;

}  // namespace

Background_Maw::Background_Maw() : m_backdrop(LoadSurface("game/sky_twirl.hxtex", 0))
{
    m_zoom = {1.0f, 1.0f};
    m_fadeAlpha = 1.0f;
    StartLoop(m_sound, "audio/wind_loop.wav");
}

Background_Maw::~Background_Maw() = default;

void Background_Maw::Reset(bool atPlayer)
{
    if (atPlayer)
        SetWorldRectFromMap();
    const CL_Vec2<float> screen = Host().GetScreenSize();
    SetZoom({screen.x / 1024.0f, screen.y / 1024.0f});
    m_twirlAngle = 0.0f;
    m_spawnTimer = 0.0f;
    m_spawnCount = 0;
}

void Background_Maw::Update()
{
    IBackgroundHost& host = Host();
    const float dt = FrameSeconds();
    // The cap keeps a long frame from owing more than ten effects. A timer at 0.12 spawns two and
    // carries 0.02 into the next frame.
    m_spawnTimer = std::min(m_spawnTimer + dt, 0.5f);
    const CL_Vec2<int32_t> tiles = host.GetWorldTiles();
    const float w = static_cast<float>(tiles.x * 32);
    const float h = static_cast<float>(tiles.y * 32);
    while (m_spawnTimer > kMawSpawnStep - kMawSpawnSlack) {
        ++m_spawnCount;
        m_spawnTimer -= kMawSpawnStep;
        host.SpawnEffect(kMawSmallEffect, {RandomRangeFloat(0.0f, w), RandomRangeFloat(0.0f, h)}, 0.0f, 0.0f);
    }
    if (host.GetSettingFloat("graphic_detail") > 0.25f) {
        // The count keeps growing while detail is 0.25 or lower, so this cap limits the catch-up
        // to two big effects once detail is raised.
        m_spawnCount = std::min(m_spawnCount, 10);
        while (m_spawnCount > 4) {
            m_spawnCount -= 5;
            host.SpawnEffect(kMawBigEffect, {w * 0.5f, h * 0.25f}, 0.0f, 0.0f);
        }
    }
    m_twirlAngle += dt * 45.0f;
    if (m_twirlAngle >= 360.0f)
        m_twirlAngle -= 360.0f;
}

void Background_Maw::Render(const CL_Vec2<float>&, float graphicDetail)
{
    // Update keeps adding to the angle, so the texture stands still at low detail because the
    // angle is cleared before each draw.
    if (graphicDetail < 0.2f)
        m_twirlAngle = 0.0f;
    // Scales by the longer side: 1024 by 768 gives 2.5.
    const float s = std::max(m_screenSize.x, m_screenSize.y) / 512.0f * 1.25f;
    const CL_Rect<float> screen = ScreenRect();
    BlitWhole(m_backdrop.get(), {(screen.left + screen.right) / 2.0f, (screen.top + screen.bottom) / 2.0f}, {s, s}, 1,
              0xFFFFFFFF, m_twirlAngle);
    DrawFadeOverlay();
}
