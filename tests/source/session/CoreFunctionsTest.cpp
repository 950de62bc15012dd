// The game logic's own functions: the zoom the server asks for (the remembered zoom kept to the
// minimum, a zero duration at once), the account name only with the account flag, and the way back
// to the world-select menu ending the world; a card battle's dialog in place of the pause menu; the
// inventory panel and console slid away and back; a purchase's answer in place of the waiting
// screen; the booked purchase's order forgotten and the world chat tab chosen for the player.
#include "engine/core/Entity.h"
#include "engine/core/VariantList.h"
#include "engine/core/VariantDB.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/gui/TabComponent.h"
#include "engine/gui/TouchDragComponent.h"
#include "source/App.h"
#include "source/hud/ConsoleLogPanel.h"
#include "source/hud/InventoryLayout.h"
#include "source/hud/PurchaseMenu.h"
#include "source/hud/ScreensOverWorld.h"
#include "source/session/GameLogicComponent.h"
#include "tests/support/game/GameSessionTest.h"
#include "tests/support/game/ScreenSizeForTest.h"

#include <gtest/gtest.h>

namespace {

// Calls the game logic component's functions by name with a variant list, then checks what each
// call left in app variables, the entity tree, a global or the component itself. The constructor
// starts the client, so the component is ready before a test body runs. Tests whose effect plays
// out over time call RunFor before checking; the others read the result straight after the call.
// Several tests first set up the state the function is meant to change, so that the final check
// cannot pass on an untouched client.
class CoreFunctionsTest : public testsupport::GameSessionTest {
protected:
    CoreFunctionsTest() { StartClient(); }

    // The list is taken by value because the function receives a pointer to it; this lets callers
    // pass temporaries.
    void Call(const std::string& name, VariantList list) { GameLogic()->GetFunction(name)->Call(&list); }

    float Zoom() { return GameLogic()->GetParent()->GetVar("scale2d")->GetVector2().x; }
};

TEST_F(CoreFunctionsTest, TheServersZoomKeepsToTheMinimumAndAZeroDurationJumps)
{
    m_app->GetVar("rememberZoom")->SetUint32(1);
    struct Case {
        float saved;
        float requested;
        float reached;
    };
    // The floor is half the default zoom: a default of 1.0 would give 0.5, and a saved 0.2 would
    // be raised to it.
    const float minimum = GetDefaultZoom() * 0.5f;
    // A request of 10000 yields the saved zoom, or the floor when the saved one is smaller. A
    // request of 4 is used as it stands, even with zoom remembering on.
    for (const Case& c : {Case{0.2f, 10000.0f, minimum}, Case{3.0f, 10000.0f, 3.0f}, Case{0.0f, 4.0f, 4.0f}}) {
        m_app->GetVar("zoomSave")->SetFloat(c.saved);
        Call("OnZoomCamera", VariantListFromTwo(VariantFromFloat(c.requested), VariantFromUint32(0)));
        RunFor(32);
        EXPECT_FLOAT_EQ(Zoom(), c.reached) << c.saved << " " << c.requested;
    }
}

TEST_F(CoreFunctionsTest, TheAccountNameChangesOnlyWithTheAccountFlag)
{
    m_app->GetVar("tankid_name")->SetString("Kept");
    Call("BramIDChanged", VariantListFromTwo(VariantFromUint32(0), VariantFromString("Other")));
    EXPECT_EQ(GameLogic()->m_hasAccountID, 0);
    EXPECT_EQ(m_app->GetVar("tankid_name")->GetString(), "Kept");
    Call("BramIDChanged", VariantListFromTwo(VariantFromUint32(1), VariantFromString("New")));
    EXPECT_EQ(m_app->GetVar("tankid_name")->GetString(), "New");
}

TEST_F(CoreFunctionsTest, TheWorldSelectMenuRequestEndsTheWorld)
{
    // Without a world to begin with, the null check below would hold even if the request did
    // nothing.
    GameLogic()->CreateWorld();
    Call("OnRequestWorldSelectMenu", VariantListFromOne(VariantFromString("add_button|x|X|")));
    EXPECT_EQ(GameLogic()->GetWorld(), nullptr);
}

TEST_F(CoreFunctionsTest, ACardBattleDialogClosesThePauseMenu)
{
    // The entity is registered as the open pause menu, not merely added to the tree under that
    // name.
    GetScreensOverWorld().Open(OverWorldScreen::kPauseMenu, m_app->GetEntityRoot()->AddEntity(new Entity("PauseMenu")));
    Call("OnCardBattleDialogRequest",
         VariantListFromOne(VariantFromString("add_label|big|Battle|left\nend_dialog|card_battle|||\n")));
    RunFor(600);
    EXPECT_EQ(m_app->GetEntityRoot()->GetEntityByName("PauseMenu"), nullptr);
}

TEST_F(CoreFunctionsTest, TheServerSlidesTheInventoryPanelAndTheConsoleAwayAndBack)
{
    // Set before the console is rebuilt and kept for the whole test, so 768 in the checks is the
    // bottom edge of the screen.
    const testsupport::ScreenSizeForTest screen(1024, 768);
    RecreateConsoleLog();
    Entity* root = m_app->GetEntityRoot();
    Entity* console = root->GetEntityByName("ConsoleGrab");
    ASSERT_NE(console, nullptr);
    Entity* panel = root->AddEntity(new Entity("ItemsParent"));
    panel->AddEntity(new Entity("InventoryGrab"))->AddComponent(MakeTouchDragComponent());
    auto disabled = [](Entity* handle) { return handle->GetComponentByName("TouchDrag")->GetVar("disabled")->GetUint32(); };

    // In order: each request acts on the blocks as the one before left them.
    struct Case {
        const char* request;
        bool panelAway;
        bool consoleAway;
        uint32_t panelDisabled;
        uint32_t consoleDisabled;
    };
    // The disabled flags do not simply follow the positions. Hiding the chat alone leaves the
    // console's flag at 0, and showing the inventory brings the panel back with its flag still 1;
    // only OnActivateMenusRequest clears both.
    const Case cases[] = {
        {"OnHideChatRequest", false, true, 0, 0},      {"OnShowChatRequest", false, false, 0, 0},
        {"OnHideInventoryRequest", true, false, 1, 0}, {"OnShowChatRequest", true, false, 1, 0},
        {"OnShowInventoryRequest", false, false, 1, 0}, {"OnHideMenusRequest", true, true, 1, 1},
        {"OnActivateMenusRequest", false, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request);
        Call(c.request, VariantList());
        RunFor(600);
        // Away means something different for each block: the panel is pushed down to 768 or
        // beyond, while the console ends at exactly y 0.
        EXPECT_EQ(GetPos2DEntity(panel).y >= 768.0f, c.panelAway);
        EXPECT_EQ(GetPos2DEntity(console).y == 0.0f, c.consoleAway);
        EXPECT_EQ(disabled(panel->GetEntityByName("InventoryGrab")), c.panelDisabled);
        EXPECT_EQ(disabled(console), c.consoleDisabled);
    }

    Call("OnResetInventoryPosRequest", VariantList());
    RunFor(300);
    EXPECT_EQ(GetPos2DEntity(panel).y, 768.0f - GetInventoryLayout().toolMenuHeight);
    // Despite its name, the variable holds the panel's y position: a tool menu 100 high would give
    // 668.
    EXPECT_EQ(m_app->GetVar("defaultInventoryHeight")->GetFloat(), GetPos2DEntity(panel).y);
}

TEST_F(CoreFunctionsTest, APurchaseResultReplacesTheWaitingScreen)
{
    ASSERT_NE(CreatePurchaseMenu(m_app->GetEntityRoot()->GetEntityByName("GUI"), 1000), nullptr);
    Call("OnStorePurchaseResult", VariantListFromOne(VariantFromString("You bought it!")));
    RunFor(600);
    EXPECT_EQ(m_app->GetEntityRoot()->GetEntityByName("PurchaseMenu"), nullptr);
}

TEST_F(CoreFunctionsTest, ABookedPurchaseForgetsOnlyItsOwnOrder)
{
    m_app->GetVar("order_77")->SetString("gems");
    m_app->GetVar("order_78")->SetString("tokens");
    Call("OnSendIAPConfirmation", VariantListFromOne(VariantFromUint32(77)));
    // GetVarIfExists does not create a missing entry, so null shows the order was removed and not
    // just emptied.
    EXPECT_EQ(m_app->GetShared()->GetVarIfExists("order_77"), nullptr);
    EXPECT_NE(m_app->GetShared()->GetVarIfExists("order_78"), nullptr);
}

TEST_F(CoreFunctionsTest, TheWorldMenuKeepsTheLastTutorialMessage)
{
    EXPECT_EQ(GameLogic()->GetWorldMenuTutorialMessage(), "");
    Call("OnWorldMenuFTUEMessageRequest", VariantListFromOne(VariantFromString("Pick a world")));
    Call("OnWorldMenuFTUEMessageRequest", VariantListFromOne(VariantFromString("Now enter it")));
    EXPECT_EQ(GameLogic()->GetWorldMenuTutorialMessage(), "Now enter it");
}

TEST_F(CoreFunctionsTest, TheServerCanChooseTheWorldChatTab)
{
    // The tab index is a global that outlives the test, so it is put back at the end. Starting
    // from 0 makes the 1 proof of a change.
    const int32_t before = g_lastChatTabIndex;
    g_lastChatTabIndex = 0;
    Call("OnAutoSetChatToWorldRequest", VariantList());
    EXPECT_EQ(g_lastChatTabIndex, 1);
    g_lastChatTabIndex = before;
}

}  // namespace
