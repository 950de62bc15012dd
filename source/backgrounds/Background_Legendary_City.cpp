/*
 * Assembles a layered city in Reset and makes the dragon and the two wisps float in Update. Update
 * finds them by their place in the back and mid lists and pairs them with entries of m_bobPhases.
 * AddDragon pushes the first phase and AddCityAndWisps the next two, so the order of the calls in
 * Reset matters: a layer added ahead of these would shift the indices and set the wrong layer
 * floating.
 */
#include "source/backgrounds/Background_Legendary_City.h"

#include "engine/renderer/SurfaceAnim.h"
#include "engine/util/RandomUtils.h"
#include "source/backgrounds/LayerMotion.h"
#include "source/backgrounds/ParallaxRows.h"

namespace {

constexpr float kCityTwoPi = 6.2831855f;
// The dragon's index in the back list, after the top layer, the rear city and the city row that
// Reset adds before it.
constexpr size_t kDragonLayer = 3;
// The dragon's wing beat: frame columns of its eight steps.
constexpr int32_t kDragonFrames[8] = {0, 1, 2, 3, 4, 3, 2, 1};

}  // namespace

void Background_Legendary_City::AddRearLayer(int32_t textureIndex, const std::string& path, float, float fraction)
{
    const CL_Vec2<float> screen = Host().GetScreenSize();
    SurfaceAnim* surface = UseSurface(textureIndex, path);
    RenderObject layer = MakeLayer(surface);
    layer.m_depth = 10000;
    layer.m_alignment = 0;
    // One factor, taken from the width, serves both axes, so the picture keeps its proportions.
    // The unnamed float parameter has no influence on the size.
    const float s = screen.x / static_cast<float>(surface->GetWidth());
    layer.m_stepScale[0] = {s, s};
    layer.m_maxX = screen.x;
    layer.m_maxY = screen.y * fraction;
    AddBackLayer(layer);
}

void Background_Legendary_City::AddForeground(float)
{
    const CL_Vec2<float> screen = Host().GetScreenSize();
    SurfaceAnim* surface = UseSurface(32, "game/ld_ctyfro.hxtex");
    RenderObject layer = MakeLayer(surface);
    layer.m_pos = layer.m_startPos = {0.0f, screen.y + 2.0f};
    layer.m_alignment = 4;
    const float s = screen.x / static_cast<float>(surface->GetWidth());
    layer.m_stepScale[0] = {s, s};
    AddFrontLayer(layer);
}

void Background_Legendary_City::AddDragon(float scale)
{
    const CL_Vec2<float> screen = Host().GetScreenSize();
    RenderObject dragon = MakeLayer(UseSurface(3, "game/ld_ctydogn.hxtex"));
    dragon.m_depth = 800;
    dragon.m_framesX = 5;
    dragon.m_framesY = 1;
    dragon.m_stepCount = 8;
    // The columns run from 0 up to 4 and back to 1, so starting over at 0 shows neither end frame
    // twice in a row. Eight steps of 0.15 make a full beat of 1.2.
    for (size_t i = 0; i < 8; ++i) {
        dragon.m_stepVisible[i] = true;
        dragon.m_stepDuration[i] = 0.15f;
        dragon.m_stepScale[i] = {0.9f * scale, 0.9f * scale};
        dragon.m_stepFrame[i] = {kDragonFrames[i], 0};
    }
    dragon.m_bFollowCameraX = true;
    dragon.m_parallaxSpeed = 5.0f * scale;
    dragon.m_minX = -128.0f * scale;
    dragon.m_maxX = screen.x + 128.0f * scale;
    dragon.m_minY = 0.0f;
    dragon.m_maxY = screen.y + 128.0f * scale;
    // Starts three quarters of the way along the horizontal range: with a width of 1024 and scale
    // 1, that is -128 + 0.75 * 1280 = 832.
    dragon.m_pos = {dragon.m_minX + 0.75f * (dragon.m_maxX - dragon.m_minX), 0.1f * dragon.m_maxY};
    dragon.m_startPos = dragon.m_pos;
    dragon.m_alignment = 0;
    AddBackLayer(dragon);
    // A random starting phase keeps the dragon and the wisps from bobbing in unison.
    m_bobPhases.push_back(RandomRangeFloat(0.0f, kCityTwoPi));
}

void Background_Legendary_City::AddCityAndWisps(float scale)
{
    const CL_Vec2<float> screen = Host().GetScreenSize();
    SurfaceAnim* citySurface = UseSurface(16, "game/ld_ctymid.hxtex");
    RenderObject city = MakeLayer(citySurface);
    city.m_depth = 200;
    city.m_bFollowCameraX = true;
    city.m_parallaxSpeed = 5.0f * scale;
    // Scaled by height, unlike the rear city and the foreground, so the picture is as tall as the
    // screen and its width follows.
    const float cityScale = screen.y / static_cast<float>(citySurface->GetHeight());
    city.m_stepScale[0] = {cityScale, cityScale};
    city.m_alignment = 2;
    city.m_pos = city.m_startPos = {screen.x / 2.0f, screen.y};
    AddMidLayer(city);
    struct WispRow {
        int32_t index;
        const char* path;
        int32_t alignment;
        float widthShare;
        float y;
    };
    const WispRow wisps[] = {{17, "game/ld_ctywisp1.hxtex", 8, 1.0f, 0.25f},
                             {18, "game/ld_ctywisp2.hxtex", 6, 0.55f, 0.3f}};
    for (const WispRow& row : wisps) {
        SurfaceAnim* surface = UseSurface(row.index, row.path);
        RenderObject wisp = MakeLayer(surface);
        wisp.m_depth = 100;
        wisp.m_bFollowCameraX = true;
        wisp.m_parallaxSpeed = 2.0f * scale;
        wisp.m_stepScale[0] = {scale, scale};
        wisp.m_alignment = row.alignment;
        // The x position is a share of the wisp's own scaled width. A picture 512 wide at scale 2
        // is placed at 1024 with a share of 1.0.
        wisp.m_pos =
            wisp.m_startPos = {row.widthShare * static_cast<float>(surface->GetWidth()) * scale, row.y * screen.y};
        AddMidLayer(wisp);
        // The city takes mid slot 0 and the dragon phase 0, so the wisps get index 1 and 2 in both
        // lists. Update relies on this match.
        m_bobPhases.push_back(RandomRangeFloat(0.0f, kCityTwoPi));
    }
}

void Background_Legendary_City::Reset(bool refresh)
{
    const CL_Vec2<float> screen = Host().GetScreenSize();
    const float d = screen.x / 1024.0f;
    AddTopLayer(0, "game/ld_ctybg.hxtex", d, 1.0f);
    AddRearLayer(1, "game/ld_ctyrer.hxtex", 0.75f * d, 1.0f);
    // Depth 9000 places this row between the rear city at 10000 and the dragon at 800.
    AddParallaxLayer(9000, 2, "game/ld_ctymid2.hxtex", d, 10.0f, 0xFFFFFFFF, {0.0f, screen.y}, false, false, 0.0f,
                     false, false, 0.0f, false, true);
    AddForeground(d);
    AddDragon(d);
    AddCityAndWisps(d);
    Background_Customizable::Reset(refresh);
}

void Background_Legendary_City::Update()
{
    Background_Customizable::Update();
    const float d = Host().GetScreenSize().x / 1024.0f;
    const float dt = FrameSeconds();
    // The size checks cover an Update that comes before Reset has added the layers and phases.
    if (m_backLayers.size() > kDragonLayer && !m_bobPhases.empty())
        BobLayer(m_backLayers[kDragonLayer], &m_bobPhases[0], dt, 0.2f * d);
    // Starts at 1 because the city in slot 0 must stay still.
    for (size_t i = 1; i < m_midLayers.size() && i < m_bobPhases.size(); ++i)
        BobLayer(m_midLayers[i], &m_bobPhases[i], dt, 0.2f * d);
}
