// The store's mark-up through the store request: add_button's field groups (read only in whole, the
// defaults of the groups a line does not hold), the builder lines with too few fields, the commands
// of the other parser ignored, the navigation commands, a selection named before its element or like
// a part of another, and the page's limits on elements, lines and bytes, which a cut page tells.
#include "engine/gui/EntityAccessors.h"
#include "source/store/MarkupLines.h"
#include "source/store/StoreMarkup.h"
#include "tests/source/store/StoreMenuTest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class StoreMarkupTest : public StoreMenuTest {
protected:
    // An add_button line of `count` fields: the numbered fields hold numbers (field 17, "unlocked",
    // 0), the others their own texts.
    static std::string ItemLine(size_t count, const std::string& name = "item")
    {
        std::string line = "add_button";
        for (size_t i = 1; i < count; ++i) {
            std::string field;
            switch (i) {
            case 1: field = name; break;
            case 3: field = "interface/test_items.hxtex"; break;
            case 5: case 6: case 11: case 12: case 14: case 15: case 19: case 20: field = "0"; break;
            case 7: field = "150"; break;
            case 8: field = "8"; break;
            case 10: field = "interface/test_lock.hxtex"; break;
            case 17: field = "0"; break;
            case 18: field = "interface/test_lock.hxtex"; break;
            case 23: field = "23"; break;
            case 24: field = "24"; break;
            default: field = "f" + std::to_string(i); break;
            }
            line += "|" + field;
        }
        return line + "\n";
    }

    // The children of the page's content but its cut notice.
    size_t Elements()
    {
        size_t count = 0;
        for (const Entity* child : Content()->GetChildren())
            count += child->GetName() == "StorePageCut" ? 0 : 1;
        return count;
    }

    int32_t Int(Entity* entity, const char* name) { return entity->GetVar(name)->GetInt32(); }
    std::string Str(Entity* entity, const char* name) { return entity->GetVar(name)->GetString(); }
};

TEST_F(StoreMarkupTest, AddButtonFieldsAreReadInWholeGroups)
{
    struct Case {
        size_t fields;
        int32_t vCost;
        const char* textOverlay;
        int32_t popupImageX;
        const char* descriptionIAP;
        bool textureOverlay;
        bool locked;
        int32_t pveCost;
        int32_t voucherCost;
    };
    const Case cases[] = {
        {8, 0, "", -1, "", false, false, 0, 0},       {9, 0, "", -1, "", false, false, 0, 0},
        {10, 8, "f9", -1, "", false, false, 0, 0},    {12, 8, "f9", -1, "", false, false, 0, 0},
        {16, 8, "f9", -1, "", false, false, 0, 0},    {17, 8, "f9", 0, "f16", true, false, 0, 0},
        {20, 8, "f9", 0, "f16", true, false, 0, 0},   {22, 8, "f9", 0, "f16", true, false, 0, 0},
        {23, 8, "f9", 0, "f16", true, true, 0, 0},    {24, 8, "f9", 0, "f16", true, true, 23, 0},
        {25, 8, "f9", 0, "f16", true, true, 23, 24},  {30, 8, "f9", 0, "f16", true, true, 23, 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        ASSERT_NE(OpenStore(ItemLine(c.fields)), nullptr);
        Entity* item = Content()->GetEntityByName("item");
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(Str(item, "displayName"), "f2");
        EXPECT_EQ(Str(item, "description"), "f4");
        EXPECT_EQ(Int(item, "gemCost"), 150);
        EXPECT_EQ(Int(item, "vCost"), c.vCost);
        EXPECT_EQ(Int(item, "popupImageX"), c.popupImageX);
        EXPECT_EQ(Str(item, "descriptionIAP"), c.descriptionIAP);
        EXPECT_EQ(Int(item, "unlocked"), c.locked ? 0 : 1);
        EXPECT_EQ(Int(item, "pveCost"), c.pveCost);
        EXPECT_EQ(Int(item, "voucherCost"), c.voucherCost);
        EXPECT_EQ(item->GetEntityByName("textureoverlay") != nullptr, c.textureOverlay);
        EXPECT_EQ(item->GetEntityByName("disabledoverlay") != nullptr, c.locked);
        // A locked item shows no price; the others show 150 beside the cash icon.
        EXPECT_EQ(item->GetEntityByName("gemoverlay") != nullptr, !c.locked);
        if (!c.locked && c.textOverlay[0] == '\0') {
            EXPECT_EQ(TextOf(item->GetEntityByName("text")), "150");
        }
        KillStoreMenu();
        RunFor(600);
    }
}

TEST_F(StoreMarkupTest, LinesWithTooFewFieldsAreSkippedWithTheirMessage)
{
    struct Case {
        const char* markup;
        const char* message;
    };
    const Case cases[] = {
        {"add_button|a|b|interface/test_items.hxtex|d|0|0\n", "Error with add_button parms"},
        {"add_banner|interface/test_banner.hxtex|0\n", "Error with add_banner parms"},
        {"add_big_banner|interface/test_big_banner.hxtex|0|0\n", "Error with add_big_banner parms"},
        {"add_image_button|a|interface/test_picture.hxtex|x|y\n", "Error with add_image_button parms"},
        {"add_label|text\n", "Error with add_image_button parms"},
        {"add_tab_button|a_menu|b|interface/test_tabs.hxtex|d|0|0\n", "Error with add_button parms"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.markup);
        const size_t before = LogLineCount();
        ASSERT_NE(OpenStore(c.markup), nullptr);
        EXPECT_TRUE(Logged(c.message));
        EXPECT_GT(LogLineCount(), before);
        EXPECT_TRUE(Content()->GetChildren().empty());
        EXPECT_TRUE(Find("StoreMenuTabs")->GetChildren().empty());
        KillStoreMenu();
        RunFor(600);
    }
}

TEST_F(StoreMarkupTest, EachParserIgnoresTheOthersCommandsAndLinesItDoesNotKnow)
{
    const std::string markup = "enable_tabs|1\n\nadd_tab_button|weapons_menu|Weapons|interface/test_tabs.hxtex|"
                               "Sharp things|1|0|0\nunknown|x|y\nset_back_target|main\nset_back_focus|gems\n"
                               "set_description_text|ignored in tabs\n" +
                               ItemLine(8, "sword") + "select_item\nset_back_target\n";
    ASSERT_NE(OpenStore(markup), nullptr);
    ASSERT_EQ(Content()->GetChildren().size(), 1u);
    EXPECT_EQ(Content()->GetChildren()[0]->GetName(), "sword");
    Entity* tabs = Find("StoreMenuTabs");
    ASSERT_EQ(tabs->GetChildren().size(), 1u);
    Entity* tab = tabs->GetChildren()[0];
    EXPECT_EQ(tab->GetName(), "weapons_menu");
    EXPECT_EQ(tab->GetVar("description")->GetString(), "Sharp things");
    EXPECT_EQ(GetStoreState().backTarget, "main");
    EXPECT_EQ(GetStoreState().backFocus, "gems_menu");
    EXPECT_EQ(GetStoreSelection(), "");
}

// select_item finds only elements built before it, but takes the name whatever it finds.
TEST_F(StoreMarkupTest, ASelectionNamedBeforeItsElementFindsNothing)
{
    ASSERT_NE(OpenStore("select_item|late\n" + ItemLine(8, "late")), nullptr);
    EXPECT_EQ(GetStoreSelection(), "late");
    EXPECT_EQ(Content()->GetEntityByName("SelectedOverlay"), nullptr);
    HandleStoreRequest(GameLogic(), ItemLine(8, "early") + "select_item|early\n");
    Frame();
    EXPECT_EQ(GetStoreSelection(), "early");
    EXPECT_NE(Content()->GetEntityByName("SelectedOverlay"), nullptr);
}

TEST_F(StoreMarkupTest, APageBuildsAtMostItsLimitOfElements)
{
    std::string markup;
    for (int i = 0; i < kStoreMaxElements + 20; ++i)
        markup += "add_image_button|b" + std::to_string(i) + "|interface/test_picture.hxtex||x|y\n";
    ASSERT_NE(OpenStore(markup), nullptr);
    EXPECT_EQ(Elements(), static_cast<size_t>(kStoreMaxElements));
    EXPECT_TRUE(Logged("The store page has more than 500 elements; the rest are left out"));
    ASSERT_NE(Content()->GetChildByName("StorePageCut"), nullptr);
    EXPECT_EQ(TextOf(Content()->GetChildByName("StorePageCut")->GetChildByName("text")),
              "`4This page is too long to show whole: 20 entries are left out.``");
}

// A page cut by its limits (500 items with long descriptions, over the limit of bytes; 1,100 short
// ones, over the limits of lines and elements) says so below what it shows, and keeps its tabs, its
// back target and its selection, which the server put after the items.
TEST_F(StoreMarkupTest, ACutPageSaysSoAndKeepsItsTabsAndNavigation)
{
    struct Case {
        const char* what;
        int items;
        size_t description;
    };
    const Case cases[] = {{"bytes", 500, 600}, {"lines", 1100, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string markup = "add_tab_button|gems_menu|Gems|interface/test_tabs.hxtex|Gem packs|0|1|0\n"
                             "add_tab_button|items_menu|Items|interface/test_tabs.hxtex|Things|1|0|0\n";
        for (int i = 0; i < c.items; ++i) {
            markup += "add_button|item" + std::to_string(i) + "|Item|interface/test_items.hxtex|" +
                      std::string(c.description, 'd') + "|0|0|100\n";
        }
        markup += "add_tab_button|locks_menu|Locks|interface/test_tabs.hxtex|Locks|2|0|0\nset_back_target|main\n"
                  "set_back_focus|gems\nselect_item|item5\n";
        ASSERT_NE(OpenStore(markup), nullptr);
        size_t built = 0;
        for (const Entity* child : Content()->GetChildren())
            built += child->GetName().starts_with("item") ? 1 : 0;
        EXPECT_GT(built, 300u);
        EXPECT_LE(built, static_cast<size_t>(kStoreMaxElements));
        Entity* notice = Content()->GetChildByName("StorePageCut");
        ASSERT_NE(notice, nullptr);
        EXPECT_EQ(TextOf(notice->GetChildByName("text")), "`4This page is too long to show whole: " +
                                                              std::to_string(c.items - built) + " entries are left out.``");
        Entity* last = Content()->GetChildByName("item" + std::to_string(built - 1));
        ASSERT_NE(last, nullptr);
        EXPECT_GE(GetPos2DEntity(notice).y, GetPos2DEntity(last).y + GetSize2DEntity(last).y) << "below the items";

        EXPECT_EQ(Find("StoreMenuTabs")->GetChildren().size(), 3u);
        EXPECT_NE(Find("locks_menu"), nullptr);
        EXPECT_EQ(GetStoreState().backTarget, "main");
        EXPECT_EQ(GetStoreState().backFocus, "gems_menu");
        EXPECT_EQ(GetStoreSelection(), "item5");
        Entity* highlight = Content()->GetChildByName("SelectedOverlay");
        ASSERT_NE(highlight, nullptr);
        Entity* selected = Content()->GetChildByName("item5");
        EXPECT_EQ(GetPos2DEntity(highlight), GetPos2DEntity(selected) + GetSize2DEntity(selected) / 2.0f);
        EXPECT_NE(Find("StoreMenuHeader"), nullptr);
        KillStoreMenu();
        RunFor(600);
        ClearStoreBackTarget();
        GetStoreState().backFocus.clear();
    }

    // A page within its limits says nothing of the kind.
    ASSERT_NE(OpenStore(ItemLine(8, "one")), nullptr);
    EXPECT_EQ(Content()->GetChildByName("StorePageCut"), nullptr);
}

// select_item looks at the page's elements, the direct children of its content entity, in order:
// an element named like a part of an earlier one (an item button's price label, "text") is the one
// selected, not that part.
TEST_F(StoreMarkupTest, ASelectionNamesAnElementNotAPartOfOne)
{
    ASSERT_NE(OpenStore(ItemLine(8, "first") + ItemLine(8, "text") + "select_item|text\n"), nullptr);
    ASSERT_NE(Content()->GetChildByName("first")->GetChildByName("text"), nullptr) << "the price label";
    Entity* highlight = Content()->GetChildByName("SelectedOverlay");
    ASSERT_NE(highlight, nullptr);
    Entity* selected = Content()->GetChildByName("text");
    EXPECT_EQ(GetPos2DEntity(highlight), GetPos2DEntity(selected) + GetSize2DEntity(selected) / 2.0f);
    EXPECT_EQ(Content()->GetChildByName("first")->GetChildByName("SelectedOverlay"), nullptr);
}

// A flood of mark-up is read only to the page's limits of lines and bytes, while reading: the
// lines past them build nothing and are told once (the navigation lines kept past them are bounded
// too); empty lines count for nothing. Each case's own log line is told apart by its count.
// Selecting again and again leaves no fading highlights behind.
TEST_F(StoreMarkupTest, AFloodedPageIsReadOnlyToItsLimitsOfLinesAndBytes)
{
    struct Case {
        const char* what;
        std::string markup;
        size_t built;
        size_t refused;
        // The entries the page's notice says are left out; those of lines the store never reads are none.
        size_t leftOut;
    };
    const std::string label = "add_image_button|L|interface/test_picture.hxtex||x|y\n";
    std::string manyLines;
    // Three select lines to each element, so the page stays under its limit of elements.
    for (size_t i = 0; i < kMaxMarkupLines; ++i)
        manyLines += (i % 4 ? "select_item|_button_b" : "\r\n\n\r\nadd_image_button|b") + std::to_string(i / 4) +
                     (i % 4 ? "\n" : "|interface/test_picture.hxtex||x|y\n");
    const std::string filler = "set_back_target|" + std::string(kMaxMarkupBytes / 2, 'x') + "\n";
    const std::string bigButton = "add_image_button|L|interface/test_picture.hxtex||x|y|" +
                                  std::string(kMaxMarkupBytes / 2, 'x') + "\n";
    std::string keptFlood;
    for (size_t i = 0; i < kMaxKeptMarkupLines + 36; ++i)
        keptFlood += "set_back_target|t" + std::to_string(i) + "\n";
    std::string labelAndSpacers = label;
    for (size_t i = 0; i < kMaxMarkupLines + 99; ++i)
        labelAndSpacers += "add_spacer|small|\n";
    const Case cases[] = {
        {"just under", filler + label, 1, 0, 0},
        {"lines", manyLines + std::string(4 << 20, '\n') + label + label, kMaxMarkupLines / 4, 2, 2},
        {"bytes", filler + bigButton + label + label, 2, 1, 1},
        // The navigation read past the limits has a limit of its own.
        {"kept lines", manyLines + keptFlood, kMaxMarkupLines / 4, 36, 36},
        {"lines the store never reads", labelAndSpacers, 1, 100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(OpenStore(c.markup), nullptr);
        size_t built = 0;
        for (const Entity* child : Content()->GetChildren())
            built += child->GetName() == "_button_L" || child->GetName().starts_with("_button_b") ? 1 : 0;
        EXPECT_EQ(built, c.built);
        EXPECT_LE(Elements(), c.built + 2) << "a highlight and the one fading out";
        Entity* notice = Content()->GetChildByName("StorePageCut");
        EXPECT_EQ(notice != nullptr, c.leftOut > 0);
        if (notice) {
            EXPECT_NE(TextOf(notice->GetChildByName("text"))
                          .find(": " + std::to_string(c.leftOut) + (c.leftOut == 1 ? " entry is" : " entries are")),
                      std::string::npos);
        }
        if (c.refused == 0)
            EXPECT_FALSE(Logged("Menu mark-up:"));
        else
            EXPECT_TRUE(Logged("Menu mark-up: " + std::to_string(c.refused) + " lines refused beyond 1000 lines or " +
                               std::to_string(kMaxMarkupBytes) + " bytes"));
        if (c.markup.ends_with(keptFlood)) {
            EXPECT_EQ(GetStoreState().backTarget, "t" + std::to_string(kMaxKeptMarkupLines - 1));
        }
        KillStoreMenu();
        RunFor(600);
    }
}

TEST(StoreItemFieldsTest, FewerThanEightFieldsAreNoItem)
{
    StoreItemFields item;
    EXPECT_FALSE(ReadStoreItemFields({"add_button", "a", "b", "c", "d", "1", "2"}, &item));
    ASSERT_TRUE(ReadStoreItemFields({"add_button", "a", "b", "c", "d", " -3x", "junk", " 99999999999"}, &item));
    EXPECT_EQ(item.frameX, -3);
    EXPECT_EQ(item.frameY, 0);
    EXPECT_EQ(item.gemCost, 2147483647) << "saturated, not overflowed";
}

}  // namespace
