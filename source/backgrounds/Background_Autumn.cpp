/*
 * Builds the scene out of layers held by the customizable base and then steers the leaves frame by
 * frame. Reset loads the pictures, adds the back layers and then adds the leaves ahead of the
 * front picture, because Update and RenderForeground take the first kLeaves entries of
 * m_frontLayers to be leaves. Update sets each leaf's swing and tilt, lets the base move the
 * layers, and spreads the leaves about the screen centre by m_leafZoom. RenderForeground draws
 * them and takes the spread out again, so the next Update starts from plain positions.
 */
#include "source/backgrounds/Background_Autumn.h"

#include "engine/core/EngineColor.h"
#include "engine/renderer/SurfaceAnim.h"
#include "engine/util/RandomUtils.h"

#include <algorithm>

namespace {

// The hill rows: texture slot, depth, y as a share of H, parallax in units of u, tint.
struct AutumnHillRow {
    int32_t textureIndex;
    int32_t depth;
    float y;
    float parallax;
    uint32_t color;
};
// Depth falls while y and parallax rise: the row at 700 sits lowest and shifts most with the
// camera, 50 units against 10 for the row at 900.
constexpr AutumnHillRow kAutumnHillRows[] = {
    {2, 900, 0.9f, 10.0f, MakeColor(197, 107, 38, 255)},
    {3, 800, 0.95f, 30.0f, MakeColor(200, 162, 62, 255)},
    {4, 700, 1.0f, 50.0f, MakeColor(191, 79, 16, 255)},
};
struct AutumnTexture {
    int32_t index;
    const char* path;
};
constexpr AutumnTexture kAutumnTextures[] = {
    {0, "game/autumnsunset.hxtex"}, {1, "game/sun.hxtex"},           {2, "game/hills2.hxtex"},
    {3, "game/hills3.hxtex"},       {4, "game/hills1.hxtex"},        {5, "game/cloud_red.hxtex"},
    {32, "game/particles.hxtex"},   {33, "game/autumn_front.hxtex"},
};

}  // namespace

void Background_Autumn::Reset(bool refresh)
{
    const CL_Vec2<float> screen = Host().GetScreenSize();
    const float w = screen.x;
    const float h = screen.y;
    // Sizes and speeds are given for a screen 1024 wide, so a width of 2048 makes u 2 and doubles
    // them. Update needs the same unit to rescale the leaves.
    const float u = m_unit = w / 1024.0f;
    for (const AutumnTexture& texture : kAutumnTextures)
        UseSurface(texture.index, texture.path);
    SetSkyColor(kColorWhite);
    SurfaceAnim* sunset = m_pSurfaces[0].get();
    RenderObject sky = MakeLayer(sunset);
    sky.m_maxX = w;
    sky.m_maxY = h;
    // The picture is stretched to the full screen width but only half the screen height.
    sky.m_stepScale[0] = {w / static_cast<float>(sunset->GetWidth()),
                          h / static_cast<float>(sunset->GetHeight()) * 0.5f};
    sky.m_alignment = 0;
    sky.m_depth = 1000;
    AddBackLayer(sky);
    RenderObject sun = MakeLayer(m_pSurfaces[1].get());
    sun.m_maxX = w;
    sun.m_maxY = h;
    sun.m_stepScale[0] = {u, u};
    sun.m_pos = sun.m_startPos = {0.75f * w, 0.25f * h};
    sun.m_depth = 999;
    AddBackLayer(sun);
    for (const AutumnHillRow& row : kAutumnHillRows) {
        SurfaceAnim* hills = m_pSurfaces[static_cast<size_t>(row.textureIndex)].get();
        RenderObject layer = MakeLayer(hills);
        layer.m_minX = -w;
        layer.m_maxX = w;
        layer.m_maxY = h;
        // One tile comes out exactly as wide as the screen: a picture 512 wide on a screen of 1024
        // gives s = 2 and a tile width of 1024.
        const float s = w / static_cast<float>(hills->GetWidth());
        layer.m_stepScale[0] = {s, s};
        layer.m_pos = layer.m_startPos = {0.0f, row.y * h};
        layer.m_alignment = 4;
        layer.m_bFollowCameraX = true;
        layer.m_parallaxSpeed = u * row.parallax;
        layer.m_bWrapX = true;
        layer.m_tileMode = 1;
        layer.m_tileWidth = static_cast<float>(hills->GetWidth()) * s;
        layer.m_depth = row.depth;
        layer.m_color = row.color;
        AddBackLayer(layer);
    }
    for (int32_t k = 0; k < 8; ++k) {
        RenderObject cloud = MakeLayer(m_pSurfaces[5].get());
        // Depths run from 950 down to 250 and so interleave with the hills: 950 lies behind the
        // row at 900, 850 and 750 fall between rows, and from k = 3 on the clouds are nearer than
        // every hill row.
        cloud.m_depth = 950 - 100 * k;
        cloud.m_minX = -256.0f * u;
        cloud.m_maxX = w + 256.0f * u;
        cloud.m_maxY = h * 0.5f;
        const float sy = RandomRangeFloat(0.9f, 1.1f) * u;
        const float sx = RandomRangeFloat(0.9f, 1.1f) * u;
        cloud.m_stepScale[0] = {sx, sy};
        const float x = RandomRangeFloat(cloud.m_minX, cloud.m_maxX);
        cloud.m_pos = {x, RandomRangeFloat(cloud.m_minY, cloud.m_maxY)};
        cloud.m_bFollowCameraX = true;
        cloud.m_parallaxSpeed = (static_cast<float>(k) * 0.5f + 15.0f) * u;
        cloud.m_bWrapX = cloud.m_bMoving = true;
        cloud.m_stepVelocity[0] = {RandomRangeFloat(10.0f, 15.0f) * u, 0.0f};
        // Only the low byte, the alpha, varies. At most 255 is added to a zero byte, so nothing
        // carries into the white above it: 128 gives 0xFFFFFF80.
        cloud.m_color = 0xFFFFFF00u + static_cast<uint32_t>(RandomRangeInt(128, 255));
        AddBackLayer(cloud);
    }
    // The area reaches 16 units past each screen edge, and bottom is larger than top because y
    // grows downward. At 1024 by 768 it is -16, 1040, 784, -16, with a width of 1056 and a height
    // of 800.
    m_leafArea = {-16.0f * u, w + 16.0f * u, h + 16.0f * u, -16.0f * u, 0.0f, 0.0f};
    m_leafArea[4] = m_leafArea[1] - m_leafArea[0];
    m_leafArea[5] = m_leafArea[2] - m_leafArea[3];
    for (size_t j = 0; j < kLeaves; ++j) {
        RenderObject leaf = MakeLayer(m_pSurfaces[32].get());
        leaf.m_framesX = leaf.m_framesY = 16;
        leaf.m_stepFrame[0] = {RandomRangeInt(1, 5), 5};
        leaf.m_depth = static_cast<int32_t>(j) + 1;
        leaf.m_minX = m_leafArea[0];
        leaf.m_maxX = m_leafArea[1];
        leaf.m_minY = m_leafArea[3];
        leaf.m_maxY = m_leafArea[2];
        leaf.m_bWrapX = leaf.m_bWrapY = true;
        leaf.m_bFollowCameraX = true;
        leaf.m_parallaxSpeed = static_cast<float>(j) * 0.25f + 40.0f;
        leaf.m_bMoving = true;
        leaf.m_stepVelocity[0] = {0.0f, RandomRangeFloat(25.0f, 50.0f) * u};
        const float ax = RandomRangeFloat(25.0f, 50.0f) * u;
        leaf.m_stepAcceleration[0] = {ax, RandomRangeFloat(-30.0f, -20.0f) * u};
        // Half of the leaves start by swinging left, so they do not all sway together.
        if (RandomInt(2) == 1)
            leaf.m_stepAcceleration[0].x = -ax;
        const float x = RandomRangeFloat(m_leafArea[0], m_leafArea[1]);
        leaf.m_pos = leaf.m_startPos = {x, RandomRangeFloat(m_leafArea[3], m_leafArea[2])};
        const float d = RandomRangeFloat(1.0f, 1.5f);
        // Timer and duration start equal, which makes the remaining share computed in Update begin
        // at 1.
        leaf.m_stepDuration[0] = d;
        m_leafTimers[j] = d;
        leaf.m_stepScale[0] = {u, u};
        leaf.m_stepTexelInset[0] = 1;
        AddFrontLayer(leaf);
        m_leafAngles[j] = RandomRangeFloat(-45.0f, 45.0f);
    }
    SurfaceAnim* front = m_pSurfaces[33].get();
    RenderObject picture = MakeLayer(front);
    picture.m_maxX = w;
    picture.m_maxY = h;
    const float fs = w / static_cast<float>(front->GetWidth());
    picture.m_stepScale[0] = {fs, fs};
    picture.m_pos = picture.m_startPos = {0.0f, h + 4.0f};
    picture.m_alignment = 4;
    AddFrontLayer(picture);
    Background_Customizable::Reset(refresh);
}

void Background_Autumn::Update()
{
    const float dt = FrameSeconds();
    const CL_Rect<float> view = Host().GetCameraViewRect();
    const float viewWidth = view.right - view.left;
    // Views 512 or wider give 1, and a view 256 wide gives 2. An empty view also gives 1, which
    // avoids a division by zero.
    m_leafZoom = viewWidth > 0.0f ? std::max(1.0f, 512.0f / viewWidth) : 1.0f;
    const size_t leaves = std::min(kLeaves, m_frontLayers.size());
    for (size_t i = 0; i < leaves; ++i) {
        RenderObject& leaf = m_frontLayers[i];
        m_leafTimers[i] -= dt;
        // The share of the swing still to go, falling from 1 towards 0; the tilt target shrinks
        // with it from 45 degrees to level, on the side of the current acceleration.
        const float t = leaf.m_stepDuration[0] != 0.0f ? m_leafTimers[i] / leaf.m_stepDuration[0] : 0.0f;
        const float target = leaf.m_stepAcceleration[0].x < 0.0f ? -45.0f * t : 45.0f * t;
        const float a = m_leafAngles[i];
        // The tilt closes a part dt of the gap to its target: from 10 towards 40 with dt = 0.1 it
        // becomes 13.
        leaf.m_rotation = a - (a - target) * dt;
        // At the end of a swing the sideways acceleration flips, and the step time restarts so
        // that it runs in step with the new duration.
        if (m_leafTimers[i] <= 0.0f) {
            m_leafTimers[i] = RandomRangeFloat(1.0f, 1.5f);
            leaf.m_stepAcceleration[0].x = -leaf.m_stepAcceleration[0].x;
            leaf.m_stepDuration[0] = m_leafTimers[i];
            leaf.m_stepTime = 0.0f;
        }
        m_leafAngles[i] = leaf.m_rotation;
    }
    // The base has to run between the two loops: it needs the accelerations set above and
    // positions that are not yet spread.
    Background_Customizable::Update();
    const float cx = m_screenSize.x / 2.0f;
    const float cy = m_screenSize.y / 2.0f;
    const float z = m_leafZoom;
    // Half of the extra size goes to each side. With a width of 1056 and z = 2, e is 528 and the
    // limits -16 and 1040 become -544 and 1568.
    const float e = (m_leafArea[4] * z - m_leafArea[4]) * 0.5f;
    const float f = (m_leafArea[5] * z - m_leafArea[5]) * 0.5f;
    for (size_t i = 0; i < leaves; ++i) {
        RenderObject& leaf = m_frontLayers[i];
        leaf.m_pos = {cx + (leaf.m_pos.x - cx) * z, cy + (leaf.m_pos.y - cy) * z};
        leaf.m_stepScale[0] = {z * m_unit, z * m_unit};
        leaf.m_minX = m_leafArea[0] - e;
        leaf.m_maxX = m_leafArea[1] + e;
        leaf.m_minY = m_leafArea[3] - f;
        leaf.m_maxY = m_leafArea[2] + f;
    }
}

void Background_Autumn::RenderForeground(const CL_Vec2<float>& cameraPos, float graphicDetail)
{
    Background_Customizable::RenderForeground(cameraPos, graphicDetail);
    const CL_Rect<float> screen = ScreenRect();
    const float cx = (screen.left + screen.right) / 2.0f;
    const float cy = (screen.top + screen.bottom) / 2.0f;
    const float z = m_leafZoom;
    const size_t leaves = std::min(kLeaves, m_frontLayers.size());
    for (size_t i = 0; i < leaves; ++i) {
        RenderObject& leaf = m_frontLayers[i];
        // The inverse of the spread in Update: with the centre at 512 and z = 2, a leaf moved from
        // 612 to 712 returns to 612. Without it the spread would build up every frame.
        leaf.m_pos = {cx + (leaf.m_pos.x - cx) / z, cy + (leaf.m_pos.y - cy) / z};
    }
}
