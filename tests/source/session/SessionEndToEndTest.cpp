// A whole session against a loopback game server, over ENet and over TCP: the hello is answered with
// the login text byte for byte, the logon is accepted, a function call reaches its handler, an action
// text reaches the server, and a dropped connection schedules "OnReconnect" on the game clock, which
// connects again with "reconnect|1" in the login text; a flood of malformed messages costs the log
// a bounded number of lines and the ping after it is still answered.
#include "engine/core/FunctionObject.h"
#include "engine/util/HashUtils.h"
#include "engine/util/MD5.h"
#include "platform/system/FixedMachineInfo.h"
#include "source/App.h"
#include "source/session/ENetClient.h"
#include "source/session/GameLogicComponent.h"
#include "source/session/NetMessage.h"
#include "source/session/ServerProtocolVersion.h"
#include "engine/core/Log.h"
#include "tests/support/game/ConsoleLineText.h"
#include "tests/support/game/GameSessionTest.h"
#include "tests/support/game/ServerScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>

namespace {

using testsupport::LoopbackGameServer;

std::string HashText(const std::string& text)
{
    const std::string bytes = text + "bq";
    return std::to_string(static_cast<int32_t>(HashString(bytes.data(), static_cast<int32_t>(bytes.size()))));
}

class SessionEndToEndTest : public testsupport::GameSessionTest,
                            public ::testing::WithParamInterface<LoopbackGameServer::Transport> {
protected:
    SessionEndToEndTest() : m_server(Options()) { m_app->GetVar("name")->SetString("Bob"); }

    LoopbackGameServer::Options Options() const
    {
        LoopbackGameServer::Options options;
        options.transport = GetParam();
        return options;
    }

    bool Received(const std::string& prefix) { return m_server.FindText(prefix) != nullptr; }

    // The login text the headless machine must send, with the installation id it drew.
    std::string ExpectedLoginText(const std::string& rid, bool reconnect) const
    {
        const std::string serial = std::to_string(platform::FixedMachineInfo::kDefaultSerial);
        return "requestedName|Bob\nf|1\nprotocol|147\ngame_version|3.75\nlmode|0\ncbits|0\nplayer_age|0\nGDPR|" +
               std::to_string(static_cast<int32_t>(m_app->GetConsentState())) +
               "\ncategory|_-5100\nhash2|" + HashText("0a:1b:2c:3d:4e:5f") + "\nmeta|\nrid|" + rid +
               "\nplatformID|0\ndeviceVersion|0\ncountry|us\nhash|" + HashText(serial) +
               "\nmac|0a:1b:2c:3d:4e:5f\n" + (reconnect ? "reconnect|1\n" : "") + "wk|" +
               MD5HexOfText(platform::FixedMachineInfo::kDefaultMachineGuid) + "\n";
    }

    LoopbackGameServer m_server;
};

TEST_P(SessionEndToEndTest, LogsOnCallsFunctionsSendsActionsAndReconnectsAfterADrop)
{
    StartClient(&m_server);
    ASSERT_TRUE(RunUntil([&] { return Received("requestedName|"); }));
    EXPECT_EQ(Connection()->GetState(), ENetClient::kConnected);

    const testsupport::ReceivedMessage login = *m_server.FindText("requestedName|");
    EXPECT_EQ(login.type, NET_MESSAGE_TEXT);
    const std::string rid = m_app->GetVar("rid")->GetString();
    EXPECT_TRUE(std::regex_match(rid, std::regex("[0-9A-F]{32}")));
    EXPECT_EQ(login.Text(), ExpectedLoginText(rid, false));
    // One ENet packet ends with a 0 byte; a TCP frame with the end marker and no terminator.
    const std::string ending = GetParam() == LoopbackGameServer::Transport::kENet ? std::string(1, '\0') : "@.@!";
    EXPECT_EQ(login.wire.size(), 4 + login.Text().size() + ending.size());
    EXPECT_TRUE(std::equal(ending.rbegin(), ending.rend(), login.wire.rbegin()));

    m_server.SendLogonAccept("proto=150|clash_active=1");
    ASSERT_TRUE(RunUntil([&] { return Received("action|enter_game\n"); }));
    EXPECT_TRUE(Connection()->IsLoggedOn());
    EXPECT_EQ(GetServerProtocolVersion(), 150);

    VariantList call = VariantListFromTwo(VariantFromString("OnConsoleMessage"), VariantFromString("Hello from 127"));
    m_server.SendCall(call);
    ASSERT_TRUE(RunUntil([&] {
        const std::vector<std::string> lines = ConsoleLines();
        return std::find(lines.begin(), lines.end(), testsupport::SystemLine("Hello from 127")) != lines.end();
    }));

    m_app->GetVar("skinColor")->SetUint32(0xFFCC99FF);
    SendSkinColor();
    ASSERT_TRUE(RunUntil([&] { return Received("action|setSkin"); }));
    EXPECT_EQ(m_server.FindText("action|setSkin")->Text(), "action|setSkin\ncolor|4291598847\n");

    // The reconnect waits 2,000 ms of game time after the drop is noticed.
    int reconnects = 0;
    GameLogic()->GetFunction("OnReconnect")->sig_function.connect([&](VariantList*) { ++reconnects; });
    m_server.TakeReceived();
    m_server.DropClient();
    ASSERT_TRUE(RunUntil([&] { return Connection()->GetState() == ENetClient::kDisconnected; }));
    const std::vector<std::string> lines = ConsoleLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), testsupport::SystemLine("Disconnected?! Will attempt to reconnect...")),
              lines.end());
    RunFor(1900);
    EXPECT_EQ(reconnects, 0);
    RunFor(200);
    EXPECT_EQ(reconnects, 1);

    ASSERT_TRUE(RunUntil([&] { return Received("requestedName|"); }));
    EXPECT_EQ(m_server.FindText("requestedName|")->Text(), ExpectedLoginText(rid, true));
    EXPECT_EQ(m_server.GetConnectCount(), 2u);
}

TEST_P(SessionEndToEndTest, ADropBeforeTheLogonWasAcceptedSchedulesNothing)
{
    StartClient(&m_server);
    ASSERT_TRUE(RunUntil([&] { return Received("requestedName|"); }));
    int reconnects = 0;
    GameLogic()->GetFunction("OnReconnect")->sig_function.connect([&](VariantList*) { ++reconnects; });
    m_server.DropClient();
    ASSERT_TRUE(RunUntil([&] { return Connection()->GetState() == ENetClient::kDisconnected; }));
    RunFor(20000);
    EXPECT_EQ(reconnects, 0);
    EXPECT_EQ(Connection()->reconnectFlag, 0);
}

TEST_P(SessionEndToEndTest, AFloodOfMalformedMessagesIsLoggedBrieflyAndThePingAfterItAnswered)
{
    // ENet hands reliable packets over a window at a time, so its flood is smaller.
    const int count = GetParam() == LoopbackGameServer::Transport::kENet ? 20000 : 200000;
    testsupport::ServerScene scene;
    std::string error;
    ASSERT_TRUE(scene.Parse("wait login\naccept proto=150\nwait text action|enter_game\nflood " +
                                std::to_string(count) + " x\nping 4660\nwait packet 21\n",
                            &error))
        << error;
    StartClient(&m_server);
    ASSERT_TRUE(RunUntil([&] { return scene.Run(m_server, 0); }, 2000)) << scene.Waiting();

    // Each one-byte message is too short for its type: two lines, from two places.
    EXPECT_TRUE(Logged("Bad packet length, ignoring message"));
    EXPECT_LT(LogLineCount(), 2 * kLogPlaceLineLimit + 100);
    RunFor(kLogPlaceWindowMs);
    EXPECT_TRUE(Logged("Log: dropped " + std::to_string(count - kLogPlaceLineLimit) +
                       " more lines like \"Bad packet length, ignoring message\""));
}

INSTANTIATE_TEST_SUITE_P(Transports, SessionEndToEndTest,
                         ::testing::Values(LoopbackGameServer::Transport::kENet, LoopbackGameServer::Transport::kTcp),
                         [](const ::testing::TestParamInfo<LoopbackGameServer::Transport>& info) {
                             return info.param == LoopbackGameServer::Transport::kENet ? "ENet" : "Tcp";
                         });

}  // namespace
