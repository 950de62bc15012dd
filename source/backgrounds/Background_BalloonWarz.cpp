/*
 * Fills the layer lists once, in Reset, with objects of random size, place and speed. Reset
 * derives one scale from the screen width, loads the surfaces before the two adders read them, and
 * hands each adder a random depth with a speed that falls as depth grows, so deeper objects shift
 * less with the camera. After that the velocity and wrap flags stored in the layers describe the
 * motion.
 */
#include "source/backgrounds/Background_BalloonWarz.h"

#include "engine/util/RandomUtils.h"

namespace {

constexpr const char* kBalloonPaths[6] = {"game/Balloon_01.hxtex", "game/Balloon_02.hxtex", "game/Balloon_03.hxtex",
                                          "game/Balloon_04.hxtex", "game/Balloon_05.hxtex", "game/Balloon_06.hxtex"};

}  // namespace

void Background_BalloonWarz::AddCloud(float a, int32_t, float depth, float speed, bool toBack)
{
    const CL_Vec2<float> screen = Host().GetScreenSize();
    RenderObject cloud = MakeLayer(m_pSurfaces[1].get());
    cloud.m_minX = -128.0f * a;
    cloud.m_maxX = screen.x + 128.0f * a;
    // Clouds stay within the upper half of the screen.
    cloud.m_maxY = screen.y * 0.5f;
    cloud.m_depth = static_cast<int32_t>(depth);
    cloud.m_bFollowCameraX = true;
    cloud.m_parallaxSpeed = a * speed;
    cloud.m_bMoving = cloud.m_bWrapX = true;
    cloud.m_stepVelocity[0] = {RandomRangeFloat(-50.0f, -10.0f) * a, 0.0f};
    // Width and height are scaled separately, so one cloud picture yields differing shapes.
    const float sx = RandomRangeFloat(0.75f, 1.25f) * a;
    const float sy = RandomRangeFloat(0.75f, 1.25f) * a;
    cloud.m_stepScale[0] = {sx, sy};
    const float x = RandomRangeFloat(cloud.m_minX, cloud.m_maxX);
    cloud.m_pos = cloud.m_startPos = {x, RandomRangeFloat(cloud.m_minY, cloud.m_maxY)};
    if (toBack)
        AddBackLayer(cloud);
    else
        AddMidLayer(cloud);
}

void Background_BalloonWarz::AddBalloon(float a, int32_t index, float depth, float speed, bool toBack)
{
    const CL_Vec2<float> screen = Host().GetScreenSize();
    // Picks one of the six balloon surfaces in slots 16 to 21, which must be loaded by then.
    RenderObject balloon = MakeLayer(m_pSurfaces[static_cast<size_t>(16 + RandomInt(6))].get());
    balloon.m_minX = balloon.m_minY = -64.0f * a;
    balloon.m_maxX = screen.x + 64.0f * a;
    balloon.m_maxY = screen.y + 64.0f * a;
    balloon.m_depth = static_cast<int32_t>(depth);
    balloon.m_bFollowCameraX = balloon.m_bFollowCameraY = true;
    balloon.m_parallaxSpeed = a * speed;
    balloon.m_bMoving = balloon.m_bWrapX = balloon.m_bWrapY = true;
    // Negative y is upward, so every balloon rises, at 10 to 50 units a second.
    balloon.m_stepVelocity[0] = {0.0f, a * RandomRangeFloat(-50.0f, -10.0f)};
    const float s = RandomRangeFloat(0.1f, 0.4f) * a * 2.0f;
    balloon.m_stepScale[0] = {s, s};
    balloon.m_rotation = RandomRangeFloat(-30.0f, 30.0f);
    // The index picks one of 64 even columns, matching the count in Reset, and only the height is
    // random. With a = 1 and a screen 1024 wide the range is -64 to 1088 and the step 18, so index
    // 0 lands at -46 and index 63 at 1088.
    balloon.m_pos = {(balloon.m_maxX - balloon.m_minX) / 64.0f * static_cast<float>(index + 1) + balloon.m_minX,
                     RandomRangeFloat(balloon.m_minY, balloon.m_maxY)};
    balloon.m_startPos = balloon.m_pos;
    if (toBack)
        AddBackLayer(balloon);
    else
        AddMidLayer(balloon);
}

void Background_BalloonWarz::Reset(bool refresh)
{
    const CL_Vec2<float> screen = Host().GetScreenSize();
    const float v = screen.x / 1024.0f;
    SetSkyColor(0xFFDF80FF);
    UseSurface(0, "game/sun.hxtex");
    UseSurface(1, "game/cloud.hxtex");
    for (int32_t i = 0; i < 6; ++i)
        UseSurface(16 + i, kBalloonPaths[i]);
    RenderObject sun = MakeLayer(m_pSurfaces[0].get());
    sun.m_maxX = screen.x;
    sun.m_maxY = screen.y;
    sun.m_stepScale[0] = {v, v};
    sun.m_depth = 1000;
    sun.m_pos = sun.m_startPos = {0.75f * screen.x, 0.25f * screen.y};
    AddBackLayer(sun);
    for (int32_t i = 0; i < 8; ++i) {
        const int32_t d = RandomInt(16);
        AddCloud(v, i, static_cast<float>(d), static_cast<float>(17 - d), true);
    }
    for (int32_t i = 0; i < 64; ++i) {
        // Depth 0 gives a speed of 49 and depth 63 gives 33.25, so even the deepest balloon shifts
        // more than the fastest cloud, which has 17.
        const int32_t d = RandomInt(64);
        AddBalloon(v, i, static_cast<float>(d), static_cast<float>(64 - d) * 0.25f + 33.0f, false);
    }
    Background_Customizable::Reset(refresh);
}
