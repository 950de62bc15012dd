// A row of item icons drawn by the software renderer, compared with the reviewed picture in
// reference/item-icons.png. Top row: a missing item with its sign in a seed box, item 0 (box only),
// a block with its count, a seed of two tinted layers, a two-colour item, a two-colour item without
// the record of its colours (one colour), a gem of 50 and a fish of 12 pounds. Bottom row: worn and
// selected marks, a dimmed icon, a mirrored icon, an item without a stack size (dimmed, but no count
// and no marks), a reduced icon, an item of two stacked frames and a planter (no count). And the
// frame a gem icon takes for its count.
// A pixel counts as different when a channel is more than 8 away; at most 1% may differ.
#include "engine/core/BaseApp.h"
#include "engine/platform/BaseAppPath.h"
#include "engine/renderer/RenderBatcher.h"
#include "items/ItemIcons.h"
#include "items/ItemInfoManager.h"
#include "items/ItemsAccess.h"
#include "source/App.h"
#include "tests/support/engine/FontFile.h"
#include "tests/support/engine/RenderTest.h"
#include "tests/support/engine/Screenshot.h"
#include "tests/support/game/ItemsDatBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* kIconRowReference = "tests/source/items/reference/item-icons.png";
constexpr uint32_t kIconPictureWidth = 336;
constexpr uint32_t kIconPictureHeight = 96;
constexpr const char* kIconTestSheet = "icons_test.hxtex";

constexpr int32_t kBlock = 100;
constexpr int32_t kSeed = 101;
constexpr int32_t kTwoColour = 102;
constexpr int32_t kGem = 104;
constexpr int32_t kFish = 106;
constexpr int32_t kNoStack = 108;
constexpr int32_t kStacked = 110;
constexpr int32_t kPlanter = 112;
constexpr int32_t kUncoloured = 4900;  // the last record: its colour record is missing

// 32 x 12 cells of 32 pixels. Most cells are a disc in a colour that names the cell with a notch on
// its left (so mirroring shows); cells of rows 4 and 5 are white discs for tinted layers (smaller in odd columns); (20, 1) is
// a tick, (14, 2) solid black, (7, 11) a yellow ring.
testsupport::PictureColor IconSheetPixel(int32_t x, int32_t y)
{
    const int32_t cellX = x / 32;
    const int32_t cellY = y / 32;
    const float dx = static_cast<float>(x % 32) - 15.5f;
    const float dy = static_cast<float>(y % 32) - 15.5f;
    const float d = std::sqrt(dx * dx + dy * dy);
    if (cellX == 14 && cellY == 2)
        return {0, 0, 0, 255};
    if (cellX == 7 && cellY == 11)
        return d > 11.0f && d < 14.0f ? testsupport::PictureColor{255, 220, 0, 255} : testsupport::PictureColor{};
    if (cellX == 20 && cellY == 1) {
        const bool down = dx >= -8.0f && dx <= -2.0f && std::abs(dy - (dx + 8.0f)) < 1.5f;
        const bool up = dx >= -2.0f && dx <= 8.0f && std::abs(dy - (6.0f - 1.2f * (dx + 2.0f))) < 1.5f;
        return down || up ? testsupport::PictureColor{40, 200, 40, 255} : testsupport::PictureColor{};
    }
    if (d > 13.0f)
        return {};
    if (dx < -8.0f && std::abs(dy) < 3.0f)
        return {};
    if (cellY == 4 || cellY == 5) {
        // Odd columns are the second layer: a smaller disc, so both layers show.
        if (cellX % 2 == 1 && d > 7.0f)
            return {};
        const uint8_t level = d > 11.0f ? 120 : 255;
        return {level, level, level, 255};
    }
    return {static_cast<uint8_t>(40 + cellX * 6), static_cast<uint8_t>(60 + cellY * 15), 200, 255};
}

// 3 x 4 frames of 40 pixels: a rounded frame two pixels wide, clear inside.
testsupport::PictureColor BoxSheetPixel(int32_t x, int32_t y)
{
    const int32_t fx = x % 40;
    const int32_t fy = y % 40;
    const bool edge = fx < 2 || fy < 2 || fx > 37 || fy > 37;
    const bool inside = !edge && fx > 2 && fy > 2 && fx < 37 && fy < 37;
    const uint8_t shade = static_cast<uint8_t>(160 + 20 * ((x / 40 + y / 40) % 4));
    if (edge)
        return {shade, shade, shade, 255};
    return inside ? testsupport::PictureColor{shade, shade, shade, 60} : testsupport::PictureColor{};
}

// Frames of 16 pixels: row 0 a white seed body, row 1 a white band across the middle.
testsupport::PictureColor SeedSheetPixel(int32_t x, int32_t y)
{
    const float dx = static_cast<float>(x % 16) - 7.5f;
    const float dy = static_cast<float>(y % 16) - 7.5f;
    if (y / 16 == 0)
        return dx * dx / 36.0f + dy * dy / 49.0f < 1.0f ? testsupport::PictureColor{255, 255, 255, 255}
                                                         : testsupport::PictureColor{};
    const bool band = std::abs(dy) < 2.0f && std::abs(dx) < 5.0f;
    return band ? testsupport::PictureColor{255, 255, 255, 255} : testsupport::PictureColor{};
}

testsupport::PictureColor SignPixel(int32_t x, int32_t y)
{
    if (y > 4 && y < 20 && x > 3 && x < 29)
        return {150, 100, 50, 255};
    if (x > 14 && x < 18 && y >= 20)
        return {110, 70, 30, 255};
    return {};
}

class ItemIconScreenshotTest : public testsupport::RenderTest {
protected:
    ItemIconScreenshotTest() : RenderTest(kIconPictureWidth, kIconPictureHeight), m_app(GetApp())
    {
        m_app->BaseApp::Init();
        SetDataFolderPath(GetSavePath());
        testsupport::FontFileContents font = testsupport::TexturedSimpleTestFont();
        font.colorStates.insert(font.colorStates.begin(), HXFontColorState{HXFont::kDefaultStateColor, 'w'});
        WriteProgramFile("interface/icon_test.hxfont", testsupport::MakeFontFile(font));
        for (int i = 0; i < BaseApp::kFontCount; ++i)
            EXPECT_TRUE(m_app->GetFont(i)->Load("interface/icon_test.hxfont"));
        WriteProgramFile(std::string("game/") + kIconTestSheet,
                         testsupport::MakePictureTextureFile(1024, 512, 1024, 384, true, IconSheetPixel));
        WriteProgramFile("game/gui_itembox.hxtex",
                         testsupport::MakePictureTextureFile(128, 256, 120, 160, true, BoxSheetPixel));
        WriteProgramFile("game/seed.hxtex", testsupport::MakePictureTextureFile(256, 32, 256, 32, true, SeedSheetPixel));
        WriteProgramFile("game/tile_sign_right.hxtex",
                         testsupport::MakePictureTextureFile(32, 32, 32, 32, true, SignPixel));
        LoadIconItems();
    }
    ~ItemIconScreenshotTest() override
    {
        if (GetExistingApp())
            GetExistingApp()->Kill();
    }

    static ItemInfo& Sheet(testsupport::ItemsDatBuilder& items, int32_t id, int32_t type, uint8_t x, uint8_t y)
    {
        ItemInfo& item = items.Place(id, type);
        item.textureFile = kIconTestSheet;
        item.spreadType = 1;
        item.textureX = x;
        item.textureY = y;
        return item;
    }

    static void LoadIconItems()
    {
        testsupport::ItemsDatBuilder items;
        Sheet(items, 18, 20, 0, 0);
        Sheet(items, 298, 17, 0, 0);
        Sheet(items, 4830, 17, 0, 0);
        Sheet(items, kBlock, 17, 2, 0);
        ItemInfo& seed = items.Place(kSeed, 19);
        seed.seedBase = 0;
        seed.seedOverlay = 0;
        seed.baseColor = 0x3080E0FF;  // orange body
        seed.overlayColor = 0x20E020FF;
        Sheet(items, kTwoColour, 17, 0, 4).visualEffect = 20;
        items.Item(kTwoColour + 1).baseColor = 0xFF2020FF;
        items.Item(kTwoColour + 1).overlayColor = 0x20FFFFFF;
        Sheet(items, kGem, 4, 0, 0);
        Sheet(items, kFish, 64, 5, 2);
        Sheet(items, kNoStack, 17, 3, 3).maxAmount = 0;
        Sheet(items, kStacked, 17, 6, 2).visualEffect = 26;
        Sheet(items, kPlanter, 112, 9, 0);
        Sheet(items, kUncoloured, 17, 2, 4).visualEffect = 22;
        ASSERT_TRUE(items.LoadInto(*GetItemInfoManager()));
    }

    static const ItemInfo* Item(int32_t id) { return GetItemInfoManager()->GetItem(id); }

    void DrawScene()
    {
        FillBackground(0x302820FF);
        constexpr float kTop = 12.0f;
        constexpr float kBottom = 56.0f;
        DrawItemIcon(nullptr, {8.0f, kTop}, 1.0f, 0xFFFFFFFF, 3, 0, 0, 0);
        DrawItemIcon(Item(0), {48.0f, kTop}, 1.0f, 0xFFFFFFFF, 0, 5, 0, 0);
        DrawItemIcon(Item(kBlock), {88.0f, kTop}, 1.0f, 0xFFFFFFFF, 0, 200, 0, 0);
        DrawItemIcon(Item(kSeed), {128.0f, kTop}, 1.0f, 0xFFFFFFFF, 3, 5, 0, 0);
        DrawItemIcon(Item(kTwoColour), {168.0f, kTop}, 1.0f, 0xFFFFFFFF, 8, 0, 0, 0);
        DrawItemIcon(Item(kUncoloured), {208.0f, kTop}, 1.0f, 0xFFFFFFFF, -1, 0, 0, 0);
        DrawItemIcon(Item(kGem), {248.0f, kTop}, 1.0f, 0xFFFFFFFF, 6, 50, 0, 0);
        DrawItemIcon(Item(kFish), {288.0f, kTop}, 1.0f, 0xFFFFFFFF, 7, 12, 0, 0);
        DrawItemIcon(Item(kBlock), {8.0f, kBottom}, 1.0f, 0xFFFFFFFF, 9, 0, ICON_WORN_MARK | ICON_SELECTED_MARK, 0);
        DrawItemIcon(Item(kBlock), {48.0f, kBottom}, 1.0f, 0xFFFFFFFF, -1, 3, ICON_DIMMED, 0);
        DrawItemIcon(Item(kBlock), {88.0f, kBottom}, 1.0f, 0xFFFFFFFF, -1, 0, ICON_FLIP_X, 0);
        DrawItemIcon(Item(kNoStack), {128.0f, kBottom}, 1.0f, 0xFFFFFFFF, -1, 7,
                     ICON_DIMMED | ICON_WORN_MARK | ICON_SELECTED_MARK, 0);
        DrawItemIconSmall(Item(kBlock), {168.0f, kBottom}, 1.0f, 0xFFFFFFFF, ICON_WORN_MARK);
        DrawItemIcon(Item(kStacked), {208.0f, kBottom}, 1.0f, 0xFFFFFFFF, -1, 0, 0, 0);
        DrawItemIcon(Item(kPlanter), {248.0f, kBottom}, 1.0f, 0x80FF80FF, 0, 9, 0, 0);
        DrawItemIcon(Item(kBlock), {288.0f, kBottom}, 1.0f, 0xFFFFFF80, 0, 1, 0, 0);
        g_globalBatcher.Flush();
        Kit().Frame();
    }

    App* m_app;
};

// A gem icon shows the frame of its count: 22 for 1, 23 for 5, 24 for 10, 25 for 50, 26 for 100, and
// 22 for any other count (the sheet's column 22 onwards, second row).
TEST_F(ItemIconScreenshotTest, AGemIconShowsTheFrameOfItsCount)
{
    struct Case {
        int32_t count;
        int32_t frame;
    };
    const Case cases[] = {{1, 22}, {5, 23}, {10, 24}, {50, 25}, {100, 26}, {7, 22}};
    FillBackground(0x000000FF);
    float x = 8.0f;
    for (const Case& c : cases) {
        DrawItemIcon(Item(kGem), {x, 8.0f}, 1.0f, 0xFFFFFFFF, -1, c.count, ICON_NO_COUNT, 0);
        x += 40.0f;
    }
    g_globalBatcher.Flush();
    Kit().Frame();
    x = 8.0f;
    for (const Case& c : cases) {
        EXPECT_NEAR(At(static_cast<int32_t>(x) + 16, 24).r, 40 + c.frame * 6, 2) << c.count;
        x += 40.0f;
    }
}

TEST_F(ItemIconScreenshotTest, ARowOfIconsMatchesTheReviewedPicture)
{
    DrawScene();
    testsupport::ExpectMatchesReference(Kit().GetFramebuffer(), kIconRowReference, 8, 0.01);
}

}  // namespace
