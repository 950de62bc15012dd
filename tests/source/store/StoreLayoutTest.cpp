// The store menu's two layouts on a 1024 x 768 screen: the tabbed one's tree, panel place and header
// (title, close cross, counters that follow the player's gems), the classic one's description area
// with Buy and Back; a refresh keeps the panel as it is; the element flow of three and two columns
// and of banners; and closing.
#include "engine/core/Entity.h"
#include "engine/core/FunctionObject.h"
#include "engine/core/VariantList.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/renderer/HXFont.h"
#include "source/dialogs/GenericDialog.h"
#include "tests/source/store/StoreMenuTest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class StoreLayoutTest : public StoreMenuTest {
protected:
    static std::string Item(const std::string& name, int32_t gemCost, const std::string& overlay = "")
    {
        return "add_button|" + name + "|" + name + " name|interface/test_items.hxtex|About " + name + "|0|0|" +
               std::to_string(gemCost) + "|0|" + overlay + "\n";
    }
    void ExpectNear(CL_Vec2<float> actual, CL_Vec2<float> expected)
    {
        EXPECT_NEAR(actual.x, expected.x, 0.01f);
        EXPECT_NEAR(actual.y, expected.y, 0.01f);
    }
};

TEST_F(StoreLayoutTest, TheTabbedStoreHasItsPanelTabsAndHeader)
{
    GameLogic()->m_gems = 1234;
    Entity* menu = OpenStore(Item("a", 100) + Item("b", -250) + Item("c", 0));
    ASSERT_NE(menu, nullptr);
    for (const char* name : {"StoreContainer", "Darken", "StoreMenuTabs", "StoreMenuHeader", "title", "gemInfo",
                             "tokenInfo", "Back"})
        EXPECT_NE(Find(name), nullptr) << name;
    EXPECT_EQ(Find("dungeonTokenInfo"), nullptr) << "below protocol 999999";
    EXPECT_EQ(Find("TextBG"), nullptr);
    EXPECT_EQ(TextOf(Find("title")), "SHOP");
    EXPECT_EQ(TextOf(Find("gemInfo")->GetEntityByName("text")), "1,234");
    // hh = 83, m = 10: the menu at ((1024 - 901.12) / 2, 83 + 54), 768 - 20 - 76.8 - 83 high.
    ExpectNear(GetPos2DEntity(menu), {61.44f, 137.0f});
    RunFor(1100);
    EXPECT_NEAR(GetSize2DEntity(menu).y, 588.2f, 0.01f);
    ExpectNear(GetPos2DEntity(Find("StoreMenuHeader")), {61.44f, 76.8f});
    // The token counter sits left of the close edge; the gem counter left of it.
    const float right = 0.95f * GetSize2DEntity(menu).x + 10.0f;
    const float tokenWidth = GetSize2DEntity(Find("tokenInfo")).x;
    EXPECT_NEAR(GetPos2DEntity(Find("tokenInfo")).x, right - tokenWidth - 20.0f, 0.01f);
    EXPECT_LT(GetPos2DEntity(Find("gemInfo")).x, GetPos2DEntity(Find("tokenInfo")).x);

    // The counters follow the player's gems; the container's buy confirmation is connected.
    VariantList bux = VariantListFromOne(VariantFromInt32(56789));
    GameLogic()->GetFunction("OnSetBux")->Call(&bux);
    EXPECT_EQ(TextOf(Find("gemInfo")->GetEntityByName("text")), "56,789");
    EXPECT_NE(Find("StoreContainer")->GetShared()->GetFunctionIfExists("OnStoreBuyConfirm"), nullptr);
}

TEST_F(StoreLayoutTest, ARefreshChangesTheContentButNotThePanel)
{
    Entity* menu = OpenStore(Item("a", 100));
    RunFor(1100);
    const CL_Vec2<float> size = GetSize2DEntity(menu);
    GameLogic()->m_gems = 5;
    ASSERT_EQ(OpenStore(Item("x", 1) + Item("y", 2) + Item("z", 3) + Item("w", 4)), menu);
    EXPECT_EQ(GetSize2DEntity(menu), size);
    EXPECT_EQ(Content()->GetEntityByName("a"), nullptr);
    EXPECT_NE(Content()->GetEntityByName("w"), nullptr);
    EXPECT_EQ(TextOf(Find("gemInfo")->GetEntityByName("text")), "0") << "the header keeps its counts";
}

// Three items a row in the tabbed layout, the fourth starting the next; a banner after a started row
// goes below it.
TEST_F(StoreLayoutTest, TabbedItemsFlowInThreeColumnsAndBannersStartARow)
{
    Entity* menu = OpenStore(Item("a", 1) + Item("b", 1) + Item("c", 1) + Item("d", 1) +
                             "add_banner|interface/test_banner.hxtex|0|1\n");
    ASSERT_NE(menu, nullptr);
    const float wrap = 901.12f - 50.0f;
    const float column = 0.95f * (wrap - 10.0f) / 3.0f;
    const CL_Vec2<float> item = GetSize2DEntity(Content()->GetEntityByName("a"));
    EXPECT_NEAR(item.x, column, 0.01f);
    EXPECT_NEAR(item.y, column * 160.0f / 256.0f, 0.01f);
    ExpectNear(GetPos2DEntity(Content()->GetEntityByName("a")), {10.0f, 5.0f});
    ExpectNear(GetPos2DEntity(Content()->GetEntityByName("b")), {20.0f + column, 5.0f});
    ExpectNear(GetPos2DEntity(Content()->GetEntityByName("c")), {30.0f + 2.0f * column, 5.0f});
    ExpectNear(GetPos2DEntity(Content()->GetEntityByName("d")), {10.0f, 15.0f + item.y});
    ExpectNear(GetPos2DEntity(Content()->GetEntityByName("banner")), {10.0f, 15.0f + item.y + 1.1f * (item.y + 10.0f)});
    EXPECT_NEAR(GetSize2DEntity(Content()->GetEntityByName("banner")).x, 0.97f * wrap - 10.0f, 0.01f);
}

TEST_F(StoreLayoutTest, TheClassicStoreHasTwoColumnsAndItsDescriptionArea)
{
    SetStoreTabsEnabled(false);
    Entity* menu = OpenStore(Item("a", 100) + Item("b", 100) + Item("c", 100) + "set_description_text|Hi<CR>there\n");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Find("StoreMenuHeader"), nullptr);
    EXPECT_EQ(Find("StoreMenuTabs"), nullptr);
    for (const char* name : {"TextBG", "ButtonBG", "Buy", "Back", "DescriptionText"})
        EXPECT_NE(Find(name), nullptr) << name;
    EXPECT_EQ(TextOf(Find("DescriptionText")), "Hi\nthere");
    ExpectNear(GetPos2DEntity(menu), {10.0f, 24.0f});
    const float wrap = 0.87f * 1024.0f - 60.0f;
    const float column = (wrap - 5.0f) / 2.0f;
    ExpectNear(GetPos2DEntity(Content()->GetEntityByName("b")), {10.0f + column + 5.0f, 5.0f});
    const float itemHeight = GetSize2DEntity(Content()->GetEntityByName("a")).y;
    ExpectNear(GetPos2DEntity(Content()->GetEntityByName("c")), {5.0f, 10.0f + itemHeight});
    // The classic item's price sits at its lower right.
    Entity* gem = Content()->GetEntityByName("a")->GetEntityByName("gemoverlay");
    ASSERT_NE(gem, nullptr);
    EXPECT_EQ(GetAlignmentEntity(gem), 7u);
}

TEST_F(StoreLayoutTest, ClosingTheStoreLetsThePanelGoAndTheHudComeBack)
{
    ASSERT_NE(OpenStore(Item("a", 100)), nullptr);
    KillStoreMenu();
    EXPECT_EQ(Find("StoreMenu"), nullptr);
    EXPECT_NE(Find("StoreMenuClosing"), nullptr);
    RunFor(600);
    EXPECT_EQ(Find("StoreContainer"), nullptr);
    KillStoreMenu();
    EXPECT_EQ(Find("StoreMenuClosing"), nullptr);
}

// The header lies across the tabs' row: its title stands on the tabs, above every one, so it covers
// no tab's label.
TEST_F(StoreLayoutTest, TheTitleCoversNoTab)
{
    const std::string tabs = "add_tab_button|gems_menu|Gems|interface/test_tabs.hxtex|Gems|0|0|0\n"
                             "add_tab_button|items_menu|Items|interface/test_tabs.hxtex|Items|1|0|0\n";
    ASSERT_NE(OpenStore(tabs + Item("a", 100)), nullptr);
    RunFor(1100);
    Entity* title = Find("title");
    ASSERT_NE(title, nullptr);
    const float titleHeight = m_app->GetFont(1)->MeasureText("SHOP", GetDialogFontScale()).y;
    ASSERT_GT(titleHeight, 5.0f);
    const float titleBottom = GetScreenPositionEntity(title, {}).y + titleHeight;
    EXPECT_NEAR(titleBottom, GetScreenPositionEntity(Find("gems_menu"), {}).y - 4.0f, 0.01f) << "on the tabs";
    for (const char* name : {"gems_menu", "items_menu"})
        EXPECT_GE(GetScreenPositionEntity(Find(name), {}).y, titleBottom) << name;
}

}  // namespace
