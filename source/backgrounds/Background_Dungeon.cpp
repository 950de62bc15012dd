/*
 * Builds the forest as a list of layers in Reset: sky, four table rows, light rays and sparks,
 * with the random values drawn once per layer at that point. Each layer is added through a helper
 * and then adjusted through the back of the layer list, so the adjustments must directly follow
 * the call that added it. The base Reset comes last.
 */
#include "source/backgrounds/Background_Dungeon.h"

#include "engine/util/RandomUtils.h"
#include "source/backgrounds/ParallaxRows.h"

namespace {

// Scale in units of a = W / 1024.
constexpr ParallaxRow kDungeonRows[] = {
    {1000, 1, "game/dun_trees_mainbg.hxtex", 1.0f, 2.5f, 0.0f, 0.0f, 1.0f, false, true, false, 0.0f, 0.5f, false},
    {900, 2, "game/dun_trees_back1.hxtex", 1.0f, 3.0f, 0.0f, 0.0f, 1.0f, false, true, false, 0.0f, 0.5f, false},
    {600, 3, "game/dun_leaves_ftop.hxtex", 1.0f, 5.5f, 0.0f, 0.0f, 0.0f, false, false, false, 0.0f, 0.5f, false},
    {600, 4, "game/dun_roots_fbot.hxtex", 1.0f, 5.5f, 0.0f, 0.0f, 1.0f, false, false, false, 0.0f, 0.5f, false},
};
// Index into kDungeonRows; it must follow the leaves if rows are inserted or reordered.
constexpr size_t kDungeonLeavesRow = 2;
constexpr const char* kDungeonSparks[2] = {"game/dun_spark1_additive.hxtex", "game/dun_spark2_additive.hxtex"};

}  // namespace

void Background_Dungeon::Reset(bool refresh)
{
    const CL_Vec2<float> screen = Host().GetScreenSize();
    const float a = screen.x / 1024.0f;
    const float e = (screen.x / screen.y + a) / 2.0f;
    SetSkyColor(0xF28224FF);
    AddTopLayer(0, "game/dun_forst_bg.hxtex", a, 1.0f);
    // Rows are added one at a time so that the leaves can be reached as the newest layer before
    // the next row follows.
    for (size_t i = 0; i < std::size(kDungeonRows); ++i) {
        AddParallaxRows(*this, &kDungeonRows[i], 1, a);
        // The leaves hang from the top edge.
        if (i == kDungeonLeavesRow && !m_backLayers.empty())
            m_backLayers.back().m_alignment = 0;
    }
    for (int32_t i = 0; i < 35; ++i) {
        // Rays stand 100 pixels apart with up to 50 of scatter either way, so ray 3 starts between
        // x 250 and 350.
        const float offset = RandomRangeFloat(-50.0f, 50.0f);
        const float scale = RandomRangeFloat(3.5f, 6.0f) * e;
        const int32_t depth = RandomRangeInt(850, 950);
        AddParallaxLayer(depth, 5, "game/water_ray.hxtex", scale, 0.5f, 0xFFFFFFFF,
                         {offset + 100.0f * static_cast<float>(i), -20.0f}, false, true, 1250.0f * a, true, true, 0.0f,
                         false, false);
        RenderObject& ray = m_backLayers.back();
        ray.m_rotation = 20.0f;
        ray.m_alignment = 0;
        ray.m_maxX = screen.x + 500.0f;
        ray.m_bShimmer = true;
        ray.m_bAdditive = true;
    }
    for (int32_t i = 0; i < 150; ++i) {
        // One draw picks both the texture index and the path, which keeps each index tied to a
        // single picture.
        const int32_t c = RandomInt(2);
        const float y = RandomRangeFloat(350.0f, screen.y - 350.0f);
        const float x = RandomRangeFloat(0.0f, screen.x);
        const float scale = RandomRangeFloat(0.05f, 0.5f);
        AddParallaxLayer(700, 6 + c, kDungeonSparks[c], scale, 5.5f, 0xFFFFFFFF, {x, y}, false, true, screen.x, true,
                         false, 0.0f, false, false);
        RenderObject& spark = m_backLayers.back();
        spark.m_bAdditive = true;
        spark.m_stepFrame[0] = {0, 0};
        spark.m_rotation = RandomRangeFloat(0.0f, 360.0f);
        spark.m_bBob = true;
    }
    Background_Customizable::Reset(refresh);
}
