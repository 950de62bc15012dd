// The colours a falling item of the item-field backgrounds is drawn in: the local player's skin for
// skin-coloured items, the renderer's rainbow hue for rainbow items, and the next record's colours
// for two-layer items.
#include "tests/source/backgrounds/BackgroundTest.h"

#include "engine/core/EngineColor.h"
#include "engine/renderer/SurfaceAnim.h"
#include "source/backgrounds/FallingItem.h"
#include "source/items/ItemInfo.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using testsupport::BackgroundDraw;

// Runs a table of cases through DrawFallingItem and compares the recorded draw colours with the
// expected list. The recording host, sheet and seed are shared by the rows, while the item is
// built anew for each one. A row sets the host's skin and hue before drawing and clears the old
// draws, so it sees only its own. The skin and the two seed colours all differ, so a layer that
// takes the wrong source shows up.
constexpr uint32_t kFallingSkin = MakeColor(200, 150, 110, 255);
constexpr uint32_t kFallingSeedColor = MakeColor(30, 60, 190, 255);
constexpr uint32_t kFallingSeedOverlay = MakeColor(16, 160, 32, 255);

struct FallingTintCase {
    const char* what;
    int32_t visualEffect;
    // An empty value stands for a world without a local player.
    std::optional<uint32_t> skin;
    // In degrees, and it may exceed a full turn: 600 - 360 = 240, which is pure blue.
    float rainbowHue;
    std::vector<uint32_t> layerColors;
};

const FallingTintCase kFallingTintCases[] = {
    {"skin item with a local player", 14, kFallingSkin, 0.0f, {kFallingSkin}},
    {"skin item without a local player", 14, std::nullopt, 0.0f, {kColorWhite}},
    {"rainbow item at hue 0", 25, std::nullopt, 0.0f, {MakeColor(255, 0, 0, 255)}},
    {"rainbow item at hue 120", 25, kFallingSkin, 120.0f, {MakeColor(0, 255, 0, 255)}},
    {"rainbow item past a full turn", 25, std::nullopt, 600.0f, {MakeColor(0, 0, 255, 255)}},
    {"skin-layered item with a local player", 27, kFallingSkin, 0.0f, {kFallingSeedColor, kFallingSkin}},
    {"skin-layered item without a local player", 27, std::nullopt, 0.0f, {kFallingSeedColor, kFallingSeedOverlay}},
    {"two-colour item ignores the skin", 20, kFallingSkin, 0.0f, {kFallingSeedColor, kFallingSeedOverlay}},
    {"plain item ignores skin and hue", 0, kFallingSkin, 120.0f, {kColorWhite}},
};

TEST(FallingItemDrawTest, LayersTakeTheLocalSkinTheRainbowHueOrTheSeedColours)
{
    testsupport::RecordingBackgroundHost host(".");
    SurfaceAnim sheet;
    ItemInfo seed;
    seed.id = 11;
    seed.baseColor = kFallingSeedColor;
    seed.overlayColor = kFallingSeedOverlay;
    // Id 11 is item 10's next record, where the two-layer cases get their colours. Item 10 itself
    // is passed straight to the draw call.
    host.m_items = {{11, &seed}};
    host.m_itemSurfaces = {{10, &sheet}};
    FallingItem falling;
    falling.x = 40.0f;
    falling.y = 30.0f;
    for (const FallingTintCase& row : kFallingTintCases) {
        ItemInfo item;
        item.id = 10;
        item.visualEffect = row.visualEffect;
        host.m_localSkinColor = row.skin;
        host.m_rainbowHue = row.rainbowHue;
        host.ClearDraws();
        DrawFallingItem(item, falling, {0.0f, 0.0f}, 1.0f, 1.0f, nullptr);
        std::vector<uint32_t> colors;
        for (const BackgroundDraw& draw : host.m_draws)
            colors.push_back(draw.color);
        // Comparing whole vectors also checks the number of layers and their order, base before
        // overlay.
        EXPECT_EQ(colors, row.layerColors) << row.what;
    }
}

}  // namespace
