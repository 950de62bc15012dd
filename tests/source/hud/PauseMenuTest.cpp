// The pause menu in a world of a running client: which buttons the player's state gives (tutorial,
// first-time-user world switch, BramID, secured account, server protocol), which of them work, the
// Support button's first-time colour, and the actions its buttons send.
#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/FunctionObject.h"
#include "engine/core/VariantList.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/util/ScreenUtils.h"
#include "source/App.h"
#include "source/avatar/NetAvatar.h"
#include "source/hud/PauseMenu.h"
#include "source/session/GameLogicComponent.h"
#include "source/session/NetMessage.h"
#include "source/session/ServerProtocolVersion.h"
#include "tests/support/game/DemoGameSession.h"
#include "tests/support/game/GameSessionTest.h"
#include "tests/support/game/WorldBlobBuilder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Runs a real client against the loopback server, since the menu takes its buttons from the game
// logic and the local player. The tests set that state directly, build the menu, then read its
// children or call their handlers.
class PauseMenuTest : public testsupport::GameSessionTest {
protected:
    PauseMenuTest() { SetupScreenInfo(1024, 768, 0); }

    // Each step waits for the client's answer to the one before: name request, logon, enter_game,
    // world, spawn. The last wait matters most, because the tests write to the local player's
    // fields. A failed ASSERT here leaves this helper but not the test that called it.
    void EnterWorld()
    {
        StartClient(&m_server);
        ASSERT_TRUE(RunUntil([&] { return m_server.FindText("requestedName|") != nullptr; }));
        m_server.SendLogonAccept("proto=150");
        ASSERT_TRUE(RunUntil([&] { return m_server.FindText("action|enter_game") != nullptr; }));
        testsupport::WorldBlobBuilder blob(8, 8);
        blob.Name("GARDEN");
        m_server.SendWorld(blob.Build());
        testsupport::SendDemoSpawn(m_server, 7, "Bob", 64.0f, 64.0f, true);
        ASSERT_TRUE(RunUntil([&] { return GameLogic()->GetLocalPlayer() != nullptr; }));
    }
    // Looked up anew on each call, because the tests close the menu and build another. Callers use
    // the result directly, so a menu must be open.
    Entity* Sub() { return GetEntityRoot()->GetEntityByName("PauseMenuSub"); }
    // Returns the names in child order, which the comparisons rely on, and leaves out the
    // background rectangles. With enabledOnly, disabled buttons are dropped too.
    std::vector<std::string> Buttons(bool enabledOnly)
    {
        std::vector<std::string> names;
        for (Entity* child : Sub()->GetChildren()) {
            if (!child->GetName().starts_with("BGRect") && (!enabledOnly || !IsButtonDisabledEntity(child)))
                names.push_back(child->GetName());
        }
        return names;
    }
    void Close()
    {
        // Closing takes time. The 600 ms let the old menu go before a test builds the next one, so
        // that Sub() cannot find the old one.
        ClosePauseMenu();
        RunFor(600);
    }

    testsupport::LoopbackGameServer m_server;
};

TEST_F(PauseMenuTest, ButtonsFollowThePlayersState)
{
    EnterWorld();
    // One player state, with the buttons the menu must show and those among them that must react.
    struct Case {
        bool tutorial;
        uint8_t worldSwitch;
        uint8_t bramID;
        uint8_t secured;
        int32_t protocol;
        std::vector<std::string> shown;
        std::vector<std::string> working;
    };
    // Neighbouring rows isolate a cause. From the second to the third just the protocol changes,
    // 34 to 35, and AccountSecurity appears; the fourth sets secured and it goes again. The fifth
    // is the first with the tutorial on: Quit is missing and nothing works. The sixth adds the
    // world switch, and Quit returns as the one working button.
    const Case cases[] = {
        {false, 0, 0, 0, 33, {"Quit", "Respawn", "Options", "bramID", "CorvaneClubRewards", "Back"},
         {"Quit", "Respawn", "Options", "bramID", "CorvaneClubRewards", "Back"}},
        {false, 0, 1, 0, 34, {"Quit", "Respawn", "Options", "mainStore", "HelpVideo", "CorvaneClubRewards", "Back"},
         {"Quit", "Respawn", "Options", "mainStore", "HelpVideo", "CorvaneClubRewards", "Back"}},
        {false,
         0,
         1,
         0,
         35,
         {"Quit", "Respawn", "Options", "mainStore", "HelpVideo", "AccountSecurity", "CorvaneClubRewards", "Back"},
         {"Quit", "Respawn", "Options", "mainStore", "HelpVideo", "AccountSecurity", "CorvaneClubRewards", "Back"}},
        {false, 0, 1, 1, 35, {"Quit", "Respawn", "Options", "mainStore", "HelpVideo", "CorvaneClubRewards", "Back"},
         {"Quit", "Respawn", "Options", "mainStore", "HelpVideo", "CorvaneClubRewards", "Back"}},
        {true, 0, 0, 0, 33, {"Respawn", "Options", "bramID", "CorvaneClubRewards", "Back"}, {}},
        {true, 1, 0, 0, 33, {"Quit", "Respawn", "Options", "bramID", "CorvaneClubRewards", "Back"}, {"Quit"}},
    };
    NetAvatar* player = GameLogic()->GetLocalPlayer();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.protocol);
        // Bit 0x8000 marks the tutorial. All the state is written before the menu is created, as
        // the buttons are chosen from it.
        player->m_stateFlags = c.tutorial ? 0x8000 : 0;
        GameLogic()->m_ftueWorldSwitch = c.worldSwitch;
        GameLogic()->m_hasAccountID = c.bramID;
        GameLogic()->m_accountSecured = c.secured;
        SetServerProtocolVersion(c.protocol);
        ASSERT_NE(CreatePauseMenu(GetEntityRoot()->GetEntityByName("GUI")), nullptr);
        EXPECT_EQ(Buttons(false), c.shown);
        EXPECT_EQ(Buttons(true), c.working);
        Close();
    }
    // The last row leaves the tutorial bit and the world switch set, so both are cleared.
    GameLogic()->m_ftueWorldSwitch = 0;
    player->m_stateFlags = 0;
}

TEST_F(PauseMenuTest, ButtonsSendTheirActionsAndClose)
{
    EnterWorld();
    // Protocol 35 with an account ID gives the menu both mainStore and AccountSecurity, as in the
    // third case of the test above. Without them the lookups by name below would find no button.
    SetServerProtocolVersion(35);
    GameLogic()->m_hasAccountID = 1;
    // A null in sent means that the press must send no action at all.
    struct Case {
        const char* button;
        int32_t freeze;
        const char* sent;
    };
    // Respawn appears twice: with freeze state 2 it sends nothing, but the menu must close all the
    // same.
    const Case cases[] = {
        {"Respawn", 0, "action|respawn\n"},
        {"Respawn", 2, nullptr},
        {"mainStore", 0, "action|store\nlocation|pausemenu\n"},
        {"AccountSecurity", 0, "action|AccountSecurity\nlocation|pausemenu\n"},
        {"CorvaneClubRewards", 0, "action|CorclubMenu\nlocation|pausemenu\n"},
        {"Back", 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        GameLogic()->GetLocalPlayer()->m_freezeState = c.freeze;
        // Drops what the client sent earlier, so that the messages read below come from this
        // press.
        m_server.TakeReceived();
        ASSERT_NE(CreatePauseMenu(GetEntityRoot()->GetEntityByName("GUI")), nullptr);
        VariantList press;
        press.Get(1).SetEntity(Sub()->GetEntityByName(c.button));
        Sub()->GetEntityByName(c.button)->GetFunction("OnButtonSelected")->Call(&press);
        // Gives the menu time to close and the message time to reach the server.
        RunFor(600);
        EXPECT_TRUE(IsPauseMenuClosed());
        std::vector<std::string> texts;
        for (const testsupport::ReceivedMessage& message : m_server.GetReceived()) {
            // Other traffic of the client is passed over. The comparison after the loop is with
            // the full list, so an action sent twice would fail as well.
            if (message.type == NET_MESSAGE_TEXT && message.Text().starts_with("action|"))
                texts.push_back(message.Text());
        }
        EXPECT_EQ(texts, c.sent ? std::vector<std::string>{c.sent} : std::vector<std::string>{});
    }
    GameLogic()->GetLocalPlayer()->m_freezeState = 0;
}

TEST_F(PauseMenuTest, SupportIsMarkedTheFirstTimeAndAsksBeforeOpeningThePage)
{
    EnterWorld();
    // Of the protocols in the state cases, 34 is the lowest whose menu has the HelpVideo button.
    SetServerProtocolVersion(34);
    // Reads the label when called, so the same lambda serves both menus.
    auto supportText = [&] {
        return Sub()->GetEntityByName("HelpVideo")->GetComponentByName("TextRender")->GetVar("text")->GetString();
    };
    CreatePauseMenu(GetEntityRoot()->GetEntityByName("GUI"));
    EXPECT_EQ(supportText(), "`9Support");
    Close();
    // The menu is built a second time in the same session, and the colour prefix must be gone.
    CreatePauseMenu(GetEntityRoot()->GetEntityByName("GUI"));
    EXPECT_EQ(supportText(), "Support");
    VariantList press;
    press.Get(1).SetEntity(Sub()->GetEntityByName("HelpVideo"));
    Sub()->GetEntityByName("HelpVideo")->GetFunction("OnButtonSelected")->Call(&press);
    // The first press opens a question inside the pause menu, which stays open behind it. The web
    // page is opened by the second press, on the question's "url" button.
    Entity* popUp = GetEntityRoot()->GetEntityByName("PauseMenu")->GetEntityByName("PopUpMenu");
    ASSERT_NE(popUp, nullptr);
    EXPECT_TRUE(IsPauseMenuOpen());
    press.Get(1).SetEntity(popUp->GetEntityByName("url"));
    popUp->GetEntityByName("url")->GetFunction("OnButtonSelected")->Call(&press);
    EXPECT_EQ(m_system.WebPages().Opened().size(), 1u);
}

}  // namespace
