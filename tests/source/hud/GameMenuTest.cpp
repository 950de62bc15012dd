// The world GUI a world entry builds through the game logic: the game menu with its back key, the
// world touch, the console log and the open chat input; the next world keeps it, and a new one is
// built once the world GUI was taken down; a requested GUI reset puts the panels back at their
// default heights once; the back key and a dialog without content.
#include "engine/core/BaseApp.h"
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
#include "source/session/GameLogicComponent.h"
#include "source/world/World.h"
#include "tests/support/game/GameSessionTest.h"
#include "tests/support/game/WorldBlobBuilder.h"

#include <gtest/gtest.h>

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
    EXPECT_NE(Find("ConsoleInputBox"), nullptr);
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
    EXPECT_EQ(CountNamed("ConsoleInputBG"), 1u);
    EXPECT_EQ(CountNamed("ConsoleLogParent"), 1u);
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

    m_app->GetVar("defaultInventoryHeight")->SetFloat(100.0f);
    KillWorldGUI(false);
    EnterWorld("SECOND");
    EXPECT_FLOAT_EQ(m_app->GetVar("defaultInventoryHeight")->GetFloat(), 100.0f);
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

    // The game menu opened the chat input: the chat button closes it and opens it again.
    ASSERT_EQ(CountNamed("ConsoleInputBG"), 1u);
    press("CHAT");
    EXPECT_EQ(CountNamed("ConsoleInputBG"), 0u);
    press("CHAT");
    EXPECT_EQ(CountNamed("ConsoleInputBG"), 1u);

    KillHudBarItems(true, true, true, true, true, true, true, true, true);
    RunFor(50);
    for (const char* name : {"MENU", "CHAT", "FRIENDS", "EVENTS", "GemTouch", "BuxEnt", "AddMainMenuControlsBG"})
        EXPECT_EQ(CountNamed(name), 0u) << name;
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
