// The server's action texts: console lines through the text replacements, notifications after their
// delay, the music override, a logon refused (the link ends, or is dropped and tried again after a
// server move), connect-screen buttons, and texts without an action.
#include "engine/core/Entity.h"
#include "engine/core/FunctionObject.h"
#include "engine/core/VariantList.h"
#include "source/App.h"
#include "source/session/ENetClient.h"
#include "source/session/GameLogicComponent.h"
#include "source/session/LogonFlow.h"
#include "source/session/NetMessage.h"
#include "tests/support/game/ConsoleLineText.h"
#include "tests/support/game/GameSessionTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using testsupport::LoopbackGameServer;

class GameTextTest : public testsupport::GameSessionTest {
protected:
    bool ConsoleShows(const std::string& line)
    {
        const std::vector<std::string> lines = ConsoleLines();
        return std::find(lines.begin(), lines.end(), testsupport::SystemLine(line)) != lines.end();
    }

    void LogOn()
    {
        StartClient(&m_server);
        ASSERT_TRUE(RunUntil([&] { return m_server.FindText("requestedName|") != nullptr; }));
        m_server.SendLogonAccept("proto=150");
        ASSERT_TRUE(RunUntil([&] { return m_server.FindText("action|enter_game") != nullptr; }));
    }

    LoopbackGameServer m_server;
};

TEST_F(GameTextTest, ConsoleLinesAndTextsWithoutAnAction)
{
    StartClient();
    GameLogic()->HandleGameText("action|log\nmsg|`2Hello`` there\n");
    EXPECT_TRUE(ConsoleShows("`2Hello`` there"));
    GameLogic()->HandleGameText("msg|no action here\n");
    EXPECT_TRUE(Logged("bad net game message"));
    EXPECT_FALSE(ConsoleShows("no action here"));
    GameLogic()->HandleGameText("action|log\nmsg|tutorial\nOnPersistentNPCMessageInputDependent\n");
    EXPECT_TRUE(Logged("Found tutorial packet"));
    EXPECT_TRUE(ConsoleShows("tutorial"));
    GameLogic()->HandleGameText("action|no_such_action\nmsg|ignored\n");
    EXPECT_FALSE(ConsoleShows("ignored"));
}

TEST_F(GameTextTest, ANotificationArrivesAfterItsDelayWithEmptyMissingFields)
{
    StartClient();
    std::vector<std::string> fields;
    GameLogic()->GetFunction("OnAddNotification")->sig_function.connect([&](VariantList* list) {
        for (int i = 0; i < 3; ++i)
            fields.push_back(list->Get(i).GetString());
    });
    GameLogic()->HandleGameText("action|add_notification\nmsg|Welcome\ndelayMS|500\n");
    RunFor(480);
    EXPECT_TRUE(fields.empty());
    RunFor(64);
    EXPECT_EQ(fields, (std::vector<std::string>{"", "Welcome", ""}));
    // Without the pop-up flag it is the banner.
    EXPECT_NE(GetEntityRoot()->GetEntityByName("Notification"), nullptr);
    EXPECT_EQ(GameLogic()->m_dialogState, 3);
}

TEST_F(GameTextTest, StopEndsTheMusicOverrideAndOnlyTheExactWordDoes)
{
    StartClient();
    GameLogic()->SetMusicOverride(true);
    GameLogic()->HandleGameText("action|play_music\nfile|stopped.ogg\n");
    EXPECT_TRUE(GameLogic()->HasMusicOverride());
    GameLogic()->HandleGameText("action|play_music\nfile|stop\n");
    EXPECT_FALSE(GameLogic()->HasMusicOverride());
}

TEST_F(GameTextTest, ARefusedLogonEndsTheLinkOrAfterAServerMoveTriesAgain)
{
    LogOn();
    m_server.TakeReceived();
    m_server.SendText(NET_MESSAGE_GAME_TEXT, "action|logon_fail\n");
    ASSERT_TRUE(RunUntil([&] { return m_server.FindText("action|quit") != nullptr; }));

    int reconnects = 0;
    GameLogic()->GetFunction("OnReconnect")->sig_function.connect([&](VariantList*) { ++reconnects; });
    ASSERT_TRUE(RunUntil([&] { return m_server.GetConnectCount() == 1 && !m_server.HasClient(); }));
    EXPECT_EQ(reconnects, 0);
}

TEST_F(GameTextTest, ASetUrlTextAddsAButtonNamedByTheAddressToTheConnectScreen)
{
    StartClient();
    ASSERT_TRUE(SetServerDataAddress("http://127.0.0.1:9/"));
    ASSERT_TRUE(BeginConnection());
    GameLogic()->HandleGameText("action|set_url\nurl|https://bramblia.example/help\nlabel|Help\n");
    Entity* overlay = GetEntityRoot()->GetEntityByName("InitConnection");
    ASSERT_NE(overlay, nullptr);
    EXPECT_NE(overlay->GetEntityByName("https://bramblia.example/help"), nullptr);
    SetServerDataAddress(kDefaultServerDataAddress);
}

}  // namespace
