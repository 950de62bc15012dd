// Every ordered pair of the inputs that move the session (a reconnect, a move to the second server, a
// world, a logon accept that renews the item data, item databases of the same and of another record
// count, one the load refuses, a dropped connection, the player's Cancel, a console line the server asks
// to be shown later), in one batch and across
// two frames: each on a fresh client logged on over TCP to the first of two loopback servers and
// standing in its world. The servers then answer as servers do (a logon accept for a login, the item
// database it asks for, a world for each enter-game action) until the client settles, and the player
// must find it connected where the inputs asked last, in the world that server sent last (or on the
// online menu after a Cancel), with the HUD that world needs and no connect flow running without its
// screen at any frame. The line asked for later comes once its delay has run, unless a reconnect or a
// Cancel ended the session that asked for it first.
//
// Who sends an input: the server that holds the client's connection at that moment, or none (the
// client left the first one for a flow that has not connected yet). What an input asks for: a
// reconnect the first server (the session's, named on the command line), a move the second, a drop a
// reconnect to the first, a Cancel (pressed only where the connect screen shows it) no server. In one
// batch, what the first server sends behind a reconnect or a move is of a connection the client has
// left, so it asks nothing. Over TCP a server's drop comes after what it sent before, as a batch's
// records come in order (ENet's loses what the client has not taken yet).
#include "engine/core/Entity.h"
#include "engine/core/VariantList.h"
#include "source/App.h"
#include "source/items/ItemInfoManager.h"
#include "source/items/ItemsAccess.h"
#include "source/session/ENetClient.h"
#include "source/session/GameLogicComponent.h"
#include "source/session/SessionPlace.h"
#include "source/session/ZezuUpdatePacket.h"
#include "source/world/World.h"
#include "tests/source/hud/PressButton.h"
#include "tests/support/game/DemoGameSession.h"
#include "tests/support/game/GameSessionTest.h"
#include "tests/support/game/ItemsDatBuilder.h"
#include "tests/support/game/WorldBlobBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using testsupport::LoopbackGameServer;

enum class Step : uint8_t {
    kReconnect,
    kMove,
    kWorld,
    kRenewingLogon,
    kSameCountItems,
    kOtherCountItems,
    kRefusedItems,
    kDrop,
    kCancel,
    kDelayedLine,
};
constexpr Step kSteps[] = {Step::kReconnect,      Step::kMove,           Step::kWorld,
                           Step::kRenewingLogon,  Step::kSameCountItems, Step::kOtherCountItems,
                           Step::kRefusedItems,   Step::kDrop,           Step::kCancel,
                           Step::kDelayedLine};
constexpr const char* kStepNames[] = {"Reconnect",       "Move",           "World",
                                      "RenewingLogon",   "SameCountItems", "OtherCountItems",
                                      "RefusedItems",    "Drop",           "Cancel",
                                      "DelayedLine"};

enum class Timing : uint8_t { kOneBatch, kTwoFrames };

struct StepPair {
    Step first;
    Step second;
    Timing timing;
};

std::string PairName(const ::testing::TestParamInfo<StepPair>& info)
{
    // The timing names the suite.
    const StepPair& pair = info.param;
    return std::string(kStepNames[static_cast<size_t>(pair.first)]) + "_" + kStepNames[static_cast<size_t>(pair.second)];
}

std::vector<StepPair> AllPairs(Timing timing)
{
    std::vector<StepPair> pairs;
    for (const Step first : kSteps) {
        for (const Step second : kSteps)
            pairs.push_back({first, second, timing});
    }
    return pairs;
}

constexpr int32_t kPairsLocalNetID = 1;
constexpr int32_t kPairsBlock = 2;
// Ids the renewed and the larger databases set apart.
constexpr int32_t kPairsMarkedItem = 8;
constexpr int32_t kPairsLastExtraItem = 60;
// Frames a sequence may take to settle: a drop's reconnect waits two seconds in 250 ms frames, every
// other wait is a few 16 ms frames.
constexpr int kSettleFrameLimit = 300;
constexpr uint32_t kReconnectWaitFrameMs = 250;
// Frames run after the client settled, in which nothing may move it again and the line asked for later
// comes.
constexpr int kSettledFrames = 20;
constexpr int32_t kLineDelayMs = 100;
constexpr const char* kDelayedLine = "Asked for later";

testsupport::ItemsDatBuilder PairsItems(uint16_t markedRarity, bool extra)
{
    testsupport::ItemsDatBuilder items;
    items.Place(0, 0).collisionType = 0;
    items.Place(kPairsBlock, 17);
    items.Place(kPairsMarkedItem, 17).rarity = markedRarity;
    if (extra)
        items.Place(kPairsLastExtraItem, 17);
    return items;
}

class SessionPairsTest : public testsupport::GameSessionTest, public ::testing::WithParamInterface<StepPair> {
public:
    // The two servers serve every sequence; each test forgets what earlier clients sent them.
    static void SetUpTestSuite()
    {
        LoopbackGameServer::Options overTcp;
        overTcp.transport = LoopbackGameServer::Transport::kTcp;
        s_servers[0] = std::make_unique<LoopbackGameServer>(overTcp);
        s_servers[1] = std::make_unique<LoopbackGameServer>(overTcp);
    }
    static void TearDownTestSuite()
    {
        s_servers[0].reset();
        s_servers[1].reset();
    }

protected:
    SessionPairsTest()
    {
        for (const std::unique_ptr<LoopbackGameServer>& server : s_servers) {
            server->Poll();
            server->TakeReceived();
            AddServer(server.get());
        }
        EXPECT_TRUE(PairsItems(1, false).LoadInto(*GetItemInfoManager()));
    }
    ~SessionPairsTest() override { testsupport::ClearItemDatabase(); }

    LoopbackGameServer& Server(size_t index) { return *s_servers[index]; }

    // Logs on to the first server and enters its world.
    void EnterTheFirstWorld()
    {
        StartClient(&Server(0));
        ASSERT_TRUE(Play([&] { return InTheWorldSentLast(0); }, 100)) << "the first world";
    }

    // The server that holds the client's connection, by index; -1 for none.
    int Holder()
    {
        const ENetClient* connection = Connection();
        const uint32_t state = connection->GetState();
        if (state != ENetClient::kConnecting && state != ENetClient::kConnected)
            return -1;
        for (size_t i = 0; i < s_servers.size(); ++i) {
            if (Server(i).GetPort() == connection->GetServerPort() && Server(i).HasClient())
                return static_cast<int>(i);
        }
        return -1;
    }

    void SendWorldFrom(size_t index)
    {
        const std::string name = std::string(index == 0 ? "FIRST" : "SECOND") + std::to_string(++m_worldsSent);
        testsupport::WorldBlobBuilder blob(12, 10);
        blob.Name(name);
        Server(index).SendWorld(blob.Build());
        testsupport::SendDemoSpawn(Server(index), kPairsLocalNetID, "Local", 64.0f, 64.0f, true);
        m_lastWorld[index] = name;
    }

    // The input now; false when nobody could give it (no server holds the connection, no Cancel shows).
    bool Give(Step step)
    {
        if (step == Step::kCancel) {
            Entity* screen = GetEntityRoot()->GetEntityByName("InitConnection");
            Entity* cancel = screen ? screen->GetEntityByName("Cancel") : nullptr;
            if (cancel)
                PressButton(cancel);
            return cancel != nullptr;
        }
        const int holder = Holder();
        if (holder < 0)
            return false;
        LoopbackGameServer& server = Server(static_cast<size_t>(holder));
        switch (step) {
        case Step::kReconnect: server.SendCall(VariantListFromOne(VariantFromString("OnReconnect"))); break;
        case Step::kMove: {
            VariantList move;
            move.Get(0).SetString("OnSendToServer");
            move.Get(1).SetInt32(Server(1).GetPort());
            move.Get(2).SetInt32(5);
            move.Get(3).SetInt32(7);
            move.Get(4).SetString("127.0.0.1|door");
            move.Get(5).SetInt32(2);
            server.SendCall(move);
            break;
        }
        case Step::kWorld: SendWorldFrom(static_cast<size_t>(holder)); break;
        case Step::kRenewingLogon: server.SendLogonAccept("proto=150", PairsItems(2, false).Hash(), "127.0.0.1"); break;
        case Step::kSameCountItems: server.SendItemDatabase(PairsItems(3, false)); break;
        case Step::kOtherCountItems: server.SendItemDatabase(PairsItems(4, true)); break;
        case Step::kRefusedItems: {
            std::vector<uint8_t> cut = PairsItems(5, true).Build();
            cut.resize(cut.size() - 3);
            server.SendPacket(MakeZezuPacket(ZEZU_ITEM_DATABASE), cut);
            break;
        }
        case Step::kDrop: server.DropClient(); break;
        case Step::kDelayedLine:
            server.SendCall(VariantListFromTwo(VariantFromString("OnConsoleMessage"), VariantFromString(kDelayedLine)), -1,
                            kLineDelayMs);
            break;
        case Step::kCancel: break;
        }
        return true;
    }

    // The servers answer what their client sent since the last frame.
    void Answer()
    {
        for (size_t i = 0; i < s_servers.size(); ++i) {
            LoopbackGameServer& server = Server(i);
            const std::vector<testsupport::ReceivedMessage>& received = server.GetReceived();
            for (; m_seen[i] < received.size(); ++m_seen[i]) {
                const testsupport::ReceivedMessage& message = received[m_seen[i]];
                if (message.client != server.GetSelectedClient())
                    continue;
                const std::string text = message.Text();
                if (text.starts_with("requestedName|"))
                    server.SendLogonAccept("proto=150");
                else if (text.starts_with("action|enter_game"))
                    SendWorldFrom(i);
                else if (text.starts_with("action|refresh_item_data"))
                    server.SendItemDatabase(PairsItems(2, false));
            }
        }
    }

    SessionPlace& Place() { return GameLogic()->GetSessionPlace(); }
    bool Shows(const char* name) { return GetEntityRoot()->GetEntityByName(name) != nullptr; }

    bool InTheWorldSentLast(size_t index)
    {
        const World* world = GameLogic()->GetWorld();
        return Place().GetState() == SessionState::kPlaying && world && world->GetName() == m_lastWorld[index] &&
               GameLogic()->GetLocalPlayer() && Connection()->GetServerPort() == Server(index).GetPort();
    }

    // Frames with the servers answering after each until `done` holds; a drop's wait for its reconnect
    // runs in longer frames. Every frame, a running connect flow shows its screen.
    bool Play(const std::function<bool()>& done, int frameLimit)
    {
        for (int frame = 0; frame < frameLimit; ++frame) {
            Frame(Place().GetState() == SessionState::kReconnectDue ? kReconnectWaitFrameMs : kFrameMs);
            Answer();
            const SessionState state = Place().GetState();
            const bool flowRuns = state == SessionState::kFindingServer || state == SessionState::kConnecting;
            if (flowRuns && !Shows("InitConnection")) {
                ADD_FAILURE() << "a connect flow runs without its screen, " << SessionStateName(state);
                return false;
            }
            if (done())
                return true;
        }
        return false;
    }

    bool Settled()
    {
        const SessionState state = Place().GetState();
        return state == SessionState::kPlaying || state == SessionState::kOffline || state == SessionState::kStopped;
    }

    // What the player finds, for the failure message.
    std::string Seen()
    {
        std::ostringstream out;
        const World* world = GameLogic()->GetWorld();
        out << SessionStateName(Place().GetState()) << ", world " << (world ? world->GetName() : "none")
            << " (sent last: " << m_lastWorld[0] << " / " << m_lastWorld[1] << "), server port "
            << Connection()->GetServerPort() << " state " << Connection()->GetState() << ", logged on "
            << Connection()->IsLoggedOn();
        for (const char* name : {"InitConnection", "OnlineMenu", "WorldSelectMenu", "GameMenu", "MENU"})
            out << ", " << name << ' ' << Shows(name);
        return out.str();
    }

    static inline std::array<std::unique_ptr<LoopbackGameServer>, 2> s_servers;
    std::array<size_t, 2> m_seen{};
    std::array<std::string, 2> m_lastWorld;
    int m_worldsSent = 0;
};

TEST_P(SessionPairsTest, EndsConnectedWhereAskedLastInTheWorldSentLast)
{
    const StepPair pair = GetParam();
    EnterTheFirstWorld();
    const std::vector<VariantList>& lines = WatchCalls("OnConsoleMessage");

    const bool firstGiven = Give(pair.first);
    if (pair.timing == Timing::kTwoFrames) {
        Frame();
        Answer();
    }
    bool secondGiven = Give(pair.second);
    // Behind a reconnect or a move in the same batch, the first server speaks for a connection the
    // client has left.
    const bool leftFirst = firstGiven && (pair.first == Step::kReconnect || pair.first == Step::kMove);
    if (pair.timing == Timing::kOneBatch && leftFirst && pair.second != Step::kCancel)
        secondGiven = false;

    // Where the inputs ask the client to be: the server by index, -1 for none (the online menu); and
    // whether the line asked for later is still to come.
    int asked = 0;
    bool lineDue = false;
    for (const auto& [step, given] : {std::pair{pair.first, firstGiven}, std::pair{pair.second, secondGiven}}) {
        if (!given)
            continue;
        if (step == Step::kReconnect || step == Step::kDrop)
            asked = 0;
        else if (step == Step::kMove)
            asked = 1;
        else if (step == Step::kCancel)
            asked = -1;
        if (step == Step::kDelayedLine)
            lineDue = true;
        else if (step == Step::kReconnect || step == Step::kCancel)
            lineDue = false;
    }

    ASSERT_TRUE(Play([&] { return Settled(); }, kSettleFrameLimit)) << "never settled: " << Seen();
    // Nothing moves it in the frames after.
    Play([] { return false; }, kSettledFrames);
    const bool lineCame = std::any_of(lines.begin(), lines.end(),
                                      [](const VariantList& call) { return call.Get(0).GetString() == kDelayedLine; });
    EXPECT_EQ(lineCame, lineDue) << "the line asked for later: " << Seen();
    if (asked < 0) {
        EXPECT_EQ(Place().GetState(), SessionState::kOffline) << Seen();
        EXPECT_TRUE(Shows("OnlineMenu")) << Seen();
        EXPECT_EQ(GameLogic()->GetWorld(), nullptr) << Seen();
        EXPECT_NE(Connection()->GetState(), ENetClient::kConnected) << Seen();
        for (const char* name : {"InitConnection", "GameMenu"})
            EXPECT_FALSE(Shows(name)) << name << ": " << Seen();
        return;
    }
    EXPECT_TRUE(InTheWorldSentLast(static_cast<size_t>(asked))) << "asked for the server " << asked << ": " << Seen();
    EXPECT_TRUE(Connection()->IsConnected() && Connection()->IsLoggedOn()) << Seen();
    EXPECT_TRUE(Shows("GameMenu") && Shows("MENU")) << "the world's HUD: " << Seen();
    for (const char* name : {"InitConnection", "OnlineMenu", "WorldSelectMenu"})
        EXPECT_FALSE(Shows(name)) << name << ": " << Seen();
}

INSTANTIATE_TEST_SUITE_P(OneBatch, SessionPairsTest, ::testing::ValuesIn(AllPairs(Timing::kOneBatch)), PairName);
INSTANTIATE_TEST_SUITE_P(TwoFrames, SessionPairsTest, ::testing::ValuesIn(AllPairs(Timing::kTwoFrames)), PairName);

}  // namespace
