// The world GUI a world entry builds through the game logic: the game menu with its back key, the
// world touch, the console log and the inventory panel (which closes the chat input); the next world keeps it, and a new one is
// built once the world GUI was taken down; a requested GUI reset puts the panels back at their
// default heights once; the events button after the server's last switch; the back key and a dialog
// without content.
#include "engine/core/BaseApp.h"
#include "engine/core/CL_Vec3.h"
#include "engine/core/Entity.h"
#include "engine/core/FunctionObject.h"
#include "engine/core/VariantList.h"
#include "engine/gui/CustomInputComponent.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/util/ScreenUtils.h"
#include "source/App.h"
#include "source/hud/ConsoleLogPanel.h"
#include "source/hud/GameMenu.h"
#include "source/hud/HudBar.h"
#include "source/hud/InventoryLayout.h"
#include "source/hud/RenderBuxComponent.h"
#include "source/hud/ScreensOverWorld.h"
#include "source/session/GameLogicComponent.h"
#include "source/store/StoreMenu.h"
#include "source/world/World.h"
#include "tests/source/hud/PressButton.h"
#include "tests/support/game/GameSessionTest.h"
#include "tests/support/game/WorldBlobBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using testsupport::LoopbackGameServer;

class GameMenuTest : public testsupport::GameSessionTest {
protected:
    GameMenuTest()
    {
        SetupScreenInfo(1024, 768, 0);
        SetEmulatedPlatformID(0);
    }
    ~GameMenuTest() override { guiResetRequested = false; }

    void LogOn()
    {
        StartClient(&m_server);
        ASSERT_TRUE(RunUntil([&] { return m_server.FindText("requestedName|") != nullptr; }));
        m_server.SendLogonAccept("proto=150");
        ASSERT_TRUE(RunUntil([&] { return m_server.FindText("action|enter_game") != nullptr; }));
        // As the session does when it connects.
        RecreateConsoleLog();
    }
    void EnterWorld(const std::string& name)
    {
        testsupport::WorldBlobBuilder blob(10, 10);
        blob.Name(name);
        m_server.SendWorld(blob.Build());
        ASSERT_TRUE(RunUntil([&] { return GameLogic()->GetWorld() && GameLogic()->GetWorld()->GetName() == name; }));
        RunFor(50);
    }
    Entity* Find(const std::string& name) { return GetEntityRoot()->GetEntityByName(name); }
    size_t CountNamed(const std::string& name)
    {
        std::vector<Entity*> all;
        GetEntityRoot()->CollectDescendants(&all);
        size_t count = 0;
        for (Entity* entity : all)
            count += entity->GetName() == name && !entity->IsTaggedForDeletion() ? 1 : 0;
        return count;
    }

    LoopbackGameServer m_server;
};

TEST_F(GameMenuTest, EnteringAWorldBuildsTheWorldGuiOnce)
{
    LogOn();
    EnterWorld("FIRST");
    Entity* menu = Find("GameMenu");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->GetParent(), Find("WorldSpecificGUI"));
    auto* back = dynamic_cast<CustomInputComponent*>(menu->GetComponentByName("CustomInput"));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetVar("keycode")->GetUint32(), 500000u);
    EXPECT_NE(GameLogic()->GetParent()->GetComponentByName("LevelTouch"), nullptr);
    EXPECT_NE(Find("ConsoleLogParent"), nullptr);
    // The game menu opens the chat input and the inventory panel built after it closes it again.
    EXPECT_EQ(Find("ConsoleInputBox"), nullptr);
    EXPECT_NE(menu->GetEntityByName("ItemsParent"), nullptr);
    EXPECT_TRUE(Logged("Game menu created"));

    EnterWorld("SECOND");
    EXPECT_EQ(Find("GameMenu"), menu);
    EXPECT_EQ(CountNamed("ConsoleLogParent"), 1u);

    KillWorldGUI(false);
    RunFor(50);
    EXPECT_EQ(Find("GameMenu"), nullptr);
    EXPECT_EQ(Find("ConsoleInputBG"), nullptr);
    EnterWorld("THIRD");
    EXPECT_EQ(CountNamed("GameMenu"), 1u);
    EXPECT_EQ(CountNamed("ItemsParent"), 1u);
    EXPECT_EQ(CountNamed("ConsoleLogParent"), 1u);
}

TEST_F(GameMenuTest, KeepingTheGameMenuStillClosesTheStoreAndTheCommunityHub)
{
    LogOn();
    EnterWorld("FIRST");
    Entity* gui = Find("GUI");
    // Panels as the store subsystem builds them: container, panel, scroll area and its content.
    const auto addPanel = [gui](const std::string& container, const std::string& panel) {
        Entity* entity = gui->AddEntity(new Entity(container))->AddEntity(new Entity(panel));
        entity->AddEntity(new Entity("scroll"))->AddEntity(new Entity("scroll_child"));
        return entity;
    };
    Entity* store = addPanel("StoreContainer", "StoreMenu");
    GetScreensOverWorld().Open(OverWorldScreen::kTabbedStore, store->GetParent());
    Entity* hub = addPanel("CommunityHubContainer", "CommunityHubMenu");
    GetScreensOverWorld().Open(OverWorldScreen::kCommunityHub, hub->GetParent());
    KillWorldGUI(true);
    EXPECT_EQ(store->GetName(), "StoreMenuClosing");
    EXPECT_EQ(hub->GetName(), "CommunityHubMenuClosing");
    RunFor(600);
    EXPECT_NE(Find("GameMenu"), nullptr);
    EXPECT_EQ(Find("StoreContainer"), nullptr);
    EXPECT_EQ(Find("CommunityHubContainer"), nullptr);
}

TEST_F(GameMenuTest, ARequestedGuiResetPutsThePanelsBackOnce)
{
    LogOn();
    m_app->GetVar("defaultInventoryHeight")->SetFloat(100.0f);
    guiResetRequested = true;
    EnterWorld("FIRST");
    EXPECT_FALSE(guiResetRequested);
    EXPECT_FLOAT_EQ(m_app->GetVar("defaultInventoryHeight")->GetFloat(), 0.7f * 768.0f);
    EXPECT_FLOAT_EQ(m_app->GetVar("defaultLogHeight")->GetFloat(), 0.7f * 768.0f);
    EXPECT_FLOAT_EQ(m_app->GetVar("defaultScrollProgress")->GetFloat(), 0.0f);
    EXPECT_FLOAT_EQ(GetInventoryLayout().savedInventoryY, 0.7f * 768.0f);

    // A place the panel can rest at on this screen, between fully open and closed.
    m_app->GetVar("defaultInventoryHeight")->SetFloat(300.0f);
    KillWorldGUI(false);
    EnterWorld("SECOND");
    EXPECT_FLOAT_EQ(m_app->GetVar("defaultInventoryHeight")->GetFloat(), 300.0f);
}

TEST_F(GameMenuTest, TheHudBarStandsRightOfTheConsoleAndItsButtonsAct)
{
    LogOn();
    EnterWorld("FIRST");
    Entity* menu = Find("GameMenu");
    ASSERT_NE(menu, nullptr);
    // 1024 - (884 + 45) - 2 x 10 = 75 px buttons from x 939.
    EXPECT_FLOAT_EQ(GetHudSideGap(), 45.0f);
    EXPECT_FLOAT_EQ(GetHudButtonSize(), 75.0f);
    Entity* background = menu->GetEntityByName("AddMainMenuControlsBG");
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(GetPos2DEntity(background), CL_Vec2<float>(939.0f, 10.0f));
    for (const char* name : {"MENU", "CHAT", "FRIENDS", "EVENTS", "GemTouch", "BuxEnt"})
        ASSERT_NE(menu->GetEntityByName(name), nullptr) << name;
    // Without the clash event the events button is laid out but hidden.
    EXPECT_FLOAT_EQ(menu->GetEntityByName("EVENTS")->GetVar("alpha")->GetFloat(), 0.0f);

    const auto press = [&](const char* name) {
        Entity* button = menu->GetEntityByName(name);
        VariantList list = VariantListFromTwo(VariantFromVector2({0.0f, 0.0f}), VariantFromEntity(button));
        button->GetFunction("OnButtonSelected")->Call(&list);
        RunFor(50);
    };
    press("FRIENDS");
    ASSERT_TRUE(RunUntil([&] { return m_server.FindText("action|friends") != nullptr; }));
    EXPECT_EQ(m_server.FindText("action|friends")->Text(), "action|friends\ndelay|0\n");
    press("GemTouch");
    ASSERT_TRUE(RunUntil([&] { return m_server.FindText("action|store") != nullptr; }));
    EXPECT_EQ(m_server.FindText("action|store")->Text(), "action|store\nlocation|gem\n");
    // Only asked for, the store takes nothing away: a server that never answers leaves the HUD.
    RunFor(600);
    EXPECT_LT(GetPos2DEntity(Find("ItemsParent")).y, 768.0f);
    EXPECT_GT(GetPos2DEntity(Find("ConsoleGrab")).y, 0.0f);
    // The store covers the screen: the inventory panel and the console slide out of its way.
    VariantList store;
    store.Get(0).SetString("OnStoreRequest");
    store.Get(1).SetString("add_label|Gems|\n");
    m_server.SendCall(store);
    ASSERT_TRUE(RunUntil([&] { return Find("StoreContainer") != nullptr; }));
    RunFor(600);
    EXPECT_GE(GetPos2DEntity(Find("ItemsParent")).y, 768.0f);
    EXPECT_FLOAT_EQ(GetPos2DEntity(Find("ConsoleGrab")).y, 0.0f);
    KillStoreMenu();
    RunFor(600);

    // The inventory panel closed the chat input: the chat button opens it and closes it again.
    ASSERT_EQ(CountNamed("ConsoleInputBG"), 0u);
    press("CHAT");
    EXPECT_EQ(CountNamed("ConsoleInputBG"), 1u);
    press("CHAT");
    EXPECT_EQ(CountNamed("ConsoleInputBG"), 0u);

    KillHudBarItems(true, true, true, true, true, true, true, true, true);
    RunFor(50);
    for (const char* name : {"MENU", "CHAT", "FRIENDS", "EVENTS", "GemTouch", "BuxEnt", "AddMainMenuControlsBG"})
        EXPECT_EQ(CountNamed(name), 0u) << name;
}

// The server's event switch shows the events button and hides it again; switched off while the bar a
// closed dialog gave back still fades in (1.2 s), the button ends hidden as after any "off".
TEST_F(GameMenuTest, TheEventsButtonFollowsTheLastSwitchAcrossTheBarComingBack)
{
    LogOn();
    EnterWorld("FIRST");
    const auto eventsAlpha = [&] { return Find("EVENTS")->GetVar("alpha")->GetFloat(); };
    const auto sendSwitch = [&](int32_t on) {
        m_server.SendCall(VariantListFromTwo(VariantFromString("OnClashEventIsActiveChanged"), VariantFromInt32(on)));
    };
    sendSwitch(1);
    RunFor(1300);
    ASSERT_FLOAT_EQ(eventsAlpha(), 1.0f);

    m_server.SendCall(VariantListFromTwo(VariantFromString("OnDialogRequest"),
                                         VariantFromString("add_label|big|Hello|left|\nend_dialog|hello|Cancel|OK|\n")));
    ASSERT_TRUE(RunUntil([&] { return Find("GenericDialog") != nullptr && Find("EVENTS") == nullptr; }))
        << "the dialog took the bar away";
    PressButton(Find("GenericDialog")->GetEntityByName("button_ok"));
    ASSERT_TRUE(RunUntil([&] { return Find("EVENTS") != nullptr; })) << "the bar back";
    RunFor(200);
    ASSERT_LT(eventsAlpha(), 1.0f) << "still fading in";
    sendSwitch(0);
    RunFor(1300);
    EXPECT_FLOAT_EQ(eventsAlpha(), 0.0f);
}

// A tutorial arrow at the menu button shows the button the tutorial hid; an arrow at anything else
// leaves it hidden.
TEST_F(GameMenuTest, ATutorialArrowAtTheMenuButtonShowsIt)
{
    LogOn();
    EnterWorld("FIRST");
    Entity* menu = Find("MENU");
    ASSERT_NE(menu, nullptr);
    struct Case {
        int32_t kind;
        const char* target;
        uint32_t visible;
    };
    for (const Case& c : {Case{1, "CHAT", 0}, Case{0, "MENU", 0}, Case{1, "MENU", 1}}) {
        menu->GetVar("visible")->SetUint32(0);
        VariantList arrow;
        arrow.Get(0).SetString("OnTutorialArrow");
        arrow.Get(1).SetString("arrow");
        arrow.Get(2).SetInt32(90);
        arrow.Get(3).SetUint32(0);
        arrow.Get(4).SetInt32(c.kind);
        arrow.Get(5).SetString(c.target);
        m_server.SendCall(arrow);
        RunFor(100);
        EXPECT_EQ(menu->GetVar("visible")->GetUint32(), c.visible) << c.kind << " " << c.target;
    }
}

TEST_F(GameMenuTest, TheGemCounterFollowsTheServerTheUIOffsetsAndBumpsWhenTouched)
{
    LogOn();
    EnterWorld("FIRST");
    Entity* bux = Find("BuxEnt");
    ASSERT_NE(bux, nullptr);
    RenderBuxComponent* counter = GetRenderBuxComponent();
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(GetPos2DEntity(bux).x, 1004.0f);

    // The server's total shows at once when it asks so, else the counter counts to it.
    const auto setBux = [&](int32_t gems, int32_t atOnce) {
        VariantList list;
        list.Get(0).SetInt32(gems);
        list.Get(1).SetInt32(atOnce);
        list.Get(3).SetVector3(CL_Vec3{0.0f, 0.0f, 0.0f});
        GameLogic()->GetFunction("OnSetBux")->Call(&list);
    };
    setBux(1500, 1);
    EXPECT_EQ(counter->GetText(), "1,500");
    EXPECT_FALSE(counter->IsCounting());
    setBux(1520, 0);
    EXPECT_EQ(counter->GetText(), "1,500");
    ASSERT_TRUE(RunUntil([&] { return !counter->IsCounting(); }));
    EXPECT_EQ(counter->GetText(), "1,520");

    // One step (5 % of the width) of right offset narrows the console by 51.2 px: the bar follows
    // its edge and the counter moves left. One of left offset moves the console right and narrows
    // it: the bar stays where it was. The buttons keep their 75 px. Every piece keeps its y.
    const float menuY = GetPos2DEntity(Find("MENU")).y;
    const float buxY = GetPos2DEntity(bux).y;
    m_app->SetRightUIOffset(1);
    EXPECT_FLOAT_EQ(GetPos2DEntity(bux).x, 1004.0f - 51.2f);
    EXPECT_FLOAT_EQ(GetPos2DEntity(Find("AddMainMenuControlsBG")).x, 939.0f - 51.2f);
    EXPECT_FLOAT_EQ(GetPos2DEntity(Find("MENU")).x, 939.0f - 51.2f + 75.0f / 2.0f);
    m_app->SetRightUIOffset(0);
    m_app->SetLeftUIOffset(1);
    EXPECT_FLOAT_EQ(GetPos2DEntity(Find("AddMainMenuControlsBG")).x, 939.0f);
    for (const char* name : {"MENU", "CHAT", "FRIENDS", "EVENTS"})
        EXPECT_FLOAT_EQ(GetPos2DEntity(Find(name)).x, 939.0f + 75.0f / 2.0f) << name;
    EXPECT_FLOAT_EQ(GetPos2DEntity(bux).x, 1004.0f);
    EXPECT_EQ(GetPos2DEntity(Find("MENU")).y, menuY);
    EXPECT_EQ(GetPos2DEntity(bux).y, buxY);
    m_app->SetLeftUIOffset(0);

    // Touching the counter bumps it 10 px up and back once; a second touch meanwhile adds no bump.
    Entity* gemTouch = Find("GemTouch");
    VariantList touch = VariantListFromTwo(VariantFromVector2({0.0f, 0.0f}), VariantFromEntity(gemTouch));
    gemTouch->GetFunction("OnButtonSelected")->Call(&touch);
    gemTouch->GetFunction("OnButtonSelected")->Call(&touch);
    EXPECT_EQ(std::count_if(bux->GetComponents().begin(), bux->GetComponents().end(),
                            [](EntityComponent* c) { return c->GetName() == "ic_bob"; }),
              1);
    ASSERT_NE(bux->GetComponentByName("ic_bob"), nullptr);
    EXPECT_EQ(bux->GetComponentByName("ic_bob")->GetVar("deleteAfterPlayCount")->GetUint32(), 2u);
    RunFor(96);
    EXPECT_LT(GetPos2DEntity(bux).y, buxY);
    RunFor(400);
    EXPECT_EQ(GetPos2DEntity(bux).y, buxY);
    EXPECT_EQ(bux->GetComponentByName("ic_bob"), nullptr);
}

TEST_F(GameMenuTest, TheBackKeyClosesADialogWithoutContentSafely)
{
    LogOn();
    EnterWorld("FIRST");
    GetEntityRoot()->GetEntityByName("GUI")->AddEntity(new Entity("GenericDialog"));
    OnGameMenuBack(nullptr);
    RunFor(600);
    EXPECT_NE(Find("GameMenu"), nullptr);
}

}  // namespace
