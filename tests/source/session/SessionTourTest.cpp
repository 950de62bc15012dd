// The road a player takes, over ENet and over TCP, against the bundled server's demo: from the main
// menu's "Play Online" and the online menu's Connect the client asks the server-data answer (HTTP on
// the loopback interface) for the game server, logs on, asks for the item database it has not
// cached, enters the world "START" with its inventory, itself and two scripted players who walk,
// answers the welcome dialog, chats, punches a tile away and puts one back, moves to another world
// and quits, with no game-data file missing. Its frames in the world with the players, after the
// punch and in the other world are compared with reviewed pictures. The server-data answer over
// https leads to the game server the same way, checked against the trusted authorities. Then the
// connect flow's refusals: a cached database is not asked for again, a maintenance text or a reply
// naming no usable server connects nowhere, an https answer with an untrusted certificate is never
// asked, an unreachable server-data answer gives up after a bounded number of attempts, and an item
// file is fetched only when its hash matches.
#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/FunctionObject.h"
#include "engine/core/VariantList.h"
#include "engine/util/HashUtils.h"
#include "platform/system/RuntimeRandom.h"
#include "source/App.h"
#include "source/avatar/NetAvatar.h"
#include "source/items/ItemInfoManager.h"
#include "source/items/ItemsAccess.h"
#include "source/menus/OnlineMenu.h"
#include "source/session/CommandLineParms.h"
#include "source/session/DatagramExtraHeader.h"
#include "source/session/ENetClient.h"
#include "source/session/GameLogicComponent.h"
#include "source/session/LogonFlow.h"
#include "source/session/NetMessage.h"
#include "source/world/Tile.h"
#include "source/world/World.h"
#include "source/world/WorldTileMap.h"
#include "tests/support/avatar/SharedGameSheets.h"
#include "tests/support/client-sdk/LoopbackHttpServer.h"
#include "tests/support/client-sdk/TestPki.h"
#include "tests/support/engine/LoopbackServer.h"
#include "tests/support/engine/Screenshot.h"
#include "tests/support/engine/TestAuthorityTrust.h"
#include "tests/support/engine/TestRenderer.h"
#include "tests/support/engine/Waits.h"
#include "tests/support/game/ConsoleLineText.h"
#include "tests/support/game/DemoGameSession.h"
#include "tests/support/game/GameSessionTest.h"
#include "tests/support/game/GeneratedGameData.h"
#include "tests/support/game/ServerDataAnswer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using testsupport::DemoGameSession;
using testsupport::DemoItems;
using testsupport::HttpAnswer;
using testsupport::LoopbackGameServer;
using testsupport::LoopbackServer;
using testsupport::ServerDataBody;

LoopbackGameServer::Options TourServerOptions(LoopbackGameServer::Transport transport)
{
    LoopbackGameServer::Options options;
    options.transport = transport;
    return options;
}

// The client against the demo over one transport.
class LogonFlowTest : public testsupport::GameSessionTest {
protected:
    explicit LogonFlowTest(LoopbackGameServer::Transport transport = LoopbackGameServer::Transport::kENet)
        : m_server(TourServerOptions(transport))
    {
        m_app->GetVar("name")->SetString("Bob");
    }
    ~LogonFlowTest() override { SetServerDataAddress(kDefaultServerDataAddress); }

    // Points the client at a server-data answer and starts the flow as the online menu's Connect does.
    void Connect(const std::string& serverDataBody)
    {
        m_serverData = std::make_unique<LoopbackServer>(LoopbackServer::Replying({HttpAnswer(serverDataBody)}));
        AddServer(&m_server);
        m_app->AddCommandLineParm("serverdata=http://127.0.0.1:" + std::to_string(m_serverData->Port()) + "/");
        if (m_server.GetTransport() == LoopbackGameServer::Transport::kTcp)
            m_app->AddCommandLineParm("protocol=tcp");
        ParseCommandLine(*m_app);
        StartClient();
        ASSERT_TRUE(BeginConnection());
    }

    // Frames with the demo answering after each, until `done` holds; a failure says it waited for
    // `what`. Once the session runs, the demo answers in the frames themselves: a number of frames
    // bounds the wait.
    ::testing::AssertionResult Play(const std::function<bool()>& done, const std::string& what)
    {
        if (RunUntil([&] { return Answered(done); }, kPlayFrameLimit))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "played " << kPlayFrameLimit << " frames waiting for " << what;
    }
    // The same while the server-data answer comes from a thread of its own: the frames' time never
    // runs far ahead of the wall clock (Waits.h), so the client's time-outs cannot fire before the
    // thread has had seconds of real time.
    ::testing::AssertionResult PlayWhileServerDataAnswers(const std::function<bool()>& done, const std::string& what)
    {
        return testsupport::RunPacedFramesUntil(m_system.Clock(), kFrameMs, [&] { Frame(0); },
                                                [&] { return Answered(done); }, what, testsupport::kRealTimeDeadline,
                                                m_clockLead);
    }
    bool Answered(const std::function<bool()>& done)
    {
        m_nowMs += kFrameMs;
        AnswerClient();
        return done();
    }

    static constexpr int kPlayFrameLimit = 2000;

    // The demo answers what the client sent since the last frame. A world it is about to send gets
    // the same random numbers in every run (its sky's clouds), so the tour's frames can be compared.
    void AnswerClient()
    {
        const std::vector<testsupport::ReceivedMessage>& received = m_server.GetReceived();
        for (size_t i = m_seen; i < received.size(); ++i) {
            const std::string text = received[i].Text();
            if (text.rfind("action|enter_game", 0) == 0 || text.rfind("action|join_request", 0) == 0)
                platform::SeedRuntimeRandom(1);
        }
        m_demo.Update(m_server, received, m_seen, m_nowMs);
        m_seen = received.size();
    }

    bool Received(const std::string& prefix) const { return m_server.FindText(prefix) != nullptr; }

    bool ConsoleShows(const std::string& line) { return ConsoleHasLine(testsupport::SystemLine(line)); }
    bool ConsoleHasLine(const std::string& shown)
    {
        const std::vector<std::string> lines = ConsoleLines();
        return std::find(lines.begin(), lines.end(), shown) != lines.end();
    }

    bool InWorld(const std::string& name)
    {
        World* world = GameLogic()->GetWorld();
        return world && world->GetName() == name && GameLogic()->GetLocalPlayer();
    }

    Tile* TileAt(int32_t x, int32_t y) { return GameLogic()->GetWorld()->GetTileMap()->GetTile(x, y); }

    void SendClientText(uint32_t type, const std::string& text) { SendPacket(type, text, Connection()->peer); }

    // How far the frames' clock may run ahead of the real one while the server-data answer comes (Waits.h).
    std::chrono::milliseconds m_clockLead = testsupport::kPacedClockLead;
    LoopbackGameServer m_server;
    std::unique_ptr<LoopbackServer> m_serverData;
    DemoGameSession m_demo;
    size_t m_seen = 0;
    uint64_t m_nowMs = 0;
};

// The tour also draws: the client's frames along the way, drawn by the software renderer with the
// generated game folder, are compared with reviewed pictures.
class SessionTourTest : public LogonFlowTest, public ::testing::WithParamInterface<LoopbackGameServer::Transport> {
protected:
    static constexpr uint32_t kFrameWidth = 640;
    static constexpr uint32_t kFrameHeight = 480;
    // A pixel counts as different when a channel is more than 16 away: the frames before the world
    // depend on when the server-data answer's thread answers, which shades the sky's translucent
    // layers by up to 16. A block may have 1% of its pixels beyond that.
    static constexpr int kFrameChannelTolerance = 16;
    static constexpr double kFrameDifferingShare = 0.01;
    // Long enough for the menus to slide away, the dialog to open and the world's sky to fade in.
    static constexpr uint32_t kSettleMs = 1500;
    static constexpr uint32_t kSettleFrameMs = 64;

    SessionTourTest()
        : LogonFlowTest(GetParam()), m_renderer(m_program.Path(), kFrameWidth, kFrameHeight)
    {
        // The pictures show the game's time, which counts the frames played while the answer came: each
        // of those frames waits its step in real time, in which the loopback answer comes, so their
        // number is the same in every run.
        m_clockLead = std::chrono::milliseconds(0);
        EXPECT_TRUE(testsupport::LinkGeneratedGameData(m_program.Path()));
        const char* fonts[] = {"interface/font_century_gothic.hxfont", "interface/font_century_gothic_big.hxfont"};
        for (int i = 0; i < BaseApp::kFontCount; ++i)
            EXPECT_TRUE(m_app->GetFont(i)->Load(fonts[i % 2]));
    }

    // The player's road from the first screen: the main menu's "Play Online", then the online menu's
    // Connect, with the server-data answer at its address.
    void ConnectFromTheMainMenu()
    {
        m_serverData = std::make_unique<LoopbackServer>(
            LoopbackServer::Replying({HttpAnswer(ServerDataBody(m_server.GetPort()))}));
        AddServer(&m_server);
        ASSERT_TRUE(SetServerDataAddress("http://127.0.0.1:" + std::to_string(m_serverData->Port()) + "/"));
        if (m_server.GetTransport() == LoopbackGameServer::Transport::kTcp) {
            m_app->AddCommandLineParm("protocol=tcp");
            ParseCommandLine(*m_app);
        }
        // A player who has answered the age question before goes from "Play Online" to the online menu.
        m_app->GetShared()->GetVar("GDPR")->SetInt32(1);
        StartClient();
        // Dialog buttons take one press per system tick, process-wide: each transport's tour starts a
        // frame apart, so the second tour in a process presses at other ticks and is not taken for a
        // double press, while every later step, the world's drifting sky among them, takes as many
        // frames in both.
        RunFor(kFrameMs * static_cast<uint32_t>(GetParam()));
        Press("MainMenu", "Online");
        ASSERT_TRUE(Play([&] { return GetEntityRoot()->GetEntityByName("OnlineMenu") != nullptr; }, "the online menu"));
        Press("OnlineMenu", "Start");
    }

    void Press(const std::string& menuName, const std::string& buttonName)
    {
        Entity* menu = GetEntityRoot()->GetEntityByName(menuName);
        ASSERT_NE(menu, nullptr) << menuName;
        Entity* button = menu->GetEntityByName(buttonName);
        ASSERT_NE(button, nullptr) << buttonName;
        RunFor(900);
        VariantList press;
        press.Get(1).SetEntity(button);
        button->GetFunction("OnButtonSelected")->Call(&press);
    }

    // Draws the client's frame, once what moves in and out has had time to settle, and compares it
    // with the reviewed picture. The client draws every frame of the settling, as in its window
    // (fades go by drawn frames), at a frame rate that keeps the drawing quick. The demo's clock stands
    // still meanwhile: its scripted players stop where they are, and the client, which sees their moves
    // a frame or two late (how late depends on the transport and the machine), catches up with them.
    void ExpectFrame(const std::string& name)
    {
        for (uint32_t passed = 0; passed < kSettleMs; passed += kSettleFrameMs) {
            Frame(kSettleFrameMs);
            AnswerClient();
            m_app->Draw();
            m_renderer.FinishFrame();
        }
        m_app->Draw();
        testsupport::ExpectMatchesReference(m_renderer.FinishFrame(), "tests/source/session/reference/" + name + ".png",
                                            kFrameChannelTolerance, kFrameDifferingShare);
    }

    // The first line of the client's log that names a game-data file it could not load; "" for none.
    std::string MissingGameDataLine()
    {
        const char* missing[] = {"Couldn't load surface", "Unable to load", "Can't load tilesheet",
                                 "Unable to cache sound"};
        std::istringstream log(m_system.DebugOutput().Text());
        for (std::string line; std::getline(log, line);) {
            if (std::any_of(std::begin(missing), std::end(missing),
                            [&](const char* text) { return line.find(text) != std::string::npos; }))
                return line;
        }
        return "";
    }

    // The generated folder's sheets, decoded once in the program for every tour's client.
    testsupport::SharedGameSheets m_sheets;
    testsupport::TestRenderer m_renderer;
};

TEST_P(SessionTourTest, AsksForTheServerLogsOnEntersTheDemoWorldAndPlays)
{
    ConnectFromTheMainMenu();
    ASSERT_TRUE(PlayWhileServerDataAnswers([&] { return Received("requestedName|Bob"); }, "the logon"));
    ASSERT_EQ(m_serverData->Requests().size(), 1u);
    const std::string request = m_serverData->Requests()[0];
    EXPECT_EQ(request.rfind("POST /bramblia/server_data.php HTTP/1.0\r\n", 0), 0u) << request;
    // The engine's form encoding writes every byte but letters and digits as "%XX": 3.75 is "3%2E75".
    EXPECT_NE(request.find("\r\n\r\nversion=3%2E75&platform=0&protocol=147"), std::string::npos) << request;

    // Nothing is cached yet: the database is asked for, cached, and the game entered.
    ASSERT_TRUE(Play([&] { return InWorld("START"); }, "InWorld(\"START\")"));
    EXPECT_TRUE(Received("action|refresh_item_data\n"));
    EXPECT_TRUE(Received("action|enter_game\n"));
    EXPECT_EQ(GetItemInfoManager()->GetItemCount(), m_demo.GetItems().GetCount());
    EXPECT_EQ(HashFile(m_app->GetCacheFilePath("items.dat")), m_demo.GetItems().Hash());
    EXPECT_EQ(GameLogic()->GetLocalPlayer()->m_netID, DemoGameSession::kLocalNetID);
    EXPECT_EQ(GameLogic()->GetNetObjectManager()->GetObjectCount(), 3u);
    EXPECT_EQ(GameLogic()->GetPlayerItems()->GetItemCount(DemoItems::kDirt), 50);

    // The scripted players walk.
    NetAvatar* walker = GameLogic()->GetNetObjectManager()->GetObjectByNetID(DemoGameSession::kFirstScriptedNetID);
    ASSERT_NE(walker, nullptr);
    const float start = walker->m_pos.x;
    ASSERT_TRUE(Play([&] { return walker->m_pos.x != start; }, "walker->m_pos.x != start"));
    ExpectFrame("tour-world");

    // The welcome dialog, answered once its buttons take presses.
    Press("GenericDialog", "_button_play");
    ASSERT_TRUE(Play([&] { return ConsoleShows("Have fun, `wBob``!"); }, "ConsoleShows(\"Have fun, `wBob``!\")"));
    EXPECT_TRUE(Received("action|dialog_return\ndialog_name|welcome\n"));

    SendClientText(NET_MESSAGE_TEXT, "action|input\n|text|Hello all");
    ASSERT_TRUE(Play([&] { return ConsoleHasLine(testsupport::WorldChatLine("<`wBob``> Hello all")); },
                     "the world's chat line \"<`wBob``> Hello all\""));

    // The dirt's hits break it, and it goes to the inventory; a placement puts it back from there.
    constexpr int32_t kColumn = 8;
    const int32_t ground = testsupport::DemoGroundRow("START", kColumn);
    Tile* dirt = TileAt(kColumn, ground);
    ASSERT_EQ(dirt->m_foreground, DemoItems::kDirt);
    const int breakHits = GetItemInfoManager()->GetItem(DemoItems::kDirt)->breakHits;
    ASSERT_GT(breakHits, 1);
    for (int hit = 1; hit < breakHits; ++hit) {
        GameLogic()->SendTileChangeRequest(dirt, DemoItems::kFist, false, 0.0f);
        ASSERT_TRUE(Play([&] { return dirt->m_hits == hit; }, "the dirt hit " + std::to_string(hit) + " times"));
        EXPECT_EQ(dirt->m_foreground, DemoItems::kDirt);
    }
    GameLogic()->SendTileChangeRequest(dirt, DemoItems::kFist, false, 0.0f);
    ASSERT_TRUE(Play([&] { return dirt->m_foreground == 0; }, "the dirt punched away"));
    ASSERT_TRUE(Play([&] { return GameLogic()->GetPlayerItems()->GetItemCount(DemoItems::kDirt) == 51; },
                     "the broken dirt in the inventory"));
    ExpectFrame("tour-tile-punched");
    GameLogic()->SendTileChangeRequest(dirt, DemoItems::kDirt, false, 0.0f);
    ASSERT_TRUE(Play([&] { return dirt->m_foreground == DemoItems::kDirt; }, "the dirt put back"));
    EXPECT_EQ(GameLogic()->GetPlayerItems()->GetItemCount(DemoItems::kDirt), 50);

    SendClientText(NET_MESSAGE_GAME_TEXT, "action|join_request\nname|OTHER\n");
    ASSERT_TRUE(Play([&] { return InWorld("OTHER"); }, "InWorld(\"OTHER\")"));
    ExpectFrame("tour-other-world");

    SendClientText(NET_MESSAGE_GAME_TEXT, "action|quit");
    ASSERT_TRUE(Play([&] { return Received("action|quit"); }, "Received(\"action|quit\")"));
    Connection()->Disconnect();
    ASSERT_TRUE(Play([&] { return !m_server.HasClient(); }, "!m_server.HasClient()"));
    EXPECT_EQ(MissingGameDataLine(), "");
}

TEST_F(LogonFlowTest, TheOnlineMenusConnectButtonTakesThePlayerIntoTheWorld)
{
    m_serverData = std::make_unique<LoopbackServer>(
        LoopbackServer::Replying({HttpAnswer(ServerDataBody(m_server.GetPort()))}));
    AddServer(&m_server);
    ASSERT_TRUE(SetServerDataAddress("http://127.0.0.1:" + std::to_string(m_serverData->Port()) + "/"));
    StartClient();
    Entity* menu = CreateOnlineMenu(GetEntityRoot()->GetEntityByName("GUI"));
    ASSERT_NE(menu, nullptr);
    OnlineMenuOnConnect(menu);
    ASSERT_TRUE(PlayWhileServerDataAnswers([&] { return InWorld("START"); }, "the world START"));
    EXPECT_NE(GetEntityRoot()->GetEntityByName("GenericDialog"), nullptr);
}

TEST_F(LogonFlowTest, ACachedItemDatabaseIsNotAskedForAgain)
{
    Connect(ServerDataBody(m_server.GetPort()));
    // The cache folder exists once the client has started.
    m_demo.GetItems().WriteFile(m_app->GetCacheFilePath("items.dat"));
    ASSERT_TRUE(PlayWhileServerDataAnswers([&] { return InWorld("START"); }, "the world START"));
    EXPECT_FALSE(Received("action|refresh_item_data\n"));
}

TEST_F(LogonFlowTest, AMaintenanceTextOrAnUnusableServerConnectsNowhere)
{
    struct Case {
        std::string body;
        std::string console;
    };
    const Case cases[] = {
        {"server|127.0.0.1\nport|17091\nmaint|Back at noon\n", "Back at noon"},
        {"server|127.0.0.1\n", "`4The server-data reply names no usable game server.``"},
        {"server|bad host\nport|17091\n", "`4The server-data reply names no usable game server.``"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        m_serverData = std::make_unique<LoopbackServer>(LoopbackServer::Replying({HttpAnswer(c.body)}));
        ASSERT_TRUE(SetServerDataAddress("http://127.0.0.1:" + std::to_string(m_serverData->Port()) + "/"));
        if (!m_app->IsFirstUpdateDone())
            StartClient();
        ASSERT_TRUE(BeginConnection());
        ASSERT_TRUE(PlayWhileServerDataAnswers([&] { return ConsoleShows(c.console); }, c.console));
        EXPECT_EQ(Connection()->GetState(), ENetClient::kIdle);
    }
    EXPECT_EQ(m_server.GetConnectCount(), 0u);
}

TEST_F(LogonFlowTest, TheBetaModesChooseTheirServerEntryUnlessSilent)
{
    // Each entry is under maintenance with its own text, so the console names the entry taken.
    const std::string body = "server|127.0.0.1\nport|17091\nmaint|plain entry\nbeta_server|127.0.0.1\nbeta_port|17092\n"
                             "beta_maint|beta entry\nbeta2_server|127.0.0.1\nbeta2_port|17093\nbeta2_maint|beta2 entry\n";
    struct Case {
        bool beta;
        bool beta2;
        bool silent;
        const char* console;
    };
    const Case cases[] = {
        {false, false, false, "plain entry"}, {true, false, false, "beta entry"}, {false, true, false, "beta2 entry"},
        {true, true, false, "beta entry"},    {true, false, true, "plain entry"}, {false, true, true, "plain entry"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.console);
        m_app->SetBetaMode(c.beta);
        m_app->SetBeta2Mode(c.beta2);
        m_app->SetSilentBeta(c.silent);
        m_serverData = std::make_unique<LoopbackServer>(LoopbackServer::Replying({HttpAnswer(body)}));
        ASSERT_TRUE(SetServerDataAddress("http://127.0.0.1:" + std::to_string(m_serverData->Port()) + "/"));
        if (!m_app->IsFirstUpdateDone())
            StartClient();
        ASSERT_TRUE(BeginConnection());
        ASSERT_TRUE(PlayWhileServerDataAnswers([&] { return ConsoleShows(c.console); }, c.console));
        // The header the beta servers expect is on in either beta mode, silent or not.
        EXPECT_EQ(GetDatagramExtraHeader(), c.beta || c.beta2);
    }
    EXPECT_EQ(m_server.GetConnectCount(), 0u);
    m_app->SetBetaMode(false);
    m_app->SetBeta2Mode(false);
    m_app->SetSilentBeta(false);
}

// The server-data answer served over TLS with `certificate`, asked for by its host name.
class HttpsLogonFlowTest : public LogonFlowTest {
protected:
    void ConnectOverHttps(const cstest::TestCertificate& certificate)
    {
        m_httpsServerData = std::make_unique<cstest::LoopbackHttpServer>(certificate);
        m_httpsServerData->route("/bramblia/server_data.php",
                                 {cstest::ScriptedResponse::withBody(200, ServerDataBody(m_server.GetPort()))});
        AddServer(&m_server);
        ASSERT_TRUE(SetServerDataAddress(m_httpsServerData->url("/", "localhost")));
        StartClient();
        ASSERT_TRUE(BeginConnection());
    }

    testsupport::TestAuthorityTrust m_trust;
    const cstest::TestPki& m_pki = cstest::TestPki::get();
    std::unique_ptr<cstest::LoopbackHttpServer> m_httpsServerData;
};

TEST_F(HttpsLogonFlowTest, AnHttpsServerDataAnswerLeadsToTheGameServer)
{
    ConnectOverHttps(m_pki.services);
    ASSERT_TRUE(PlayWhileServerDataAnswers([&] { return Received("requestedName|Bob"); }, "the logon"));
    const std::vector<cstest::ReceivedRequest> requests = m_httpsServerData->requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].target, "/bramblia/server_data.php");
    EXPECT_EQ(requests[0].serverName, "localhost");
    EXPECT_EQ(requests[0].body, "version=3%2E75&platform=0&protocol=147");
    EXPECT_TRUE(ConsoleShows("Located `wserver``, connecting...``"));
    EXPECT_EQ(GetFailedConnectAttempts(), 0);
}

TEST_F(HttpsLogonFlowTest, AnUntrustedCertificateIsRefusedBeforeAnythingIsAsked)
{
    ConnectOverHttps(m_pki.rogue);
    ASSERT_TRUE(PlayWhileServerDataAnswers([&] { return GetFailedConnectAttempts() == 1; }, "the failed attempt"));
    EXPECT_TRUE(ConsoleShows("`4Unable to connect to the network.``"));
    EXPECT_TRUE(Logged("TLS handshake with localhost failed: the server's certificate was refused"));
    EXPECT_TRUE(m_httpsServerData->requests().empty());
    EXPECT_EQ(m_server.GetConnectCount(), 0u);
}

TEST_F(LogonFlowTest, AnUnreachableServerDataAnswerGivesUpAfterBoundedAttempts)
{
    // A port nothing listens on: the server's socket is closed as soon as it has been given one.
    uint16_t closedPort = 0;
    {
        LoopbackServer closed(LoopbackServer::Replying({""}));
        closedPort = closed.Port();
    }
    StartClient();
    ASSERT_TRUE(SetServerDataAddress("http://127.0.0.1:" + std::to_string(closedPort) + "/"));
    ASSERT_TRUE(BeginConnection());
    const std::string givingUp =
        "`4Giving up after " + std::to_string(kMaxConnectAttempts) + " attempts.  Press Cancel and try again later.``";
    ASSERT_TRUE(Play([&] { return ConsoleShows(givingUp); }, "ConsoleShows(givingUp)"));
    EXPECT_EQ(GetFailedConnectAttempts(), kMaxConnectAttempts);
    RunFor(5000);
    EXPECT_EQ(GetFailedConnectAttempts(), kMaxConnectAttempts);
}

INSTANTIATE_TEST_SUITE_P(Transports, SessionTourTest,
                         ::testing::Values(LoopbackGameServer::Transport::kENet, LoopbackGameServer::Transport::kTcp),
                         [](const ::testing::TestParamInfo<LoopbackGameServer::Transport>& info) {
                             return info.param == LoopbackGameServer::Transport::kENet ? "ENet" : "Tcp";
                         });

}  // namespace
