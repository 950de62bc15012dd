/*
 * Draws a snow scene in two passes around the world. Update moves the creature's limbs, the cloud
 * scrolls and the snow by the same frame time; Render then draws the sky, hills and two rear cloud
 * rows, and RenderForeground puts the creature, the snow and the last cloud row on top. The
 * creature exists only after Reset, so the other methods test for it.
 */
#include "source/backgrounds/Background_Bramch.h"

#include "engine/renderer/SurfaceAnim.h"
#include "engine/util/RandomUtils.h"
#include "source/backgrounds/BackgroundRows.h"
#include "source/backgrounds/NightHills.h"

namespace {

// A value that bounces between two limits, taking a new speed at each.
void BounceBramchValue(float* value, float* speed, float t, float high, float speedAtHigh, float low, float speedAtLow)
{
    *value += t * *speed;
    // An overshoot is cut back to the limit: 44 at speed 60 for 0.05 seconds reaches 47 and is set
    // to 45, with the speed now -90 for an arm.
    if (*value > high) {
        *value = high;
        *speed = speedAtHigh;
    } else if (*value < low) {
        *value = low;
        *speed = speedAtLow;
    }
}

}  // namespace

void Background_Bramch::Creature::Animate(float t)
{
    BounceBramchValue(&m_armAngle, &m_armSpeed, t, 45.0f, -90.0f, -45.0f, 90.0f);
    // A foot rises 8 pixels at 20 a second, taking 0.4 seconds, and comes down three times as
    // fast, which gives the stamp. The two feet start at opposite ends of the range.
    for (size_t i = 0; i < 2; ++i)
        BounceBramchValue(&m_legOffset[i], &m_legSpeed[i], t, 0.0f, -20.0f, -8.0f, 60.0f);
    BounceBramchValue(&m_headOffset, &m_headSpeed, t, 6.0f, -16.0f, -6.0f, 34.0f);
}

void Background_Bramch::Creature::Draw() const
{
    IBackgroundHost& host = GetBackgroundHost();
    const CL_Vec2<float> z = host.GetCameraZoom();
    // Offsets are zero or negative, so the larger one belongs to the lower foot. With -3 and -8
    // the body sinks by 3, which cancels that foot's own -3 and keeps it on the ground.
    const float lift = m_legOffset[0] > m_legOffset[1] ? m_legOffset[0] : m_legOffset[1];
    const CL_Vec2<float> p = host.WorldToScreen({m_pos.x, m_pos.y - lift});
    // The array order is the drawing order, from legs to head. Offsets are multiplied by the zoom
    // because p is already in screen coordinates.
    const BramchParts::Pose poses[] = {
        {m_parts.m_legs.get(), 0, {p.x - 48.0f * z.x, p.y + (m_legOffset[0] + 28.0f) * z.y}, 5, 0.0f, {}},
        {m_parts.m_legs.get(), 1, {p.x + 48.0f * z.x, p.y + (m_legOffset[1] + 28.0f) * z.y}, 5, 0.0f, {}},
        {m_parts.m_body.get(), 0, p, 1, 0.0f, {}},
        {m_parts.m_arms.get(), 0, {p.x + 2.0f * z.x, p.y - 93.0f * z.y}, 3, m_armAngle, {-68.0f * z.x, 39.0f * z.y}},
        {m_parts.m_arms.get(), 1, {p.x - 2.0f * z.x, p.y - 93.0f * z.y}, 0, m_armAngle, {64.0f * z.x, 40.0f * z.y}},
        {m_parts.m_heads.get(), 0, {p.x + 20.0f * z.x, p.y + (m_headOffset - 100.0f) * z.y}, 1, 0.0f, {}},
    };
    for (const BramchParts::Pose& pose : poses)
        m_parts.Draw(pose, z);
}

Background_Bramch::Background_Bramch()
    : m_pClouds{LoadSurface("game/city_clouds3.hxtex", 2), LoadSurface("game/city_clouds2.hxtex", 2),
                LoadSurface("game/city_clouds1.hxtex", 2)},
      m_sky(LoadSurface("game/city_sky.hxtex", 0, true))
{
    // Random starts keep the three rows from lining up.
    for (float& scroll : m_cloudScrolls)
        scroll = RandomRangeFloat(0.0f, 512.0f);
    StartLoop(m_sound, "audio/wind_loop.wav");
}

Background_Bramch::~Background_Bramch() = default;

void Background_Bramch::Reset(bool place)
{
    m_pCreature = std::make_unique<Creature>();
    StartSnow(place);
    // The creature stands in the middle of the world, 6 pixels lower.
    if (place) {
        m_pCreature->m_pos = {(m_worldRect.left + m_worldRect.right) / 2.0f,
                              (m_worldRect.top + m_worldRect.bottom) / 2.0f + 6.0f};
    }
}

void Background_Bramch::Update()
{
    const float t = FrameSeconds();
    if (m_pCreature)
        m_pCreature->Animate(t);
    for (size_t i = 0; i < 3; ++i) {
        // The rows move at 25, 50 and 75 picture units a second. Taking off one tile width of 512
        // leaves the image unchanged and keeps the scroll small.
        m_cloudScrolls[i] += 250.0f * t * 0.1f * static_cast<float>(i + 1);
        if (m_cloudScrolls[i] >= 512.0f)
            m_cloudScrolls[i] -= 512.0f;
    }
    m_snow.Update(-100.0f, t);
}

void Background_Bramch::DrawCloudRow(int32_t row, const CL_Vec2<float>& cameraPos)
{
    const float s = m_screenSize.x / 512.0f;
    SurfaceAnim* clouds = m_pClouds[static_cast<size_t>(row)].get();
    // The scroll is in picture units, so it is scaled to the screen; the minus sign makes the
    // clouds drift left.
    const float offset = -s * m_cloudScrolls[static_cast<size_t>(row)];
    ForEachRowTile(RowStartX(static_cast<float>(row + 1) * 0.2f, cameraPos.x, m_zoom.x, offset), 512.0f * s,
                   m_screenSize.x, [&](float x) {
                       BlitWhole(clouds, {x, -20.0f * s}, {s, s}, 0);
                   });
}

void Background_Bramch::Render(const CL_Vec2<float>& cameraPos, float detail)
{
    BlitWhole(m_sky.get(), {0.0f, 0.0f}, {m_screenSize.x / 8.0f, m_screenSize.y / 64.0f}, 0);
    if (detail <= 0.1f)
        return;
    DrawNightHillRow(m_pHills[0].get(), 0, cameraPos, m_zoom.x, m_screenSize, 0xFFFFFFFF);
    DrawCloudRow(0, cameraPos);
    DrawCloudRow(1, cameraPos);
    DrawNightHillRow(m_pHills[1].get(), 1, cameraPos, m_zoom.x, m_screenSize, 0xFFFFFFFF);
    DrawNightHillRow(m_pHills[2].get(), 2, cameraPos, m_zoom.x, m_screenSize, 0xFFFFFFFF);
    DrawFadeOverlay();
}

void Background_Bramch::RenderForeground(const CL_Vec2<float>& cameraPos, float detail)
{
    if (m_pCreature)
        m_pCreature->Draw();
    m_snow.Draw(cameraPos, m_zoom, detail, 0.5f);
    DrawCloudRow(2, cameraPos);
}
