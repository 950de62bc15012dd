/*
 * Derives the creature's whole pose from one swinging arm angle, so the hop, legs and head stay in
 * time with the wave. Animate moves that angle and sends out the effects, and Draw turns the
 * result into part positions at the current zoom. Update advances the clouds, snow and creature;
 * the foreground pass draws the creature first, then the snow and the cloud band over it.
 */
#include "source/backgrounds/Background_BramchHappy.h"

#include "engine/renderer/SurfaceAnim.h"
#include "engine/util/RandomUtils.h"
#include "source/backgrounds/BackgroundRows.h"

#include <algorithm>

namespace {

constexpr int32_t kBramchHappyEffect = 13;

}  // namespace

void Background_BramchHappy::Creature::Animate(float t)
{
    IBackgroundHost& host = GetBackgroundHost();
    // The cap limits the catch-up after a long frame: from 3.0 the loop runs five times and stops
    // at 0.5.
    m_emitTimer = std::min(m_emitTimer + t, 3.0f);
    while (m_emitTimer > 0.5f) {
        m_emitTimer -= 0.5f;
        int32_t netId = 0;
        // Without a networked object the turn passes with no effect, but its half second is still
        // used up.
        if (host.GetRandomNetId(&netId)) {
            const CL_Vec2<float> at{m_pos.x + static_cast<float>(RandomRangeInt(-40, 40)),
                                    m_pos.y + static_cast<float>(RandomRangeInt(-80, -40))};
            host.SpawnEffect(kBramchHappyEffect, at, 0.0f, static_cast<float>(netId));
        }
    }
    m_armAngle += t * m_armSpeed;
    // The arms swing between -50 and 10 degrees at 120 a second, half a second each way.
    if (m_armAngle > 10.0f) {
        m_armAngle = 10.0f;
        m_armSpeed = -120.0f;
    } else if (m_armAngle < -50.0f) {
        m_armAngle = -50.0f;
        m_armSpeed = 120.0f;
    }
    // The legs rest until the angle passes -20 and then draw up, reaching -7.5 at 10 degrees.
    const float legs = m_armAngle < -20.0f ? 0.0f : (m_armAngle + 20.0f) * -0.25f;
    m_legOffset = {legs, legs};
    m_headOffset = m_armAngle / 6.0f;
}

void Background_BramchHappy::Creature::Draw() const
{
    IBackgroundHost& host = GetBackgroundHost();
    const CL_Vec2<float> z = host.GetCameraZoom();
    // The hop starts at the same angle as the leg movement, so there is no jump at -20; at 10
    // degrees the body is 15 pixels up.
    const float lift = m_armAngle > -20.0f ? (m_armAngle + 20.0f) * 0.5f : 0.0f;
    const CL_Vec2<float> p = host.WorldToScreen({m_pos.x, m_pos.y - lift});
    // Left and right parts turn by opposite angles, which mirrors the legs and the arms.
    const BramchParts::Pose poses[] = {
        {m_parts.m_legs.get(), 0, {p.x - 48.0f * z.x, p.y + (m_legOffset[0] + 28.0f) * z.y}, 5, -m_legOffset[0], {}},
        {m_parts.m_legs.get(), 1, {p.x + 48.0f * z.x, p.y + (m_legOffset[1] + 28.0f) * z.y}, 5, m_legOffset[0], {}},
        {m_parts.m_body.get(), 0, p, 1, 0.0f, {}},
        {m_parts.m_arms.get(), 2, {p.x - 10.0f * z.x, p.y - 13.0f * z.y}, 7, m_armAngle, {-32.0f * z.x, -48.0f * z.y}},
        {m_parts.m_arms.get(), 3, {p.x + 40.0f * z.x, p.y - 13.0f * z.y}, 4, -m_armAngle, {32.0f * z.x, -52.0f * z.y}},
        {m_parts.m_heads.get(), 1, {p.x + 20.0f * z.x, p.y + (m_headOffset - 100.0f) * z.y}, 1, 0.0f, {}},
    };
    for (const BramchParts::Pose& pose : poses)
        m_parts.Draw(pose, z);
}

Background_BramchHappy::Background_BramchHappy() : m_clouds(LoadSurface("game/snow_clouds1.hxtex", 2))
{
    m_cloudScroll = RandomRangeFloat(0.0f, 1024.0f);
}

Background_BramchHappy::~Background_BramchHappy() = default;

void Background_BramchHappy::Reset(bool place)
{
    m_pCreature = std::make_unique<Creature>();
    StartSnow(place);
    // The creature stands in the middle of the world, 6 pixels lower.
    if (place) {
        m_pCreature->m_pos = {(m_worldRect.left + m_worldRect.right) / 2.0f,
                              (m_worldRect.top + m_worldRect.bottom) / 2.0f + 6.0f};
    }
}

void Background_BramchHappy::Update()
{
    const float t = FrameSeconds();
    // This is 20 picture units a second, wrapped at the tile width of 1024.
    m_cloudScroll += 200.0f * t * 0.1f;
    if (m_cloudScroll >= 1024.0f)
        m_cloudScroll -= 1024.0f;
    m_snow.Update(0.0f, t);
    if (m_pCreature)
        m_pCreature->Animate(t);
}

void Background_BramchHappy::Render(const CL_Vec2<float>& cameraPos, float detail)
{
    Fill(0xEFCE3DFF);
    if (detail <= 0.1f)
        return;
    DrawHills(cameraPos, 0xFFFFFFFF);
    DrawFadeOverlay();
}

void Background_BramchHappy::RenderForeground(const CL_Vec2<float>& cameraPos, float detail)
{
    if (m_pCreature)
        m_pCreature->Draw();
    m_snow.Draw(cameraPos, m_zoom, detail, 0.3f);
    const float s = m_screenSize.x / 1024.0f;
    SurfaceAnim* clouds = m_clouds.get();
    // The factor 0.6 sets how far the band shifts with the camera, and the negative offset makes
    // it drift left.
    ForEachRowTile(RowStartX(3.0f * 0.2f, cameraPos.x, m_zoom.x, -s * m_cloudScroll), 1024.0f * s, m_screenSize.x,
                   [&](float x) {
                       BlitWhole(clouds, {x, -s}, {s, s}, 0);
                   });
}
