// The server's calls that reach the store subsystem, sent by the loopback game server: the store,
// help and club rewards requests wait for modal menus (each with its own exception), the store's
// tabs switch, the survey changes nothing, closing the store gives the sound back and lets the
// panel go, the purchase history and an advertising placement are asked of the platform, and the
// tutorial places the inventory panel by the share of its height left on screen.
#include "engine/audio/AudioManager.h"
#include "engine/core/Entity.h"
#include "engine/core/OSMessage.h"
#include "engine/core/VariantList.h"
#include "engine/gui/EntityAccessors.h"
#include "source/App.h"
#include "source/hud/InventoryLayout.h"
#include "source/hud/ScreensOverWorld.h"
#include "source/session/GameLogicComponent.h"
#include "source/store/HelpMenu.h"
#include "source/store/IAPManager.h"
#include "source/store/PendingOrders.h"
#include "source/store/StoreLayoutChoice.h"
#include "source/store/StoreMenu.h"
#include "tests/support/game/GameSessionTest.h"
#include "tests/support/game/ScreenSizeForTest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using testsupport::LoopbackGameServer;

// A panel as the store's builders leave it: container, panel, scroll area and its content.
Entity* AddStorePanel(Entity* parent, const std::string& containerName, const std::string& panelName)
{
    Entity* container = parent->AddEntity(new Entity(containerName));
    container->AddEntity(new Entity("Darken"));
    Entity* panel = container->AddEntity(new Entity(panelName));
    panel->AddEntity(new Entity("scroll"))->AddEntity(new Entity("scroll_child"));
    GetScreensOverWorld().Open(OverWorldScreen::kTabbedStore, container);
    return panel;
}

class StoreRequestsTest : public testsupport::GameSessionTest {
protected:
    StoreRequestsTest()
    {
        StartClient(&m_server);
        EXPECT_TRUE(RunUntil([&] { return m_server.FindText("requestedName|") != nullptr; }));
        m_server.SendLogonAccept("proto=150");
        RunFor(100);
    }

    ~StoreRequestsTest() override { SetStoreTabsEnabled(true); }

    void ServerCall(const std::string& name, const Variant& argument = Variant())
    {
        VariantList call;
        call.Get(0).SetString(name);
        if (argument.GetType() != kVariantUnset)
            call.Get(1) = argument;
        m_server.SendCall(call);
        RunFor(100);
    }

    const OSMessage* FindOSMessage(int32_t type)
    {
        for (const OSMessage& message : *m_app->GetOSMessages()) {
            if (message.m_type == type)
                return &message;
        }
        return nullptr;
    }

    LoopbackGameServer m_server;
};

TEST_F(StoreRequestsTest, MenuRequestsWaitForModalMenusWithTheirOwnExceptions)
{
    struct Case {
        const char* call;
        const char* markup;
        const char* openMenu;
        bool ignored;
    };
    const auto screenNamed = [](const std::string& name) {
        return name == "PauseMenu" ? OverWorldScreen::kPauseMenu : OverWorldScreen::kDialog;
    };
    const Case cases[] = {
        {"OnStoreRequest", "add_label|x\n", "GenericDialog", true},
        // The tabbed store opens over the pause menu, the classic one does not.
        {"OnStoreRequest", "enable_tabs|1\n", "PauseMenu", false},
        {"OnStoreRequest", "enable_tabs|0\n", "PauseMenu", true},
        {"OnStoreRequest", "enable_tabs|0\n", "", false},
        {"OnHelpRequest", "add_button|x\n", "GenericDialog", true},
        {"OnHelpRequest", "add_button|x\n", "PauseMenu", false},
        {"OnCorclubRequest", "add_button|x\n", "PauseMenu", true},
        {"OnCorclubRequest", "add_button|x\n", "", false},
        {"OnCommunityHubRequest", "community_hub_type|x\n", "GenericDialog", false},
        {"OnSurveyRequest", "survey\n", "GenericDialog", false},
    };
    Entity* root = m_app->GetEntityRoot();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.call) + " over " + c.openMenu + " with " + c.markup);
        if (*c.openMenu)
            GetScreensOverWorld().Open(screenNamed(c.openMenu), root->AddEntity(new Entity(c.openMenu)));
        const size_t before = CountLogged("Ignoring dialog request");
        ServerCall(c.call, VariantFromString(c.markup));
        EXPECT_EQ(CountLogged("Ignoring dialog request"), before + (c.ignored ? 1 : 0));
        if (*c.openMenu)
            root->RemoveEntityByName(c.openMenu, true);
        // A menu that opened closes again, so it blocks no later request.
        KillStoreMenu();
        CloseHelpMenu();
        CloseClubRewardsMenu();
        RunFor(600);
    }
}

TEST_F(StoreRequestsTest, OnlyAStoreMarkupNamingTheTabsSwitchesThem)
{
    struct Case {
        const char* markup;
        bool tabbed;
    };
    for (const Case& c : {Case{"add_label|x\nenable_tabs|0\n", false}, Case{"add_label|no switch\n", false},
                          Case{"enable_tabs|1\n", true}, Case{"add_label|no switch\n", true}}) {
        ServerCall("OnStoreRequest", VariantFromString(c.markup));
        EXPECT_EQ(UseNewStoreButtons(), c.tabbed) << c.markup;
    }
}

TEST_F(StoreRequestsTest, ClosingTheStoreGivesTheSoundBackAndLetsThePanelGo)
{
    Entity* gui = m_app->GetEntityRoot()->GetEntityByName("GUI");
    Entity* panel = AddStorePanel(gui, "StoreContainer", "StoreMenu");
    GetAudioManager()->SetSoundEnabled(false);
    ASSERT_TRUE(IsStoreMenuOpen());

    ServerCall("OnDisableRemoveIAPScreen");
    EXPECT_TRUE(GetAudioManager()->IsSoundEnabled());
    EXPECT_FALSE(IsStoreMenuOpen());
    EXPECT_EQ(panel->GetName(), "StoreMenuClosing");
    RunFor(600);
    EXPECT_EQ(gui->GetEntityByName("StoreContainer"), nullptr);

    // Without a store nothing happens, and the sound switch stays as the player left it.
    GetAudioManager()->SetSoundEnabled(false);
    ServerCall("OnDisableRemoveIAPScreen");
    EXPECT_FALSE(GetAudioManager()->IsSoundEnabled());
    GetAudioManager()->SetSoundEnabled(true);
}

TEST_F(StoreRequestsTest, PurchaseHistoryAndPlacementsAreAskedOfThePlatform)
{
    ServerCall("OnRestorePurchases");
    EXPECT_TRUE(m_app->GetIAPManager()->IsSyncingHistory());
    EXPECT_TRUE(Logged("Syncing purchases..."));
    EXPECT_NE(FindOSMessage(15), nullptr);

    ServerCall("OnOpenTapjoyTV", VariantFromString("Sub_01"));
    const OSMessage* placement = FindOSMessage(8);
    ASSERT_NE(placement, nullptr);
    EXPECT_EQ(placement->m_string, "Sub_01");
}

TEST_F(StoreRequestsTest, TheTutorialLeavesTheAskedShareOfTheInventoryPanelOnScreen)
{
    const testsupport::ScreenSizeForTest screen(1024, 768);
    Entity* panel = m_app->GetEntityRoot()->AddEntity(new Entity("ItemsParent"));
    SetPos2DEntity(panel, {12.0f, 300.0f});
    const float kept = GetInventoryLayout().panelMaxHeight;
    GetInventoryLayout().panelMaxHeight = 200.0f;

    ServerCall("FTUESetInventoryUIHeightPercent", VariantFromFloat(0.25f));
    EXPECT_FLOAT_EQ(GameLogic()->m_inventoryHeightPercent, 0.25f);
    EXPECT_EQ(GetPos2DEntity(panel), CL_Vec2<float>(12.0f, 718.0f));
    GetInventoryLayout().panelMaxHeight = kept;
}

}  // namespace
