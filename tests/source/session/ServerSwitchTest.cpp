// The server moving the player: "OnSendToServer" leaves with a leave-server record, connects to the
// named server and logs on there with the move's logon mode, user, token and door; a move to a server
// that is no host or has no valid port is refused and the session stays where it is. A beta switch
// leaves for the online menu, during the logon too, where the connect screen goes with the flow.
#include "engine/core/VariantList.h"
#include "engine/core/Entity.h"
#include "source/App.h"
#include "source/hud/PauseMenu.h"
#include "source/session/ENetClient.h"
#include "source/session/NetMessage.h"
#include "source/session/ZezuUpdatePacket.h"
#include "tests/support/game/ConsoleLineText.h"
#include "tests/support/game/GameSessionTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

using testsupport::LoopbackGameServer;

class ServerSwitchTest : public testsupport::GameSessionTest {
protected:
    void LogOn()
    {
        StartClient(&m_first);
        AddServer(&m_second);
        ASSERT_TRUE(RunUntil([&] { return m_first.FindText("requestedName|") != nullptr; }));
        m_first.SendLogonAccept("proto=150");
        ASSERT_TRUE(RunUntil([&] { return m_first.FindText("action|enter_game") != nullptr; }));
    }

    void SendMove(const std::string& address, int32_t port)
    {
        VariantList call;
        call.Get(0).SetString("OnSendToServer");
        call.Get(1).SetInt32(port);
        call.Get(2).SetInt32(5);
        call.Get(3).SetInt32(7);
        call.Get(4).SetString(address);
        call.Get(5).SetInt32(1);
        m_first.SendCall(call);
    }

    bool LeaveRecordSent() const
    {
        return std::any_of(m_first.GetReceived().begin(), m_first.GetReceived().end(), [](const auto& message) {
            return message.type == NET_MESSAGE_ZEZU_PACKET && message.Packet().packetType == ZEZU_LEAVE_SERVER;
        });
    }

    // A call of the game logic's function `name` with integer arguments, as the first server sends it.
    void SendSwitch(const std::string& name, std::initializer_list<int32_t> arguments)
    {
        VariantList call;
        call.Get(0).SetString(name);
        int index = 1;
        for (const int32_t argument : arguments)
            call.Get(index++).SetInt32(argument);
        m_first.SendCall(call);
        RunFor(100);
    }

    ~ServerSwitchTest() override
    {
        m_app->SetBetaMode(false);
        m_app->SetBeta2Mode(false);
        m_app->SetSilentBeta(false);
    }

    LoopbackGameServer m_first;
    LoopbackGameServer m_second;
};

TEST_F(ServerSwitchTest, TheClientLeavesAndLogsOnAtTheNamedServer)
{
    LogOn();
    // In beta mode the console names the logon mode of the move.
    m_app->SetBetaMode(true);
    SendMove("127.0.0.1|door1", m_second.GetPort());
    ASSERT_TRUE(RunUntil([&] { return m_second.FindText("requestedName|") != nullptr; }));
    EXPECT_TRUE(LeaveRecordSent());
    const std::vector<std::string> lines = ConsoleLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), testsupport::SystemLine("Logon mode is: 1")), lines.end());
    const std::string login = m_second.FindText("requestedName|")->Text();
    for (const char* line : {"\nlmode|1\n", "\nuser|7\n", "\ntoken|5\n", "\ndoorID|door1\n"})
        EXPECT_NE(login.find(line), std::string::npos) << line << " in " << login;
    EXPECT_EQ(login.find("reconnect|"), std::string::npos);
}

TEST_F(ServerSwitchTest, AMoveToNoServerIsRefusedAndTheSessionStays)
{
    LogOn();
    struct Case {
        std::string address;
        int32_t port;
    };
    const Case cases[] = {{"bad host|door", m_second.GetPort()}, {"127.0.0.1", 0}, {"127.0.0.1", 70000}, {"", 17091}};
    for (const Case& c : cases) {
        SendMove(c.address, c.port);
        RunFor(200);
    }
    EXPECT_FALSE(LeaveRecordSent());
    EXPECT_EQ(Connection()->GetState(), ENetClient::kConnected);
    EXPECT_EQ(m_second.GetConnectCount(), 0u);
    EXPECT_TRUE(Logged("Server move refused"));
}

TEST_F(ServerSwitchTest, SilentBetaSwitchesOnlyOnceAndOnlyAKnownMode)
{
    LogOn();
    SendSwitch("OnSetBetaSilent", {1, 2});
    EXPECT_FALSE(m_app->IsSilentBeta());
    SendSwitch("OnSetBetaSilent", {1, 1});
    EXPECT_TRUE(m_app->IsBeta2Mode());
    EXPECT_TRUE(m_app->IsSilentBeta());
    // A mode already on keeps every later silent switch out; the session stays.
    SendSwitch("OnSetBetaSilent", {1, 0});
    EXPECT_FALSE(m_app->IsBetaMode());
    EXPECT_EQ(Connection()->GetState(), ENetClient::kConnected);
}

TEST_F(ServerSwitchTest, BetaSwitchesLeaveForTheOnlineMenu)
{
    struct Case {
        const char* function;
        int32_t argument;
        bool beta;
        bool beta2;
    };
    const Case cases[] = {
        {"OnToggleBetaMode", 0, true, false},
        {"OnToggleBetaMode", 1, false, true},
        // The second beta flag is the toggle's alone.
        {"OnSetBetaMode", 1, true, true},
        {"OnSetBetaMode", 0, false, true},
    };
    LogOn();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.function + std::to_string(c.argument));
        if (Connection()->GetState() != ENetClient::kConnected) {
            ASSERT_TRUE(Connection()->Connect("127.0.0.1", m_first.GetPort(), ""));
            ASSERT_TRUE(RunUntil([&] { return Connection()->IsConnected(); }));
        }
        // The pause menu the player opened before the server's switch came.
        CreatePauseMenu(GetEntityRoot()->GetEntityByName("GUI"));
        ASSERT_TRUE(IsPauseMenuOpen());
        SendSwitch(c.function, {c.argument});
        EXPECT_EQ(m_app->IsBetaMode(), c.beta);
        EXPECT_EQ(m_app->IsBeta2Mode(), c.beta2);
        EXPECT_NE(Connection()->GetState(), ENetClient::kConnected);
        EXPECT_NE(GetEntityRoot()->GetEntityByName("OnlineMenu"), nullptr);
        EXPECT_FALSE(IsPauseMenuOpen()) << "it takes no more presses over the online menu";
        RunFor(500);
        for (const char* name : {"PauseMenu", "PauseMenuClosing"})
            EXPECT_EQ(GetEntityRoot()->GetEntityByName(name), nullptr) << name;
    }
}

// A redirect ends the session that asked for it, and its calls go with it: neither a line the server asked to
// show later nor one it sent behind the redirect comes in the session at the server it moved the player to.
TEST_F(ServerSwitchTest, ARedirectTakesTheDelayedCallsOfTheSessionItEndedWithIt)
{
    LogOn();
    const auto line = [](const char* text) {
        return VariantListFromTwo(VariantFromString("OnConsoleMessage"), VariantFromString(text));
    };
    m_first.SendCall(line("Asked for before the move"), -1, 400);
    VariantList redirect;
    redirect.Get(0).SetString("OnRedirectServer");
    redirect.Get(1).SetString("127.0.0.1");
    redirect.Get(2).SetInt32(static_cast<int32_t>(m_second.GetPort()));
    m_first.SendCall(redirect);
    m_first.SendCall(line("Sent behind the move"));
    ASSERT_TRUE(RunUntil([&] { return m_second.FindText("requestedName|") != nullptr; }));
    m_second.SendLogonAccept("proto=150");
    ASSERT_TRUE(RunUntil([&] { return m_second.FindText("action|enter_game") != nullptr; }));
    RunFor(1000);
    for (const std::string& shown : ConsoleLines()) {
        EXPECT_EQ(shown.find("Asked for before the move"), std::string::npos) << shown;
        EXPECT_EQ(shown.find("Sent behind the move"), std::string::npos) << shown;
    }
    EXPECT_TRUE(Logged("Dropped 1 delayed server calls of the session that ended"));
}

// The server sends the player to the online menu before the logon is accepted: the connect flow ends
// there, and its screen goes with it instead of standing over the online menu.
TEST_F(ServerSwitchTest, ABetaSwitchDuringTheLogonTakesTheConnectScreenAway)
{
    StartClient(&m_first);
    ASSERT_TRUE(RunUntil([&] { return m_first.FindText("requestedName|") != nullptr; }));
    ASSERT_NE(GetEntityRoot()->GetEntityByName("InitConnection"), nullptr);
    SendSwitch("OnSetBetaMode", {1});
    EXPECT_NE(GetEntityRoot()->GetEntityByName("OnlineMenu"), nullptr);
    EXPECT_EQ(GetEntityRoot()->GetEntityByName("InitConnection"), nullptr);
    EXPECT_NE(Connection()->GetState(), ENetClient::kConnected);
}

}  // namespace
