// The connection's states and its login text against loopback servers: orderly disconnect, forced
// reconnect in every state (the menus a lost session closes, the pending purchase report a
// reconnect sends), the connect time-out, a failed TCP connect, the login text's account,
// reconnect and server-switch lines, the dispatch of every message type, large TCP messages, and a
// handler that replaces the connection in the middle of a service.
#include "engine/audio/AudioManager.h"
#include "engine/core/Entity.h"
#include "engine/core/FunctionObject.h"
#include "engine/core/MessageManager.h"
#include "engine/core/VariantList.h"
#include "source/App.h"
#include "source/dialogs/GenericDialog.h"
#include "source/hud/ConsoleLogPanel.h"
#include "source/hud/InventoryLayout.h"
#include "source/hud/ScreensOverWorld.h"
#include "source/session/ENetClient.h"
#include "source/session/GameLogicComponent.h"
#include "source/session/LogonFlow.h"
#include "engine/util/LittleEndian.h"
#include "source/session/NetMessage.h"
#include "source/session/TcpFrameReader.h"
#include "source/session/ZezuUpdatePacket.h"
#include "source/store/CommunityHubMenu.h"
#include "source/store/HelpMenu.h"
#include "source/store/PendingOrders.h"
#include "tests/support/game/ConsoleLineText.h"
#include "tests/support/game/GameSessionTest.h"
#include "tests/support/game/ScreenSizeForTest.h"

#include <enet/enet.h>
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <netinet/in.h>
#include <unistd.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace {

using testsupport::LoopbackGameServer;

// Calls the dispatcher knows whose handlers change nothing these tests look at: a server's call
// reaches no other name, so the tests watch these.
constexpr const char* kWatchedCall = "OnAchievementCompleted";
constexpr const char* kOtherWatchedCall = "OnAchievementProgress";

LoopbackGameServer::Options WithTransport(LoopbackGameServer::Transport transport)
{
    LoopbackGameServer::Options options;
    options.transport = transport;
    return options;
}

class ConnectionTest : public testsupport::GameSessionTest {
protected:
    bool HasConsoleLine(const std::string& line)
    {
        const std::vector<std::string> lines = ConsoleLines();
        return std::find(lines.begin(), lines.end(), testsupport::SystemLine(line)) != lines.end();
    }

    // Connects to `server` and waits for its login text.
    void LogIn(LoopbackGameServer& server)
    {
        StartClient(&server);
        ASSERT_TRUE(RunUntil([&] { return server.FindText("requestedName|") != nullptr; }));
    }

};

class ConnectionTransportTest : public ConnectionTest,
                                public ::testing::WithParamInterface<LoopbackGameServer::Transport> {};

TEST_P(ConnectionTransportTest, OrderlyDisconnectSendsQuitAndDropsLateMessages)
{
    LoopbackGameServer server(WithTransport(GetParam()));
    LogIn(server);
    int calls = 0;
    GameLogic()->GetFunction(kWatchedCall)->sig_function.connect([&](VariantList*) { ++calls; });

    Connection()->Disconnect();
    EXPECT_EQ(Connection()->GetState(), ENetClient::kDisconnecting);
    server.SendCall(VariantListFromOne(VariantFromString(kWatchedCall)));
    RunFor(400);
    EXPECT_EQ(calls, 0);
    RunFor(200);
    EXPECT_EQ(Connection()->GetState(), ENetClient::kIdle);
    if (GetParam() == LoopbackGameServer::Transport::kENet) {
        ASSERT_TRUE(RunUntil([&] { return server.FindText("action|quit") != nullptr; }));
        EXPECT_EQ(server.FindText("action|quit")->type, NET_MESSAGE_GAME_TEXT);
    }
    EXPECT_TRUE(RunUntil([&] { return !server.HasClient(); }));
}

TEST_P(ConnectionTransportTest, LargeMessagesArriveWhole)
{
    LoopbackGameServer server(WithTransport(GetParam()));
    StartClient(&server);
    ASSERT_TRUE(LogOnAt(server));
    // More than one TCP read from the server: the rest is read by the reads after.
    const std::string text(200000, 'w');
    std::string received;
    GameLogic()->GetFunction(kWatchedCall)->sig_function.connect([&](VariantList* list) {
        received = list->Get(0).GetString();
    });
    server.SendCall(VariantListFromTwo(VariantFromString(kWatchedCall), VariantFromString(text)));
    EXPECT_TRUE(RunUntil([&] { return received == text; }));

    // The other way every byte goes out too, over TCP in pieces of at most 1,460 bytes.
    std::string action = "action|input\n|text|";
    action.append(100000, 'c');
    SendPacket(NET_MESSAGE_TEXT, action, Connection()->peer);
    ASSERT_TRUE(RunUntil([&] { return server.FindText("action|input") != nullptr; }));
    EXPECT_EQ(server.FindText("action|input")->Text(), action);
}

// A message the standing connection refuses ends it at once, as a lost one: over ENet one larger than a
// packet may be, over TCP one the stream takes only in part (the server has closed it, so the stream
// fails part way; a write to the gone server raises no SIGPIPE). Nothing waits for an answer that
// cannot come: the logged-on session logs on again.
TEST_P(ConnectionTransportTest, ASendTheConnectionRefusesEndsItAndTheSessionLogsOnAgain)
{
    LoopbackGameServer server(WithTransport(GetParam()));
    LogIn(server);
    server.SendLogonAccept("proto=150");
    RunFor(200);
    ASSERT_TRUE(Connection()->IsLoggedOn());
    const bool tcp = GetParam() == LoopbackGameServer::Transport::kTcp;
    const size_t logons = CountLogged("Connecting to the game server");
    std::string text = "action|input\n|text|";
    if (tcp)
        server.DropClient();
    text.append(tcp ? size_t{1} << 20 : static_cast<size_t>(ENET_HOST_DEFAULT_MAXIMUM_PACKET_SIZE), 'r');
    SendPacket(NET_MESSAGE_TEXT, text, Connection()->peer);
    EXPECT_TRUE(Logged("A message to the game server could not be sent; the connection ends"));
    if (tcp) {
        EXPECT_TRUE(Logged("TCP send stopped after"));
    }
    Frame();
    EXPECT_FALSE(Connection()->IsConnected()) << "once the frame after it has read what came before";
    EXPECT_TRUE(RunUntil([&] { return CountLogged("Connecting to the game server") > logons; }));
    EXPECT_TRUE(RunUntil([&] { return server.HasClient() && server.FindText("requestedName|") != nullptr; }));
}

TEST_P(ConnectionTransportTest, AHandlerThatReplacesTheConnectionEndsTheOldOnesMessages)
{
    LoopbackGameServer first(WithTransport(GetParam()));
    LoopbackGameServer second(WithTransport(GetParam()));
    AddServer(&second);
    LogIn(first);
    int lateCalls = 0;
    GameLogic()->GetFunction(kOtherWatchedCall)->sig_function.connect([&](VariantList*) { ++lateCalls; });
    GameLogic()->GetFunction(kWatchedCall)->sig_function.connect(
        [&](VariantList*) { Connection()->Connect("127.0.0.1", second.GetPort(), "door7"); });
    // Both calls arrive in one service; the second belongs to the connection the first replaced.
    first.SendCall(VariantListFromOne(VariantFromString(kWatchedCall)));
    first.SendCall(VariantListFromOne(VariantFromString(kOtherWatchedCall)));
    ASSERT_TRUE(RunUntil([&] { return second.FindText("requestedName|") != nullptr; }));
    EXPECT_EQ(lateCalls, 0);
    EXPECT_NE(second.FindText("requestedName|")->Text().find("doorID|door7\n"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Transports, ConnectionTransportTest,
                         ::testing::Values(LoopbackGameServer::Transport::kENet, LoopbackGameServer::Transport::kTcp),
                         [](const ::testing::TestParamInfo<LoopbackGameServer::Transport>& info) {
                             return info.param == LoopbackGameServer::Transport::kENet ? "ENet" : "Tcp";
                         });

TEST_F(ConnectionTest, ReconnectDoesNothingWhileIdleDisconnectedOrDisconnecting)
{
    LoopbackGameServer server;
    StartClient();
    const size_t queued = GetMessageManager()->GetMessageCount();
    Connection()->Reconnect(false);
    EXPECT_EQ(Connection()->GetState(), ENetClient::kIdle);

    ASSERT_TRUE(Connection()->Connect("127.0.0.1", server.GetPort(), ""));
    AddServer(&server);
    ASSERT_TRUE(RunUntil([&] { return Connection()->IsConnected(); }));
    Connection()->Disconnect();
    Connection()->Reconnect(true);
    EXPECT_EQ(Connection()->GetState(), ENetClient::kDisconnecting);
    EXPECT_EQ(GetMessageManager()->GetMessageCount(), queued);
    EXPECT_EQ(Connection()->reconnectFlag, 0);

    // A live connection is dropped and "OnReconnect" follows after 1 ms when fast.
    ASSERT_TRUE(Connection()->Connect("127.0.0.1", server.GetPort(), ""));
    ASSERT_TRUE(RunUntil([&] { return Connection()->IsConnected(); }));
    int reconnects = 0;
    GameLogic()->GetFunction("OnReconnect")->sig_function.connect([&](VariantList*) { ++reconnects; });
    Connection()->Reconnect(true);
    EXPECT_EQ(Connection()->GetState(), ENetClient::kDisconnected);
    EXPECT_EQ(Connection()->reconnectFlag, 1);
    Connection()->Reconnect(true);
    Frame(2);
    EXPECT_EQ(reconnects, 1);
}

TEST_F(ConnectionTest, ALostSessionClosesItsMenusAndItsReconnectClearsTheWorldsMenus)
{
    const testsupport::ScreenSizeForTest screen(1024, 768);
    LoopbackGameServer server;
    StartClient();
    ASSERT_TRUE(Connection()->Connect("127.0.0.1", server.GetPort(), ""));
    AddServer(&server);
    ASSERT_TRUE(RunUntil([&] { return Connection()->IsConnected(); }));
    Entity* root = m_app->GetEntityRoot();
    RecreateConsoleLog();
    Entity* console = root->GetEntityByName("ConsoleGrab");
    ASSERT_NE(console, nullptr);
    root->AddEntity(new Entity("PauseMenu"));
    Entity* panel = root->AddEntity(new Entity("ItemsParent"));
    console->GetVar("pos2d")->SetVector2(CL_Vec2<float>(0.0f, 300.0f));
    panel->GetVar("pos2d")->SetVector2(CL_Vec2<float>(0.0f, 200.0f));
    Entity* gui = root->GetEntityByName("GUI");
    Entity* worldGui = root->GetEntityByName("WorldSpecificGUI");
    ASSERT_NE(worldGui, nullptr);
    // The session's panels as its server opens them, each standing over the world.
    struct Panel {
        const char* container;
        const char* panel;
        const char* closing;
        Entity* shown;
    };
    Panel panels[] = {
        {"HelpMenuContainer", "HelpMenu", "HelpMenuClosing", CreateHelpMenu(worldGui, "")},
        {"CorclubMenuContainer", "CorclubMenu", "CorclubMenuClosing", CreateClubRewardsMenu(worldGui, "")},
        {"CommunityHubContainer", "CommunityHubMenu", "CommunityHubMenuClosing",
         CreateCommunityHubMenu(worldGui, "community_hub_type|x\n")},
    };
    for (const Panel& p : panels) {
        ASSERT_NE(p.shown, nullptr) << p.panel;
        ASSERT_EQ(p.shown->GetName(), p.panel);
    }
    ASSERT_EQ(GetScreensOverWorld().StandingNames().size(), std::size(panels));
    GetAudioManager()->SetSoundEnabled(false);

    // The loss gives the sound back, closes every panel of the session (none stands, each fading out
    // under its closing name), and puts the console at its start place and the panel below the screen
    // for the menus.
    Connection()->Reconnect(false);
    EXPECT_TRUE(GetAudioManager()->IsSoundEnabled());
    EXPECT_EQ(GetScreensOverWorld().StandingNames(), std::vector<std::string>{});
    EXPECT_FALSE(GetScreensOverWorld().IsModalOpen()) << "the next session's dialogs are not held back";
    for (const Panel& p : panels)
        EXPECT_EQ(p.shown->GetName(), p.closing);
    RunFor(600);
    for (const Panel& p : panels)
        EXPECT_EQ(root->GetEntityByName(p.container), nullptr) << p.container;
    EXPECT_EQ(console->GetVar("pos2d")->GetVector2().y, GetInventoryLayout().consoleStartY);
    EXPECT_EQ(GetInventoryLayout().consoleStartY, 350.0f);
    EXPECT_GE(panel->GetVar("pos2d")->GetVector2().y, 768.0f);

    // The reconnect that follows closes the pause menu, the server dialog and the world's menus.
    ASSERT_NE(CreateGenericDialog(gui, "add_label|small|Hello|left|\nend_dialog|d|Cancel|OK|\n"), nullptr);
    root->GetEntityByName("WorldSpecificGUI")->AddEntity(new Entity("GameMenu"));
    GameLogic()->GetFunction("OnReconnect")->Call(nullptr);
    RunFor(600);
    for (const char* name : {"PauseMenu", "GenericDialog", "GenericDialogClosing", "GameMenu"})
        EXPECT_EQ(root->GetEntityByName(name), nullptr) << name;
}

// A connect flow started again before the first one's (faked) server-data reply came, both replies
// due within one frame: only the newer attempt locates its server and connects.
TEST_F(ConnectionTest, AnAttemptSupersededBeforeItsReplyConnectsNowhere)
{
    LoopbackGameServer server;
    LogIn(server);
    const size_t connectsBefore = server.GetConnectCount();
    ASSERT_TRUE(BeginConnection());
    Frame(1);
    ASSERT_TRUE(BeginConnection());
    ASSERT_TRUE(RunUntil([&] { return server.GetConnectCount() > connectsBefore; }));
    RunFor(2000);
    EXPECT_EQ(server.GetConnectCount(), connectsBefore + 1);
    const std::vector<std::string> lines = ConsoleLines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) { return line.find("Located") != std::string::npos; }),
              1)
        << "a server-data reply per attempt: " << testing::PrintToString(lines);
}

TEST_F(ConnectionTest, AReconnectInAWorldSendsThePendingPurchaseReportFirst)
{
    // Over TCP the report leaves at once; the server reads it before the connect flow replaces the
    // connection.
    LoopbackGameServer server(WithTransport(LoopbackGameServer::Transport::kTcp));
    StartClient(&server);
    ASSERT_TRUE(LogOnAt(server));
    GameLogic()->CreateWorld();
    StorePendingOrder(*m_app->GetShared(), 3, "type|DELAYED\r\nid|gems_1\r\ncount|3|\r\nextra|\r\n");
    GameLogic()->m_purchaseReportPending = 1;
    GameLogic()->GetFunction("OnReconnect")->Call(nullptr);
    EXPECT_EQ(GameLogic()->m_purchaseReportPending, 0);
    server.Poll();
    ASSERT_NE(server.FindText("action|chaching"), nullptr);
    EXPECT_EQ(server.FindText("action|chaching")->Text(),
              "action|chaching\r\ntype|DELAYED\r\nid|gems_1\r\ncount|3|\r\nextra|\r\n");
}

TEST_F(ConnectionTest, ASilentServerTimesOutAndIsTriedAgainAfterThirtySeconds)
{
    // A UDP socket that never answers.
    const int silent = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(silent, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    socklen_t length = sizeof(address);
    getsockname(silent, reinterpret_cast<sockaddr*>(&address), &length);

    StartClient();
    int reconnects = 0;
    GameLogic()->GetFunction("OnReconnect")->sig_function.connect([&](VariantList*) { ++reconnects; });
    ASSERT_TRUE(Connection()->Connect("127.0.0.1", ntohs(address.sin_port), ""));
    RunFor(9900);
    EXPECT_EQ(Connection()->GetState(), ENetClient::kConnecting);
    RunFor(200);
    EXPECT_EQ(Connection()->GetState(), ENetClient::kTimedOut);
    EXPECT_TRUE(Logged("ERROR: Connection timed out"));
    const std::vector<std::string> lines = ConsoleLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("Trying again in `w30`` seconds."), std::string::npos);
    RunFor(29800);
    EXPECT_EQ(reconnects, 0);
    RunFor(300);
    EXPECT_EQ(reconnects, 1);
    close(silent);
}

TEST_F(ConnectionTest, AFailedTcpConnectReportsAndChangesNothing)
{
    m_app->SetUseTCP(true);
    StartClient();
    // A port nobody listens on: the one a closed listener had.
    uint16_t port = 0;
    {
        LoopbackGameServer closed(WithTransport(LoopbackGameServer::Transport::kTcp));
        port = closed.GetPort();
    }
    EXPECT_FALSE(Connection()->Connect("127.0.0.1", port, ""));
    EXPECT_TRUE(Logged("TCP failed to initialize! "));
    EXPECT_EQ(Connection()->GetState(), ENetClient::kIdle);
    RunFor(15000);
    EXPECT_EQ(Connection()->GetState(), ENetClient::kIdle);
}

TEST_F(ConnectionTest, LoginTextCarriesAccountAndServerSwitchLines)
{
    m_app->GetVar("tankid_checkbox")->SetUint32(1);
    m_app->GetVar("tankid_name")->SetString("Rowan");
    EXPECT_TRUE(m_app->SetSecureString("tankid_password", "s3cret"));
    m_app->GetVar("name")->SetString("Bob");
    LoopbackGameServer server;
    AddServer(&server);
    StartClient();
    Connection()->SetUserAndToken(5, 9);
    Connection()->SetUserAndToken(7, -1);
    Connection()->logonMode = 2;
    ASSERT_TRUE(Connection()->Connect("127.0.0.1", server.GetPort(), "door1"));
    ASSERT_TRUE(RunUntil([&] { return server.FindText("zezuIDName|") != nullptr; }));

    const std::vector<std::pair<std::string, std::string>> lines =
        testsupport::SplitTextLines(server.FindText("zezuIDName|")->Text());
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], std::make_pair(std::string("zezuIDName"), std::string("Rowan")));
    EXPECT_EQ(lines[1], std::make_pair(std::string("zezuIDPass"), std::string("s3cret")));
    EXPECT_EQ(lines[2], std::make_pair(std::string("requestedName"), std::string("Bob")));
    std::vector<std::string> keys;
    for (const auto& line : lines)
        keys.push_back(line.first);
    const std::vector<std::string> tail(keys.end() - 5, keys.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"mac", "user", "token", "doorID", "wk"}));
    const auto value = [&](const std::string& key) {
        return std::find_if(lines.begin(), lines.end(), [&](const auto& line) { return line.first == key; })->second;
    };
    EXPECT_EQ(value("user"), "7");
    EXPECT_EQ(value("token"), "9");
    EXPECT_EQ(value("doorID"), "door1");
    EXPECT_EQ(value("lmode"), "2");
    // The console greets only a plain logon, and the password never reaches the log.
    EXPECT_FALSE(HasConsoleLine("Logging on Rowan..."));
    EXPECT_FALSE(Logged("s3cret"));
}

struct LoggingOnCase {
    const char* name;
    const char* shown;
};

class LoggingOnLineTest : public ConnectionTest, public ::testing::WithParamInterface<LoggingOnCase> {};

// The console's greeting names the player the logon asks for, and nobody when it asks for no name
// (a "server=" start that skipped the online menu).
TEST_P(LoggingOnLineTest, NamesTheRequestedPlayer)
{
    m_app->GetVar("name")->SetString(GetParam().name);
    LoopbackGameServer server;
    LogIn(server);
    RunFor(100);
    EXPECT_TRUE(HasConsoleLine(GetParam().shown));
    EXPECT_FALSE(HasConsoleLine("Logging on []..."));
}

INSTANTIATE_TEST_SUITE_P(Names, LoggingOnLineTest,
                         ::testing::Values(LoggingOnCase{"Bob", "Logging on [Bob]..."},
                                           LoggingOnCase{"", "Logging on..."}));

TEST_F(ConnectionTest, EveryMessageTypeGoesWhereItBelongs)
{
    LoopbackGameServer server;
    LogIn(server);
    // The fixture asks for no name.
    EXPECT_TRUE(HasConsoleLine("Logging on..."));
    std::vector<std::string> variantTexts;
    Connection()->m_sig_variantText.connect([&](VariantList* list) {
        EXPECT_EQ(list->Get(0).GetUint32(), 5u);
        variantTexts.push_back(list->Get(1).GetString());
    });
    server.SendText(NET_MESSAGE_VARIANT_TEXT, "variant|1");
    server.SendText(NET_MESSAGE_TRACKING, "eventType|5\neventName|test\nnet|*GetCurrentNetworkType\n");
    server.SendText(NET_MESSAGE_CLIENT_LOG_REQUEST, "");
    server.SendText(NET_MESSAGE_TEXT, "action|echo");
    server.SendMessage({9, 0, 0, 0, 1, 2});
    server.SendMessage({4, 0});
    // A record 10 bytes short.
    server.SendMessage(BuildMessage(NET_MESSAGE_ZEZU_PACKET, {std::string(46, '\0')}));
    ASSERT_TRUE(RunUntil([&] { return Logged("Got bad zezu packet"); }));
    EXPECT_EQ(variantTexts, std::vector<std::string>{"variant|1"});
    EXPECT_TRUE(Logged("NET_MESSAGE_CLIENT_LOG_REQUEST"));
    EXPECT_TRUE(Logged("Got unknown packet type: 2"));
    EXPECT_TRUE(Logged("Got unknown packet type: 9"));
    EXPECT_TRUE(Logged("Bad packet length, ignoring message"));
    EXPECT_TRUE(Logged("Got unknown packet type: 0"));
    const auto* requests = m_app->GetOSMessages();
    EXPECT_TRUE(std::any_of(requests->begin(), requests->end(), [](const OSMessage& message) {
        return message.m_type == OS_MESSAGE_TRACKING && message.m_string == "test" && message.m_string2 == "net|none\n";
    }));
}

TEST_F(ConnectionTest, TcpMessageWhoseMarkerArrivesInTwoReadsIsHandledOnce)
{
    LoopbackGameServer server(WithTransport(LoopbackGameServer::Transport::kTcp));
    LogIn(server);
    // A text (with its terminator) and the first three bytes of its marker.
    const std::vector<uint8_t> frame =
        BuildMessage(NET_MESSAGE_GAME_TEXT, {"action|log\nmsg|split @.@! marker", std::string_view("\0@.@", 4)});
    int calls = 0;
    VariantList call = VariantListFromTwo(VariantFromString("OnConsoleMessage"), VariantFromString("after"));
    server.SendTcpBytes(frame);
    RunFor(100);
    server.SendTcpBytes({'!'});
    server.SendCall(call);
    ASSERT_TRUE(RunUntil([&] {
        const std::vector<std::string> lines = ConsoleLines();
        calls = static_cast<int>(std::count(lines.begin(), lines.end(), testsupport::SystemLine("after")));
        return calls > 0;
    }));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Connection()->GetState(), ENetClient::kConnected);
}

// A server that lies over TCP: a record that announces more than the bound (refused as soon as its
// header arrives, so nothing behind it is swallowed), a message that never ends within the bound,
// or a connection reset in the middle of a message. Either way the socket goes and the lost
// session's reconnect follows, so the client connects again and logs on with "reconnect|1".
TEST_F(ConnectionTest, ABrokenTcpStreamIsClosedAndReconnected)
{
    struct Case {
        const char* what;
        void (*breakStream)(LoopbackGameServer& server);
        const char* logged;
    };
    const Case cases[] = {
        {"a record announcing more than the bound, and nothing after its header",
         [](LoopbackGameServer& server) {
             std::vector<uint8_t> head = BuildMessage(NET_MESSAGE_ZEZU_PACKET, {std::string(kZezuPacketSize, '\0')});
             WriteU32LE(head.data() + kMessageTypeSize + offsetof(ZezuUpdatePacket, flags), kZezuFlagExtraData);
             WriteU32LE(head.data() + kMessageTypeSize + offsetof(ZezuUpdatePacket, extraDataLength),
                        TcpFrameReader::kDefaultMaxPending + 1);
             head.resize(kMessageTypeSize + kZezuPacketSize);
             server.SendTcpBytes(head);
         },
         "TCP message beyond"},
        {"a text without an end, longer than the bound",
         [](LoopbackGameServer& server) {
             std::vector<uint8_t> text = BuildMessage(NET_MESSAGE_GAME_TEXT, {"action|log\nmsg|"});
             text.resize(TcpFrameReader::kDefaultMaxPending + 1, 'x');
             server.SendTcpBytes(text);
         },
         "TCP message beyond"},
        {"a reset in the middle of a message",
         [](LoopbackGameServer& server) {
             server.SendTcpBytes(BuildMessage(NET_MESSAGE_GAME_TEXT, {"action|log\nmsg|cut"}));
             server.ResetClient();
         },
         "TCP read failed"},
    };
    LoopbackGameServer server(WithTransport(LoopbackGameServer::Transport::kTcp));
    LogIn(server);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server.SendLogonAccept("proto=150");
        ASSERT_TRUE(RunUntil([&] { return Connection()->IsLoggedOn(); }));
        server.TakeReceived();
        const size_t connects = server.GetConnectCount();

        c.breakStream(server);
        // The bound's 32 MiB take a frame per 4 MiB read.
        ASSERT_TRUE(RunUntil([&] { return Connection()->GetState() == ENetClient::kDisconnected; }, 100));
        EXPECT_TRUE(Logged(c.logged));
        ASSERT_TRUE(RunUntil([&] { return server.GetConnectCount() > connects && server.FindText("requestedName|"); }));
        EXPECT_NE(server.FindText("requestedName|")->Text().find("reconnect|1\n"), std::string::npos);
    }
}

}  // namespace
