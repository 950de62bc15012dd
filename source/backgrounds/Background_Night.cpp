/*
 * Draws four night skies from one class, with the weather id choosing the colours and the moving
 * parts. Reset fills the star list and, for id 47, the comets; Update moves them and sets the time
 * of day. Render turns that time into the moon's position and angle, which the next Update uses to
 * steer the trails, so the two depend on each other across frames. Stars, trails and waiting
 * trails share one list and are told apart by their cell value.
 */
#include "source/backgrounds/Background_Night.h"

#include "engine/core/EngineColor.h"
#include "engine/renderer/SurfaceAnim.h"
#include "engine/util/MathUtils.h"
#include "engine/util/RandomUtils.h"
#include "source/backgrounds/NightHills.h"
#include "source/backgrounds/StarField.h"

#include <cmath>

namespace {

constexpr float kNightPi = 3.141592f;

// One row per weather id: sky fill, backdrop tint, hill colour, moon colour.
struct NightVariant {
    int32_t weatherId;
    uint32_t skyFill;
    uint32_t backdropTint;
    uint32_t hillColor;
    uint32_t moonColor;
};
constexpr NightVariant kNightVariants[] = {
    {2, MakeColor(200, 34, 1, 255), kColorWhite, MakeColor(0, 0, 0, 255), kColorWhite},
    {47, MakeColor(200, 34, 1, 255), kColorWhite, MakeColor(0, 0, 0, 255), kColorWhite},
    {16, MakeColor(0, 1, 12, 255), MakeColor(0, 255, 32, 255), MakeColor(0, 40, 10, 255), MakeColor(10, 255, 100, 255)},
    {17, MakeColor(0, 1, 106, 255), MakeColor(0, 255, 255, 255), MakeColor(0, 32, 32, 255),
     MakeColor(50, 255, 255, 255)},
};

// Finds the row by linear search. An id without a row gets the first one, so callers always
// receive a valid reference.
const NightVariant& NightVariantOf(int32_t weatherId)
{
    for (const NightVariant& variant : kNightVariants) {
        if (variant.weatherId == weatherId)
            return variant;
    }
    return kNightVariants[0];
}

}  // namespace

// Starts a comet in the top sixth of the screen, heading down to the right (20 to 40 degrees) or
// down to the left (140 to 160). Size and speed share one scale, so larger comets also move
// faster.
void Background_Night::Comet::Init()
{
    const CL_Vec2<float> screen = GetBackgroundHost().GetScreenSize();
    bottomLimit = RandomRangeFloat(screen.y / 4.0f, screen.y * 5.0f / 9.0f);
    x = RandomRangeFloat(screen.x / 5.0f, screen.x * 4.0f / 5.0f);
    y = RandomRangeFloat(1.0f, screen.y / 6.0f);
    scale = RandomRangeFloat(0.35f, 0.9f) * screen.x / 1024.0f;
    angle = RandomInt(2) == 0 ? RandomRangeFloat(20.0f, 40.0f) : RandomRangeFloat(140.0f, 160.0f);
    const float r = angle * kNightPi / 180.0f;
    // The speed is in pixels per Update call, not per second, as Comet::Update adds it without a
    // frame time.
    vx = std::cos(r) * 8.0f * scale;
    vy = std::sin(r) * 8.0f * scale;
    color = kColorWhite;
}

void Background_Night::Comet::Update()
{
    const float height = GetBackgroundHost().GetScreenSize().y;
    x += vx;
    y += vy;
    // Opacity falls with height and reaches zero at half the screen. On a screen 900 high, y = 225
    // gives 127 and y = 450 gives 0.
    float alpha = (1.0f - 2.0f * y / height) * 255.0f;
    alpha = alpha < 0.0f ? 0.0f : (alpha > 255.0f ? 255.0f : alpha);
    // The alpha sits in the lowest byte; the clamp to 0..255 keeps the sum from carrying into the
    // colour bytes.
    color = 0xFFFFFF00u + static_cast<uint32_t>(alpha);
    // bottomLimit lies between a quarter and five ninths of the height, so some comets restart
    // while still visible and others after fading out.
    if (y < -8.0f || y > bottomLimit)
        Init();
}

Background_Night::Background_Night(int32_t weatherId)
    : m_weatherId(weatherId),
      m_moon(LoadSurface("game/moon.hxtex", 2)),
      m_stars(LoadSurface("game/stars.hxtex", 2, false, 4, 4)),
      m_comet(LoadSurface("game/w_cmt.hxtex", 2)),
      m_pHills{LoadSurface("game/hills3.hxtex", 2), LoadSurface("game/hills2.hxtex", 2),
               LoadSurface("game/hills1.hxtex", 2)},
      m_backdrop(LoadSurface("game/night_back.hxtex", 0, true))
{
    m_zoom = {1.0f, 1.0f};
    m_fadeAlpha = 1.0f;
}

Background_Night::~Background_Night() = default;

void Background_Night::Reset(bool atPlayer)
{
    if (atPlayer)
        SetWorldRectFromMap();
    const CL_Vec2<float> screen = Host().GetScreenSize();
    SetZoom({screen.x / 1024.0f, screen.y / 1024.0f});
    m_timeOfDay = 25.0f;
    m_moonAngle = 0.0f;
    if (HasMovingMoon()) {
        for (int32_t i = 0; i < 100; ++i) {
            m_sky.emplace_back();
            m_sky.back().Init(m_weatherId);
        }
        // The second hundred are copies of the last star, marked as waiting. For these, rotation
        // serves as a countdown of up to two seconds, so the trails don't all start together.
        SkyStar waiting = m_sky.back();
        for (int32_t i = 0; i < 100; ++i) {
            waiting.cell = SkyStar::kWaitingTrailCell;
            waiting.rotation = RandomRangeFloat(0.0f, 2.0f);
            m_sky.push_back(waiting);
        }
    } else {
        for (int32_t i = 0; i < 200; ++i) {
            m_sky.emplace_back();
            m_sky.back().Init(m_weatherId);
        }
    }
    if (m_weatherId == 47) {
        m_comets.resize(5);
        for (Comet& comet : m_comets)
            comet.Init();
    }
}

void Background_Night::Update()
{
    const float dt = FrameSeconds();
    const size_t count = m_sky.size() < 200 ? m_sky.size() : 200;
    for (size_t i = 0; i < count; ++i) {
        SkyStar& star = m_sky[i];
        if (star.cell >= 0 && star.cell <= 7) {
            star.Turn(dt);
        } else if (star.cell == SkyStar::kTrailCell) {
            // The trails steer for a point a quarter of the screen width behind the moon. With the
            // moon at its highest, m_moonAngle is 180, which puts the point to its left while it
            // travels right.
            const float angle = m_moonAngle * kNightPi / 180.0f;
            const CL_Vec2<float> target{m_moonPos.x + std::cos(angle) * m_screenSize.x * 0.25f,
                                        m_moonPos.y + std::sin(angle) * m_screenSize.x * 0.25f};
            float heading = AngleBetweenPointsDeg(target, {star.x, star.y});
            if (heading < 0.0f)
                heading += 360.0f;
            // Turning is limited to 120 degrees a second, so a trail curves towards the target
            // instead of snapping to it.
            TurnAngleTowards(&star.rotation, heading, dt * 120.0f);
            const float r = star.rotation * kNightPi / 180.0f;
            star.x += std::cos(r) * dt * m_screenSize.x / 5.0f;
            star.y += std::sin(r) * dt * m_screenSize.x / 5.0f;
            // Shrinking is the trail's lifetime: a scale of 1.5 lasts half a second, then the
            // entry is reused for a new trail.
            star.scale -= dt * 3.0f;
            if (star.scale <= 0.0f || star.x < -m_screenSize.x / 10.0f)
                star.SpawnTrail(m_weatherId, m_moonPos, m_moonAngle);
        } else if (star.cell == SkyStar::kWaitingTrailCell) {
            star.rotation -= dt;
            if (star.rotation <= 0.0f)
                star.SpawnTrail(m_weatherId, m_moonPos, m_moonAngle);
        }
    }
    const int32_t seconds = Host().GetServerTimeOfDay();
    // Time of day runs from 0 to 100. Id 16 takes a full day to cross the sky, so 43200 seconds
    // gives 50; id 17 crosses every 120 seconds.
    if (m_weatherId == 16)
        m_timeOfDay = static_cast<float>(seconds) * 100.0f / 86400.0f;
    else if (m_weatherId == 17)
        m_timeOfDay = static_cast<float>(PositiveModulo(seconds, 120)) * 100.0f / 120.0f;
    else if (m_weatherId == 47) {
        for (Comet& comet : m_comets)
            comet.Update();
    }
}

// Places the moon on an arc from the left edge to the right and stores its position and angle for
// Update. A time of 50 gives b = 270, so the moon is at mid-screen, a twelfth of the height from
// the top; 0 and 100 put it at the sides, a third of the way down.
void Background_Night::DrawMoonAndTrails(float graphicDetail)
{
    const float b = m_timeOfDay * 1.8f + 180.0f;
    m_moonAngle = b - 90.0f;
    if (m_moonAngle >= 360.0f)
        m_moonAngle -= 360.0f;
    const float r = b * kNightPi / 180.0f;
    m_moonPos = {(std::cos(r) + 1.0f) * m_screenSize.x * 0.5f,
                 std::sin(r) * m_screenSize.y * 0.25f + m_screenSize.y / 3.0f};
    const float moonScale = m_screenSize.x / 161.0f / 20.0f;
    BlitFrame(m_moon.get(), 0, 0, m_moonPos, {moonScale, moonScale}, 1, NightVariantOf(m_weatherId).moonColor);
    m_stars->SetBlendingMode(1);
    float drawn = 0.0f;
    for (const SkyStar& star : m_sky) {
        if (star.cell != SkyStar::kTrailCell)
            continue;
        BlitFrame(m_stars.get(), 3, 1, {star.x, star.y}, {star.scale, star.scale}, 1, star.color);
        // Each trail uses up 0.01 of the detail, so 0.5 allows about fifty. The test follows the
        // draw, so one trail appears even at zero detail.
        drawn += 0.01f;
        if (drawn > graphicDetail)
            break;
    }
    // The star field is drawn from the same sheet, so the blending mode has to be put back.
    m_stars->SetBlendingMode(2);
}

void Background_Night::DrawFixedMoon()
{
    const float moonScale = m_screenSize.x / 161.0f / 6.0f;
    BlitFrame(m_moon.get(), 0, 0, {0.1f * m_screenSize.x, 0.1f * m_screenSize.y}, {moonScale, moonScale}, 0);
}

void Background_Night::DrawHillRow(int32_t row, const CL_Vec2<float>& cameraPos)
{
    DrawNightHillRow(m_pHills[static_cast<size_t>(row)].get(), row, cameraPos, m_zoom.x, m_screenSize,
                     NightVariantOf(m_weatherId).hillColor);
}

void Background_Night::Render(const CL_Vec2<float>& cameraPos, float graphicDetail)
{
    const NightVariant& variant = NightVariantOf(m_weatherId);
    Fill(variant.skyFill);
    // The backdrop is moved up by one and a half of its scaled pixels: a height of 760 gives a
    // scale of 20 and an offset of -30.
    BlitWhole(m_backdrop.get(), {0.0f, -1.5f * m_screenSize.y / 38.0f},
              {m_screenSize.x / 32.0f, m_screenSize.y / 38.0f}, 0, variant.backdropTint);
    // Low detail keeps the moon but skips stars, comets, hills and the fade overlay.
    if (graphicDetail <= 0.1f) {
        if (HasMovingMoon())
            DrawMoonAndTrails(graphicDetail);
        else
            DrawFixedMoon();
        return;
    }
    DrawStarField(m_sky, m_stars.get());
    for (const Comet& comet : m_comets)
        BlitFrame(m_comet.get(), 0, 0, {comet.x, comet.y}, {comet.scale, comet.scale}, 1, comet.color, comet.angle);
    if (HasMovingMoon())
        DrawMoonAndTrails(graphicDetail);
    else
        DrawFixedMoon();
    // The hills come after the moon and trails so that they cover whatever hangs low in the sky.
    for (int32_t row = 0; row < 3; ++row)
        DrawHillRow(row, cameraPos);
    DrawFadeOverlay();
}
