/*
 * Builds the whole scene as a list of layers in Reset and leaves their general handling to
 * Background_Customizable. Surfaces must be in their numbered slots before a layer is made from
 * them, so Reset loads each picture before adding the layers that show it. Sizes, speeds and
 * parallax are multiplied by the screen width over 1024, so the scene keeps its look at other
 * widths. Update adds one thing of its own, the sway of the shamrocks, before the base class runs.
 */
#include "source/backgrounds/Background_StPatricks.h"

#include "engine/renderer/SurfaceAnim.h"
#include "engine/util/RandomUtils.h"
#include "source/backgrounds/LayerMotion.h"
#include "source/backgrounds/ParallaxRows.h"

namespace {

// Scale in units of s = W / 1024.
constexpr ParallaxRow kStPatricksHillRows[] = {
    {1000, 0, "game/green_hills3.hxtex", 1.0f, 10.0f, 0.0f, 0.0f, 0.75f, false, false, false, 0.0f, 0.0f, false},
    {900, 1, "game/green_hills2.hxtex", 1.0f, 30.0f, 0.0f, 0.0f, 1.0f, false, false, false, 0.0f, 0.0f, false},
    {800, 2, "game/green_hills1.hxtex", 1.0f, 50.0f, 0.0f, 0.0f, 1.01f, false, false, false, 0.0f, 0.0f, false},
};
constexpr const char* kShamrockPaths[6] = {"game/shamrock_1.hxtex", "game/shamrock_2.hxtex", "game/shamrock_3.hxtex",
                                           "game/shamrock_4.hxtex", "game/shamrock_5.hxtex", "game/shamrock_6.hxtex"};
// Shamrocks take slots 3 to 8 and the cloud slot 9; Reset uses 10 and 11 for the sun and the sky.
// The random pick in AddShamrockLayer repeats the 3 and 8, so change them together.
constexpr int32_t kFirstShamrock = 3;
constexpr int32_t kCloudSlot = 9;

}  // namespace

void Background_StPatricks::AddShamrockLayer(float s, int32_t index, float depth, float parallaxFactor, bool toBack,
                                             int32_t count)
{
    const CL_Vec2<float> screen = Host().GetScreenSize();
    RenderObject layer = MakeLayer(m_pSurfaces[static_cast<size_t>(RandomRangeInt(3, 8))].get());
    layer.m_depth = static_cast<int32_t>(depth);
    // The area reaches 64 scaled units past every screen edge, so a shamrock wraps round outside
    // the visible part.
    layer.m_minX = layer.m_minY = -64.0f * s;
    layer.m_maxX = screen.x + 64.0f * s;
    layer.m_maxY = screen.y + 64.0f * s;
    layer.m_bWrapX = layer.m_bWrapY = true;
    layer.m_bFollowCameraX = layer.m_bFollowCameraY = true;
    layer.m_parallaxSpeed = s * parallaxFactor;
    layer.m_bMoving = true;
    layer.m_stepVelocity[0] = {0.0f, s * RandomRangeFloat(20.0f, 50.0f)};
    const float r = RandomRangeFloat(0.2f, 0.3f) * s;
    layer.m_stepScale[0] = {r, r};
    layer.m_stepRotating[0] = true;
    layer.m_stepRotationSpeed[0] = 45.0f;
    layer.m_rotation = RandomRangeFloat(-30.0f, 30.0f);
    // Spreads the layers evenly across the area and leaves the height to chance. With a width of
    // 1024 and a count of 32 the step is 36: index 0 lands at -28 and index 31 at 1088, the right
    // edge.
    layer.m_pos = {
        layer.m_minX + (layer.m_maxX - layer.m_minX) / static_cast<float>(count) * static_cast<float>(index + 1),
        RandomRangeFloat(layer.m_minY, layer.m_maxY)};
    // Must follow the assignment of m_pos, as it copies the finished position.
    layer.m_startPos = layer.m_pos;
    SetRandomSway(layer);
    if (toBack)
        AddBackLayer(layer);
    else
        AddFrontLayer(layer);
}

void Background_StPatricks::AddCloudLayer(float s, float depth, float parallaxFactor, bool toBack)
{
    const CL_Vec2<float> screen = Host().GetScreenSize();
    RenderObject layer = MakeLayer(m_pSurfaces[kCloudSlot].get());
    layer.m_depth = static_cast<int32_t>(depth);
    layer.m_minX = -128.0f * s;
    layer.m_maxX = screen.x + 128.0f * s;
    layer.m_minY = 0.1f * screen.y;
    layer.m_maxY = 0.9f * screen.y;
    // Clouds wrap sideways only, for they have no vertical speed and keep the height they start
    // with.
    layer.m_bWrapX = true;
    layer.m_bFollowCameraX = true;
    layer.m_parallaxSpeed = s * parallaxFactor;
    layer.m_bMoving = true;
    layer.m_stepVelocity[0] = {RandomRangeFloat(-50.0f, -10.0f) * s, 0.0f};
    const float sy = RandomRangeFloat(0.75f, 1.25f) * s;
    const float sx = RandomRangeFloat(0.75f, 1.25f) * s;
    layer.m_stepScale[0] = {sx, sy};
    // The random part stays below 256, so it changes only the lowest byte, the alpha, and the
    // cloud remains white.
    layer.m_color = 0xFFFFFF00u + static_cast<uint32_t>(RandomRangeInt(190, 255));
    const float x = RandomRangeFloat(layer.m_minX, layer.m_maxX);
    // Starting heights run from 0.1 to 0.54 of the screen, since 0.6 is taken of the lower limit
    // at 0.9.
    layer.m_pos = {x, RandomRangeFloat(layer.m_minY, 0.6f * layer.m_maxY)};
    layer.m_startPos = layer.m_pos;
    if (toBack)
        AddBackLayer(layer);
    else
        AddMidLayer(layer);
}

void Background_StPatricks::Reset(bool refresh)
{
    const CL_Vec2<float> screen = Host().GetScreenSize();
    const float s = screen.x / 1024.0f;
    SetSkyColor(0xF28224FF);
    AddParallaxRows(*this, kStPatricksHillRows, s);
    for (int32_t i = 0; i < 6; ++i)
        UseSurface(kFirstShamrock + i, kShamrockPaths[i]);
    for (int32_t i = 0; i < 32; ++i) {
        const float j = static_cast<float>(RandomInt(1100));
        // The parallax factor peaks in the middle of the depth range: about 32.5 at depth 0, 66.9
        // at 550, and back near 32.5 at the far end.
        AddShamrockLayer(s, i, j, ((1100.0f - j) * 0.25f * (j / 1100.0f) + 1.0f) * 0.5f + 32.0f, true, 32);
    }
    for (int32_t i = 0; i < 8; ++i) {
        const float j = static_cast<float>(RandomInt(16));
        // In front of the world the factor falls steadily with depth, from 37.4 at 0 towards 33 at
        // 16.
        AddShamrockLayer(s, i, j, (16.0f - j) * 0.25f * 1.1f + 1.0f + 32.0f, false, 8);
    }
    UseSurface(kCloudSlot, "game/cloud.hxtex");
    // Deeper clouds move less with the camera: the first has depth 800 and factor 22.5, the last
    // depth 1150 and factor 5.
    for (int32_t k = 0; k < 8; ++k)
        AddCloudLayer(s, 800.0f + 50.0f * static_cast<float>(k), (45.0f - 5.0f * static_cast<float>(k)) * 0.5f, true);
    RenderObject sun = MakeLayer(UseSurface(10, "game/sun.hxtex"));
    sun.m_pos = sun.m_startPos = {0.85f * screen.x, 0.15f * screen.y};
    sun.m_stepScale[0] = {s, s};
    sun.m_depth = 9999;
    AddBackLayer(sun);
    SurfaceAnim* skySurface = UseSurface(11, "game/b_skybg.hxtex");
    RenderObject sky = MakeLayer(skySurface);
    sky.m_pos = sky.m_startPos = {0.0f, 0.6f * screen.y};
    // Stretches the picture to the size of the screen on each axis separately, so its proportions
    // are not kept.
    sky.m_stepScale[0] = {screen.x / static_cast<float>(skySurface->GetWidth()),
                          screen.y / static_cast<float>(skySurface->GetHeight())};
    sky.m_depth = 99999;
    sky.m_alignment = 4;
    AddBackLayer(sky);
    Background_Customizable::Reset(refresh);
    StartLoop(m_sound, "audio/mp3/paddys_day_loop.mp3");
}

void Background_StPatricks::Update()
{
    const uint32_t tick = Host().GetGameTick();
    for (RenderObject& layer : m_backLayers) {
        for (int32_t i = 0; i < 6; ++i) {
            // The back list also holds clouds, sun and sky, which must not sway, so shamrocks are
            // told apart by their surface. The break ends the search at the first match, giving
            // each layer one sway a frame.
            if (layer.m_pSurface == m_pSurfaces[static_cast<size_t>(kFirstShamrock + i)].get()) {
                SwayLayer(layer, tick);
                break;
            }
        }
    }
    // No surface test here, because Reset puts nothing but shamrocks in front.
    for (RenderObject& layer : m_frontLayers)
        SwayLayer(layer, tick);
    Background_Customizable::Update();
}
