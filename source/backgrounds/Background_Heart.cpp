/*
 * Fills the base class's layer lists with a stretched picture, a sun, drifting clouds and rising
 * hearts, scaled by screen width over 1024. Reset loads the surfaces first, because AddCloud and
 * AddHeart fetch theirs from the shared m_pSurfaces slots by index, and it hands over to the base
 * Reset only once the layers are in place. Update sways the hearts, which Reset puts in the mid
 * list, and then runs the base update.
 */
#include "source/backgrounds/Background_Heart.h"

#include "engine/renderer/SurfaceAnim.h"
#include "engine/util/RandomUtils.h"
#include "source/backgrounds/LayerMotion.h"

#include <algorithm>

namespace {

constexpr const char* kHeartPaths[6] = {"game/w_heart_01.hxtex", "game/w_heart_02.hxtex", "game/w_heart_03.hxtex",
                                        "game/w_heart_04.hxtex", "game/w_heart_05.hxtex", "game/w_heart_06.hxtex"};

}  // namespace

void Background_Heart::AddCloud(float scale, int32_t, int32_t depth, float parallax, bool toBack)
{
    const CL_Vec2<float> screen = Host().GetScreenSize();
    RenderObject layer = MakeLayer(m_pSurfaces[1].get());
    layer.m_depth = depth;
    layer.m_bFollowCameraX = true;
    layer.m_parallaxSpeed = scale * parallax;
    layer.m_bMoving = true;
    layer.m_stepVelocity[0] = {RandomRangeFloat(-50.0f, -10.0f) * scale, 0.0f};
    layer.m_bWrapX = true;
    // The range reaches 128 times scale past both side edges, which gives a cloud room outside the
    // view. On a screen 2048 wide, scale is 2 and the range runs from -256 to 2304.
    layer.m_minX = -128.0f * scale;
    layer.m_maxX = screen.x + 128.0f * scale;
    layer.m_minY = 0.1f * screen.y;
    layer.m_maxY = 0.9f * screen.y;
    // Width and height get separate random factors, so a cloud can come out flatter or taller than
    // its picture.
    const float sx = RandomRangeFloat(0.75f, 1.25f) * scale;
    const float sy = RandomRangeFloat(0.75f, 1.25f) * scale;
    layer.m_stepScale[0] = {sx, sy};
    const float x = RandomRangeFloat(layer.m_minX, layer.m_maxX);
    layer.m_pos = {x, RandomRangeFloat(layer.m_minY, layer.m_maxY)};
    layer.m_startPos = layer.m_pos;
    if (toBack)
        AddBackLayer(layer);
    else
        AddMidLayer(layer);
}

void Background_Heart::AddHeart(float scale, int32_t index, int32_t depth, float parallax, bool toBack)
{
    const CL_Vec2<float> screen = Host().GetScreenSize();
    // The heart pictures sit in slots 16 to 21, so Reset has to fill those slots before it calls
    // this.
    RenderObject layer = MakeLayer(m_pSurfaces[static_cast<size_t>(16 + RandomInt(6))].get());
    layer.m_depth = depth;
    layer.m_bFollowCameraX = layer.m_bFollowCameraY = true;
    layer.m_parallaxSpeed = scale * parallax;
    layer.m_bMoving = true;
    layer.m_stepVelocity[0] = {0.0f, RandomRangeFloat(-50.0f, -20.0f) * scale};
    layer.m_bWrapX = layer.m_bWrapY = true;
    layer.m_minX = layer.m_minY = -64.0f * scale;
    layer.m_maxX = screen.x + 64.0f * scale;
    layer.m_maxY = screen.y + 64.0f * scale;
    const float s = RandomRangeFloat(0.1f, 0.4f) * 2.0f * scale;
    layer.m_stepScale[0] = {s, s};
    // Hearts are spread evenly across the width plus both margins, and only the height is random.
    // With a width of 1024 and scale 1, index 0 lands at -64 + 1152 / 64 = -46 and index 63 at
    // 1088, which is m_maxX. The divisor 64 has to match the loop count in Reset.
    layer.m_pos = {-64.0f * scale + (screen.x + 128.0f * scale) * static_cast<float>(index + 1) / 64.0f,
                   RandomRangeFloat(-64.0f * scale, screen.y + 64.0f * scale)};
    layer.m_startPos = layer.m_pos;
    layer.m_rotation = RandomRangeFloat(-30.0f, 30.0f);
    SetRandomSway(layer);
    if (toBack)
        AddBackLayer(layer);
    else
        AddMidLayer(layer);
}

void Background_Heart::Reset(bool refresh)
{
    const CL_Vec2<float> screen = Host().GetScreenSize();
    const float d = screen.x / 1024.0f;
    SetSkyColor(0xCC99CCFF);
    SurfaceAnim* sun = UseSurface(0, "game/sun.hxtex");
    UseSurface(1, "game/cloud_red.hxtex");
    SurfaceAnim* picture = UseSurface(2, "game/a_heartbg.hxtex");
    for (int32_t i = 0; i < 6; ++i)
        UseSurface(16 + i, kHeartPaths[i]);
    RenderObject back = MakeLayer(picture);
    back.m_depth = 1000;
    back.m_alignment = 0;
    // The two axes are scaled separately so that the picture covers the whole screen, whatever its
    // proportions.
    back.m_stepScale[0] = {screen.x / static_cast<float>(picture->GetWidth()),
                           screen.y / static_cast<float>(picture->GetHeight())};
    AddBackLayer(back);
    RenderObject sunLayer = MakeLayer(sun);
    sunLayer.m_depth = 1000;
    sunLayer.m_pos = sunLayer.m_startPos = {0.75f * screen.x, 0.98f * screen.y};
    sunLayer.m_stepScale[0] = {d, d};
    AddBackLayer(sunLayer);
    for (int32_t i = 0; i < 8; ++i) {
        const int32_t k = RandomInt(16);
        // Parallax falls as depth grows: depth 0 gives 17 and depth 15 gives 2.
        AddCloud(d, i, k, static_cast<float>(17 - k), true);
    }
    for (int32_t i = 0; i < 64; ++i) {
        const int32_t k = RandomInt(64);
        // The same rule with a narrower spread: depth 0 gives 33 + 16 = 49 and depth 63 gives
        // 33.25.
        AddHeart(d, i, k, 33.0f + static_cast<float>(64 - k) * 0.25f, false);
    }
    Background_Customizable::Reset(refresh);
}

void Background_Heart::Update()
{
    const uint32_t tick = Host().GetGameTick();
    // The cap equals the number of hearts Reset adds, and a shorter or empty list is also handled.
    const size_t count = std::min<size_t>(m_midLayers.size(), 64);
    for (size_t i = 0; i < count; ++i)
        SwayLayer(m_midLayers[i], tick);
    Background_Customizable::Update();
}
