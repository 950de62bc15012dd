// What the HUD's MENU button and the back key do with the pause menu, and the item-in-hand actions
// of the inventory panel's buttons, in a world from the loopback server: the texts the server
// receives byte for byte, and refusals that send nothing.
#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/util/ScreenUtils.h"
#include "source/avatar/NetAvatar.h"
#include "source/hud/GameMenu.h"
#include "source/hud/HudButtons.h"
#include "source/session/GameLogicComponent.h"
#include "tests/source/hud/HudSessionTest.h"
#include "tests/source/hud/PressButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr float kActionsScreenH = 768.0f;

class HudActionsTest : public HudSessionTest {
protected:
    float PanelY() { return GetPos2DEntity(Find("ItemsParent")).y; }
};

TEST_F(HudActionsTest, TheMenuButtonAndTheBackKeyOpenAndCloseThePauseMenu)
{
    EnterWorld("proto=150", {});
    RunFor(600);
    const float restingY = PanelY();
    ASSERT_LT(restingY, kActionsScreenH);

    PressButton(Find("MENU"));
    RunFor(600);
    ASSERT_NE(Find("PauseMenu"), nullptr);
    EXPECT_EQ(Find("PauseMenu")->GetParent(), Find("GUI"));
    EXPECT_EQ(GameLogic()->m_dialogState, 2);
    EXPECT_GE(PanelY(), kActionsScreenH);
    // A second open asks for nothing more.
    OpenPauseMenuFromHud();
    EXPECT_TRUE(Logged("Pause menu already active.."));
    size_t menus = 0;
    for (Entity* child : Find("GUI")->GetChildren())
        menus += child->GetName() == "PauseMenu" ? 1 : 0;
    EXPECT_EQ(menus, 1u);

    // The back key closes it and brings the panel back; pressed again it opens the menu.
    OnGameMenuBack(nullptr);
    RunFor(600);
    EXPECT_EQ(Find("PauseMenu"), nullptr);
    EXPECT_FLOAT_EQ(PanelY(), restingY);
    OnGameMenuBack(nullptr);
    RunFor(600);
    ASSERT_NE(Find("PauseMenu"), nullptr);
    EXPECT_GE(PanelY(), kActionsScreenH);
    // Its Back button closes it as the back key does.
    PressButton(Find("PauseMenuSub")->GetEntityByName("Back"));
    RunFor(600);
    EXPECT_EQ(Find("PauseMenu"), nullptr);
    EXPECT_FLOAT_EQ(PanelY(), restingY);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(HudActionsTest, TheItemInHandIsDroppedTrashedOrLookedUp)
{
    EnterWorld("proto=150", {});
    GiveInventory({{2, 200}, {2292, 1}, {2301, 1}});
    Sent();
    const struct {
        int32_t inHand;
        int32_t cardBattle;
        void (*action)();
        std::vector<std::string> sent;
    } cases[] = {
        {2, -1, &RequestItemInfo, {"action|info\n|itemID|2\n|count|200\n"}},
        {2, -1, &TrashItemInHand, {"action|trash\n|itemID|2\n"}},
        {2, -1, &DropItemInHand, {"action|drop\n|itemID|2\n"}},
        // During a card battle the power cards stay in the inventory; other items may go.
        {2292, 0, &DropItemInHand, {}},
        {2301, 0, &DropItemInHand, {"action|drop\n|itemID|2301\n"}},
        {2292, 0, &TrashItemInHand, {"action|trash\n|itemID|2292\n"}},
        // An item the inventory does not hold is refused.
        {77, -1, &RequestItemInfo, {}},
        {77, -1, &TrashItemInHand, {}},
        {77, -1, &DropItemInHand, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.inHand);
        GameLogic()->m_selectedItem = c.inHand;
        GameLogic()->GetLocalPlayer()->m_cardBattleID = c.cardBattle;
        c.action();
        EXPECT_EQ(Sent(), c.sent);
    }
}

}  // namespace
