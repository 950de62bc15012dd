/*
 * Draws the night scene back to front and runs a fixed pool of bats whose delay field doubles as
 * their state. Reset sets the first swarm's countdown, Update moves clouds and bats and lowers
 * that countdown, and Render launches a swarm once it has run out, since the launch point depends
 * on the camera position that Render receives. A launched bat waits, flies, and gives its slot
 * back after leaving the top of the screen.
 */
#include "source/backgrounds/Background_Spooky.h"

#include "engine/core/EngineColor.h"
#include "engine/renderer/SurfaceAnim.h"
#include "engine/util/MathUtils.h"
#include "engine/util/RandomUtils.h"
#include "source/backgrounds/BackgroundRows.h"
#include "source/backgrounds/FieldRow.h"

#include <cmath>

namespace {

constexpr float kSpookyPi = 3.1415927f;
constexpr uint32_t kSpookyCloudTint = 0xC8FFB4FF;  // (180, 255, 200)

}  // namespace

void SpookyBat::Update(float t)
{
    if (delay < 0.0f)
        return;
    if (delay > 0.0f) {
        delay -= t;
        // Clamped to exactly 0, the value that means flying. A small negative rest would mark the
        // bat as inactive and free its slot.
        if (delay < 0.0f)
            delay = 0.0f;
        return;
    }
    x += vx;
    y += vy;
    // Y grows downwards, so lowering vy bends each flight upwards, even for a bat launched
    // sideways or slightly down. That brings it to the exit test below.
    vy -= 2.0f * t;
    TurnAngleTowards(&rotation, heading, 45.0f * t);
    scale += 0.25f * t;
    phase += 4.0f * t;
    // Keeps the phase in 0 to 1, which Render relies on when it picks a frame; the wings beat four
    // times a second.
    phase -= std::floor(phase);
    if (y < -32.0f)
        delay = -1.0f;
}

void SpookyBat::Launch(float x0, float y0, float direction, float startDelay)
{
    // One turn of correction is enough for the angles SpawnSwarm passes, 165 to 375 degrees: 375
    // becomes 15.
    if (direction < 0.0f)
        direction += 360.0f;
    else if (direction >= 360.0f)
        direction -= 360.0f;
    // Spread, speed and size all scale with the screen width, with 1024 as the unit. There a bat
    // starts at 5 to 10 pixels a frame.
    const float k = GetBackgroundHost().GetScreenSize().x / 1024.0f;
    x = x0 + RandomRangeFloat(-5.0f * k, 5.0f * k);
    y = y0 + RandomRangeFloat(-5.0f * k, 5.0f * k);
    delay = startDelay;
    const float speed = RandomRangeFloat(5.0f, 10.0f);
    const float radians = direction * kSpookyPi / 180.0f;
    vx = std::cos(radians) * k * speed;
    vy = std::sin(radians) * k * speed;
    phase = RandomRangeFloat(0.0f, 1.0f);
    // The bat starts turned about 90 degrees away from its heading, give or take 30, and Update
    // swings it round at 45 degrees a second.
    rotation = RandomRangeFloat(direction + 90.0f - 30.0f, direction + 90.0f + 30.0f);
    if (rotation >= 360.0f)
        rotation -= 360.0f;
    heading = direction;
    scale = RandomRangeFloat(0.5f, 1.0f) * k;
}

Background_Spooky::Background_Spooky()
    : m_clouds{LoadSurface("game/city_clouds3.hxtex", 2), LoadSurface("game/city_clouds2.hxtex", 2),
               LoadSurface("game/city_clouds1.hxtex", 2)},
      m_house(LoadSurface("game/spook_house.hxtex", 2)),
      m_sky(LoadSurface("game/evil_sky.hxtex", 0)),
      m_moon(LoadSurface("game/moon3.hxtex", 2)),
      m_fieldBack(LoadSurface("game/field2_back.hxtex", 2)),
      m_fieldFront(LoadSurface("game/field2_front.hxtex", 2))
{
    for (float& scroll : m_cloudScrolls)
        scroll = RandomRangeFloat(0.0f, 512.0f);
    m_zoom = {1.0f, 1.0f};
    m_fadeAlpha = 1.0f;
}

Background_Spooky::~Background_Spooky() = default;

void Background_Spooky::Reset(bool refresh)
{
    if (refresh)
        SetWorldRectFromMap();
    m_bats.resize(m_bats.size() + kBats);
    m_swarmTimer = RandomRangeFloat(5.0f, 30.0f);
}

void Background_Spooky::Update()
{
    const float t = FrameSeconds();
    for (size_t i = 0; i < 3; ++i) {
        // The bands scroll at 10, 20 and 30 units a second, so later bands look nearer.
        m_cloudScrolls[i] += t * 100.0f * 0.1f * static_cast<float>(i + 1);
        if (m_cloudScrolls[i] >= 512.0f)
            m_cloudScrolls[i] -= 512.0f;
    }
    for (size_t i = 0; i < m_bats.size() && i < kBats; ++i)
        m_bats[i].Update(t);
    m_swarmTimer -= t;
}

void Background_Spooky::DrawCloudBand(size_t band, const CL_Vec2<float>& cameraPos)
{
    const float s = m_screenSize.x / 512.0f;
    SurfaceAnim* clouds = m_clouds[band].get();
    // A tile is 512 scaled units wide, the same length at which Update wraps the scroll, so the
    // wrap cannot be seen.
    ForEachRowTile(RowStartX(static_cast<float>(band + 1) * 0.2f, cameraPos.x, m_zoom.x, -s * m_cloudScrolls[band]),
                   512.0f * s, m_screenSize.x, [&](float x) {
                       BlitWhole(clouds, {x, -20.0f * s}, {s, s}, 0, kSpookyCloudTint);
                   });
}

void Background_Spooky::SpawnSwarm(const CL_Vec2<float>& cameraPos)
{
    // The same scale and camera shift as the house in Render, so swarms stay with it as the camera
    // moves. On a screen 768 wide the scale is 1, and bats start 105 to 202 pixels right of the
    // house's x.
    const float a = m_screenSize.x / 256.0f / 3.0f;
    const float ox = (128.0f - cameraPos.x * 0.03f) * a + RandomRangeFloat(105.0f * a, 202.0f * a);
    const float oy = m_screenSize.y * 0.75f + RandomRangeFloat(27.0f * a, 128.0f * a) - 256.0f * a;
    const float h = RandomRangeFloat(180.0f, 360.0f);
    const int32_t count = RandomRangeInt(5, 50);
    float delay = 0.0f;
    for (int32_t n = 0; n < count; ++n) {
        // Takes the first inactive slot. Launch gives it a delay of 0 or more, so the next pass
        // skips it. When all slots are busy, the remaining passes launch nothing.
        for (size_t i = 0; i < m_bats.size() && i < kBats; ++i) {
            if (m_bats[i].delay >= 0.0f)
                continue;
            m_bats[i].Launch(ox, oy, h + RandomRangeFloat(-15.0f, 15.0f), delay);
            // The delays add up, so the bats stream out one after another, with gaps of up to 0.2
            // seconds, and the first flies at once.
            delay += RandomRangeFloat(0.0f, 0.2f);
            break;
        }
    }
}

void Background_Spooky::Render(const CL_Vec2<float>& cameraPos, float detail)
{
    const float w = m_screenSize.x;
    const float h = m_screenSize.y;
    BlitWhole(m_sky.get(), {0.0f, -10.0f}, {w / 32.0f, h / 28.0f}, 0);
    if (detail <= 0.1f)
        return;
    const float moonScale = w / 256.0f / 2.5f;
    BlitWhole(m_moon.get(), {0.0f, h * 0.05f}, {moonScale, moonScale}, 0);
    DrawCloudBand(0, cameraPos);
    DrawCloudBand(1, cameraPos);
    SurfaceAnim* sheet = Host().GetParticleSheet();
    for (size_t i = 0; i < m_bats.size() && i < kBats; ++i) {
        const SpookyBat& bat = m_bats[i];
        if (bat.delay != 0.0f)
            continue;
        // The phase gives steps 0 to 3, and step 3 shows frame 1 again, so the wings run 0, 1, 2,
        // 1. A phase of 0.8 gives 3 and so frame 1.
        int32_t c = static_cast<int32_t>(4.0f * bat.phase);
        if (c > 2)
            c = 1;
        BlitFrame(sheet, 3 + c, 3, {bat.x, bat.y}, {bat.scale, bat.scale}, 1, kColorWhite, bat.rotation);
    }
    const float houseScale = w / 256.0f / 3.0f;
    // Drawn after the bats, so they come out from behind the house.
    BlitWhole(m_house.get(), {(128.0f - cameraPos.x * 0.03f) * houseScale, h * 0.75f}, {houseScale, houseScale}, 4);
    const float s = w / 1024.0f;
    DrawFieldRow(m_fieldBack.get(), RowStartX(0.2f, cameraPos.x, m_zoom.x), 1024.0f * s, s, h + 2.0f - h * 0.25f,
                 MakeColor(8, 11, 9, 255));
    DrawFieldRow(m_fieldFront.get(), RowStartX(0.4f, cameraPos.x, m_zoom.x), 512.0f * s, s, h + 2.0f - h * 0.125f,
                 MakeColor(16, 24, 12, 255));
    DrawCloudBand(2, cameraPos);
    DrawFadeOverlay();
    if (m_swarmTimer <= 0.0f) {
        // Adding rather than assigning carries over the time by which the countdown overshot: -0.1
        // plus 10 leaves 9.9 seconds.
        m_swarmTimer += RandomRangeFloat(2.0f, 40.0f);
        SpawnSwarm(cameraPos);
    }
}
