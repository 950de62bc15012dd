/*
 * Keeps a set of flakes falling through the camera view and draws a share of them. Scatter must
 * run first, since Update and Draw only handle flakes already in the list. Update also runs the
 * countdown that spreads the flakes anew.
 */
#include "source/backgrounds/SnowField.h"

#include "engine/core/FloatToInt.h"
#include "source/backgrounds/BackgroundHost.h"

#include <algorithm>

void SnowField::Scatter()
{
    const CL_Rect<float> view = GetBackgroundHost().GetCameraViewRect();
    for (size_t i = 0; i < kFlakes; ++i) {
        m_flakes.emplace_back();
        m_flakes.back().Spawn(view, -1);
    }
}

void SnowField::Update(float wind, float seconds)
{
    const CL_Rect<float> view = GetBackgroundHost().GetCameraViewRect();
    // Scatter appends without clearing, so the count is capped at 250.
    const size_t count = std::min(m_flakes.size(), kFlakes);
    if (m_rescatterTimer > 0.0f) {
        m_rescatterTimer -= seconds;
        if (m_rescatterTimer <= 0.0f) {
            m_rescatterTimer = 0.0f;
            for (size_t i = 0; i < count; ++i)
                m_flakes[i].Spawn(view, -1);
        }
    }
    int32_t respawned = 0;
    for (size_t i = 0; i < count; ++i) {
        if (m_flakes[i].Update(view, wind, seconds))
            ++respawned;
    }
    // Many flakes leaving in one frame means the view jumped, and respawning would crowd them at
    // the edges. The timer gets one frame's length, so the next frame of at least that length
    // scatters them.
    if (respawned > 62)
        m_rescatterTimer = seconds;
}

void SnowField::Draw(const CL_Vec2<float>& cameraPos, const CL_Vec2<float>& zoom, float detail, float flakeScale) const
{
    IBackgroundHost& host = GetBackgroundHost();
    const float cameraZoom = host.GetCameraZoom().x;
    // At zoom 4 the share is 0.5, so detail 1 draws 125 flakes. A zoom of 0 skips the division.
    const float share = cameraZoom > 0.0f ? std::min(1.0f, 2.0f / cameraZoom) : 1.0f;
    const int32_t wanted = TruncateToInt(share * detail * static_cast<float>(kFlakes));
    // A negative count must become 0 before the cast, or it would turn into a huge size.
    const size_t count = std::min(m_flakes.size(), static_cast<size_t>(wanted > 0 ? wanted : 0));
    SurfaceAnim* sheet = host.GetParticleSheet();
    for (size_t i = 0; i < count; ++i) {
        const Snowflake& flake = m_flakes[i];
        BackgroundBlit blit;
        blit.surface = sheet;
        blit.frameX = 15;
        blit.frameY = 3;
        blit.pos = {(flake.x - cameraPos.x) * zoom.x, (flake.y - cameraPos.y) * zoom.y};
        blit.scale = {flakeScale * zoom.x, flakeScale * zoom.y};
        blit.alignment = 1;
        blit.rotation = flake.rotation;
        host.Blit(blit);
    }
}
