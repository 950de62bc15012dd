/*
 * Places islands and their clouds from one table and lets each bob on a phase of its own. Reset
 * walks the table in order, adding a layer and a random phase per row, then a cloud band with its
 * phase. Update runs the base class first and then moves the layers, matching phases to layers by
 * position, so both lists have to keep the same order.
 */
#include "source/backgrounds/Background_FloatingIslands.h"

#include "engine/renderer/SurfaceAnim.h"
#include "engine/util/RandomUtils.h"
#include "source/backgrounds/LayerMotion.h"

namespace {

constexpr float kIslandsTwoPi = 6.2831855f;

// An island (k: its x as a share of the span from -128 s to W + 128 s; y: a share of H, or with
// `tallY` of H + 128 s) or a cloud of the last island (offset in units of s, y a share of the
// island picture's height in units of s).
struct IslandRow {
    int32_t textureIndex;
    const char* path;
    // True starts a new island, which the cloud rows after it use as their origin; the table must
    // therefore begin with an island, and moving a cloud row can attach it to another one.
    bool island;
    float k;
    float y;
    bool tallY;
    float cloudX;
};
constexpr IslandRow kIslandRows[] = {
    {1, "game/float_land3.hxtex", true, 0.02f, 0.05f, true, 0.0f},
    {2, "game/float_clouds6.hxtex", false, 0.0f, 0.1f, false, 60.0f},
    {3, "game/float_clouds7.hxtex", false, 0.0f, 0.415f, false, -20.0f},
    {4, "game/float_clouds8.hxtex", false, 0.0f, 0.8f, false, -27.5f},
    {5, "game/float_land4.hxtex", true, 0.075f, 0.5f, false, 0.0f},
    {6, "game/float_clouds9.hxtex", false, 0.0f, 0.05f, false, 0.0f},
    {7, "game/float_clouds10.hxtex", false, 0.0f, 0.5f, false, 128.0f},
    {8, "game/float_clouds11.hxtex", false, 0.0f, 0.875f, false, -12.5f},
    {9, "game/float_land1.hxtex", true, 0.3f, 0.02f, false, 0.0f},
    {10, "game/float_clouds1.hxtex", false, 0.0f, 0.65f, false, -128.0f},
    {11, "game/float_clouds2.hxtex", false, 0.0f, 0.1f, false, -64.0f},
    {12, "game/float_land2.hxtex", true, 0.67f, 0.5f, false, 0.0f},
    {13, "game/float_clouds3.hxtex", false, 0.0f, 0.05f, false, 240.0f},
    {14, "game/float_clouds4.hxtex", false, 0.0f, 0.25f, false, 0.0f},
    {15, "game/float_clouds5.hxtex", false, 0.0f, 0.75f, false, -16.0f},
};

}  // namespace

void Background_FloatingIslands::Reset(bool refresh)
{
    const CL_Vec2<float> screen = Host().GetScreenSize();
    const float a = screen.x / 1024.0f;
    const float s = 0.9f * a;
    SetSkyColor(0xF28224FF);
    AddTopLayer(0, "game/float_skybg.hxtex", a, 1.0f);
    // The span reaches past both screen edges. At a width of 1024, s is 0.9 and it runs from
    // -115.2 to 1139.2, so k = 0.3 puts an island at x = 261.12.
    const float left = -128.0f * s;
    const float right = screen.x + 128.0f * s;
    CL_Vec2<float> island{0.0f, 0.0f};
    float islandHeight = 0.0f;
    for (const IslandRow& row : kIslandRows) {
        SurfaceAnim* surface = UseSurface(row.textureIndex, row.path);
        RenderObject layer = MakeLayer(surface);
        layer.m_stepScale[0] = {s, s};
        layer.m_depth = row.island ? 500 : 400;
        layer.m_bFollowCameraX = true;
        layer.m_parallaxSpeed = 5.0f;
        layer.m_alignment = 0;
        if (row.island) {
            island = {left + row.k * (right - left), row.y * (row.tallY ? screen.y + 128.0f * s : screen.y)};
            // Kept for the cloud rows that follow, whose y is a share of this picture's scaled
            // height.
            islandHeight = static_cast<float>(surface->GetHeight());
            layer.m_pos = island;
        } else {
            // With s = 0.9, a cloudX of 60 puts the cloud 54 pixels right of its island's x.
            layer.m_pos = {island.x + row.cloudX * s, island.y + row.y * islandHeight * s};
        }
        layer.m_startPos = layer.m_pos;
        AddBackLayer(layer);
        m_bobPhases.push_back(RandomRangeFloat(0.0f, kIslandsTwoPi));
    }
    AddParallaxLayer(10000, 16, "game/float_clouds12.hxtex", s, 5.0f, 0xFFFFFFFF, {0.0f, 1.1f * screen.y}, false, false,
                     0.0f, false, false, 0.0f, false, false);
    // The cloud band needs a phase as well, or Update would stop before reaching it.
    m_bobPhases.push_back(RandomRangeFloat(0.0f, kIslandsTwoPi));
    Background_Customizable::Reset(refresh);
}

void Background_FloatingIslands::Update()
{
    Background_Customizable::Update();
    const float b = Host().GetScreenSize().x / 1024.0f * 0.2f;
    const float t = FrameSeconds();
    // Layer 0, the sky, has no phase and stays still, so phase i drives layer i + 1. Writing the
    // test as i + 1 < size also holds for an empty list, where size - 1 would wrap around.
    for (size_t i = 0; i + 1 < m_backLayers.size() && i < m_bobPhases.size(); ++i)
        BobLayer(m_backLayers[i + 1], &m_bobPhases[i], t, b);
}
