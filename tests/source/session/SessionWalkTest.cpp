// Seeded random walks of three to eight inputs through a whole client over frames, on ENet and on TCP:
// each walk starts a client logged on to the first of two loopback servers of its own and standing in
// its world, then gives inputs one at a time (a reconnect, a move to the second server with a logon
// mode of 0 or 2, a move to a server that is not there, a world, a world with a logon accept behind it,
// a logon accept, a refused logon, item databases of the same and of another record count and one the
// reader refuses, a drop with a last line before it, the player's Cancel and Connect, a line asked for
// later), each followed by frames until the client settles (SessionInputTest.h); the servers accept
// no login by themselves, so the walks stand logging on, between servers and stopped as long as their
// inputs keep them there. After every input the client must be where the test's own model says: the
// screen, the world by its name, the server holding the connection and whether it let the player in,
// the item database in use, the server lines taken and the console line the step owes the player.
// After the last input and the flow's own time-outs, the liveness the player is owed: in a world with
// a logged-on connection, under a flow's screen whose Cancel leads to the online menu, or on the
// online menu; never in a world without its connection. A failing walk is shrunk and printed with the
// run's seed (ModelWalks.h).
#include "engine/core/Entity.h"
#include "source/items/ItemInfoManager.h"
#include "source/items/ItemsAccess.h"
#include "source/session/ENetClient.h"
#include "source/session/GameLogicComponent.h"
#include "source/session/SessionPlace.h"
#include "source/world/World.h"
#include "tests/support/ModelWalks.h"
#include "tests/support/game/SessionInputTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using testsupport::LoopbackGameServer;
using testsupport::SessionInputTest;
using testsupport::SessionStep;
using Transport = LoopbackGameServer::Transport;

// What the player should find, as the test knows it from the inputs alone.
struct WalkModel {
    enum class Where : uint8_t {
        // On the online menu.
        kOffline,
        // Under the flow's screen, logging on at `server` (the session's, 0) without its accept yet.
        kLoggingOn,
        // Under a stopped flow's screen, without a connection.
        kStopped,
        // In `world`, logged on at `server`.
        kInWorld,
        // Moved to `server`, not let in yet: `world` (the one the last server sent) stays, or, for a
        // move from under a flow's screen, that screen.
        kMoving,
    };
    Transport transport = Transport::kTcp;
    Where where = Where::kInWorld;
    size_t server = 0;
    std::string world = "FIRST1";
    int worldsSent = 1;
    int32_t moveLogonMode = 0;
    uint16_t rarity = SessionInputTest::kAnnouncedRarity;
    bool largeItems = false;
    size_t serverLines = 0;
    // What the console must show during the last input's frames; empty for nothing in particular.
    std::string owedLine;

    bool Held() const { return where == Where::kLoggingOn || where == Where::kInWorld || where == Where::kMoving; }
    bool ShowsFlowScreen() const
    {
        return where == Where::kLoggingOn || where == Where::kStopped || (where == Where::kMoving && world.empty());
    }
    // The name of the next world the servers send, as the fixture names it.
    std::string NextWorld(size_t from)
    {
        return std::string(from == 0 ? "FIRST" : "SECOND") + std::to_string(++worldsSent);
    }
    // Back to the session's server, logging on under the flow's screen.
    void BackToTheSessionsServer()
    {
        where = Where::kLoggingOn;
        server = 0;
        world.clear();
    }
    // The server that holds the connection lets the player in and sends its world. Its accept names
    // the database the client keeps from its first logon: one read from the cache where no world is
    // drawn from the records in use, while a world keeps what it was drawn with (a move of logon mode
    // 2 compares nothing).
    void Accepted()
    {
        if ((where != Where::kMoving || moveLogonMode < 2) && world.empty()) {
            rarity = SessionInputTest::kAnnouncedRarity;
            largeItems = false;
        }
        where = Where::kInWorld;
        world = NextWorld(server);
    }
    // What the flow's own time-outs do to where the client stands.
    void ThroughTimeOuts()
    {
        // A move its server never lets in goes back.
        if (where == Where::kMoving)
            BackToTheSessionsServer();
    }
};

const char* kWhereNames[] = {"on the online menu", "logging on", "stopped", "in a world", "moving"};

class WalkClient : public SessionInputTest {
public:
    explicit WalkClient(Transport transport) : SessionInputTest(transport, false) {}
    void TestBody() override {}

    void FramesBetweenSteps() { RC_ASSERT(Settle()); }

    void Check(const WalkModel& model)
    {
        const std::string seen = Seen();
        RC_LOG() << "expected " << kWhereNames[static_cast<size_t>(model.where)] << " at server " << model.server
                 << ", world \"" << model.world << "\"; found " << seen << "\n";
        RC_ASSERT(Violations().empty());
        const World* world = GameLogic()->GetWorld();
        RC_ASSERT((world ? world->GetName() : std::string()) == model.world);
        Entity* screen = GetEntityRoot()->GetEntityByName("InitConnection");
        RC_ASSERT((screen && screen->GetEntityByName("Cancel")) == model.ShowsFlowScreen());
        RC_ASSERT(Shows("OnlineMenu") == (model.where == WalkModel::Where::kOffline));
        // The HUD stands over a world, never over none.
        RC_ASSERT(Shows("GameMenu") == (world != nullptr));
        RC_ASSERT(Place().IsLoggedOn() == (model.where == WalkModel::Where::kInWorld));
        RC_ASSERT(Holder() == (model.Held() ? static_cast<int>(model.server) : -1));
        switch (model.where) {
        case WalkModel::Where::kOffline:
            RC_ASSERT(Place().GetState() == SessionState::kOffline);
            RC_ASSERT(!Shows("ConsoleLogParent"));
            break;
        case WalkModel::Where::kLoggingOn: RC_ASSERT(Place().GetState() == SessionState::kConnecting); break;
        case WalkModel::Where::kStopped: RC_ASSERT(Place().GetState() == SessionState::kStopped); break;
        case WalkModel::Where::kInWorld:
            RC_ASSERT(Place().GetState() == SessionState::kPlaying);
            RC_ASSERT(Connection()->IsConnected() && Connection()->IsLoggedOn());
            break;
        case WalkModel::Where::kMoving: RC_ASSERT(Place().GetState() == SessionState::kMoving); break;
        }
        const ItemInfo* marked = GetItemInfoManager()->GetItem(kMarkedItem);
        RC_ASSERT(marked && marked->rarity == model.rarity);
        RC_ASSERT(static_cast<size_t>(GetItemInfoManager()->GetItemCount()) == ItemCount(model.largeItems));
        RC_ASSERT(ServerLinesTaken() == model.serverLines);
        const std::vector<std::string> shown = TakeLinesShown();
        if (!model.owedLine.empty()) {
            RC_LOG() << "owed the line \"" << model.owedLine << "\"\n";
            RC_ASSERT(std::any_of(shown.begin(), shown.end(), [&](const std::string& line) {
                return line.find(model.owedLine) != std::string::npos;
            }));
        }
    }

    // The liveness the player is owed once the flow's own time-outs have run.
    void CheckLiveness()
    {
        const World* world = GameLogic()->GetWorld();
        Entity* screen = GetEntityRoot()->GetEntityByName("InitConnection");
        const bool playing = world && Place().IsLoggedOn() && Connection()->IsConnected() && Shows("GameMenu");
        const bool underAScreen = !world && screen && screen->GetEntityByName("Cancel");
        const bool onTheMenu = !world && Shows("OnlineMenu");
        RC_LOG() << "after the time-outs: " << Seen() << "\n";
        RC_ASSERT(playing || underAScreen || onTheMenu);
    }
};

const char* kMoveRefusedWhy[] = {"does not answer", "refused the connection"};

class WalkInput : public testsupport::ClientStep<WalkModel, WalkClient> {
public:
    SessionStep step = *rc::gen::weightedOneOf<SessionStep>(
        {{3, rc::gen::just(SessionStep::kLogonAccept)},
         {1, rc::gen::element(SessionStep::kReconnect, SessionStep::kMove, SessionStep::kMoveRefused,
                              SessionStep::kWorld, SessionStep::kWorldBeforeAccept, SessionStep::kLogonRefused,
                              SessionStep::kSameCountItems, SessionStep::kOtherCountItems, SessionStep::kRefusedItems,
                              SessionStep::kDrop, SessionStep::kCancel, SessionStep::kConnect,
                              SessionStep::kDelayedLine)}});
    int32_t moveLogonMode = *rc::gen::element(0, 2);

    void apply(WalkModel& model) const override
    {
        using Where = WalkModel::Where;
        model.owedLine.clear();
        const bool given = step == SessionStep::kCancel    ? model.ShowsFlowScreen()
                           : step == SessionStep::kConnect ? model.where == Where::kOffline
                                                           : model.Held();
        if (!given)
            return;
        const bool inWorld = model.where == Where::kInWorld;
        switch (step) {
        case SessionStep::kReconnect: model.BackToTheSessionsServer(); break;
        case SessionStep::kMove:
            model.where = Where::kMoving;
            model.server = 1;
            model.moveLogonMode = moveLogonMode;
            break;
        case SessionStep::kMoveRefused:
            model.BackToTheSessionsServer();
            model.owedLine = std::string("The server you were sent to ") +
                             kMoveRefusedWhy[model.transport == Transport::kTcp ? 1 : 0];
            break;
        case SessionStep::kWorld: {
            const std::string sent = model.NextWorld(model.server);
            if (inWorld)
                model.world = sent;
            break;
        }
        case SessionStep::kWorldBeforeAccept: {
            const std::string sent = model.NextWorld(model.server);
            if (inWorld)
                model.world = sent;
            model.Accepted();
            break;
        }
        case SessionStep::kLogonAccept: model.Accepted(); break;
        case SessionStep::kLogonRefused:
            if (model.where == Where::kLoggingOn) {
                model.where = Where::kStopped;
                model.owedLine = "The game server refused the logon.";
            } else {
                if (model.where == Where::kMoving)
                    model.owedLine = "The server you were sent to refused the logon.";
                model.BackToTheSessionsServer();
            }
            break;
        case SessionStep::kSameCountItems:
            if (inWorld)
                model.rarity = SessionInputTest::kSameCountRarity;
            break;
        case SessionStep::kOtherCountItems:
            if (inWorld) {
                model.rarity = SessionInputTest::kOtherCountRarity;
                model.largeItems = !model.largeItems;
                // The world ends before the records move; the game is entered again.
                model.world = model.NextWorld(model.server);
            }
            break;
        case SessionStep::kRefusedItems: break;
        case SessionStep::kDrop:
            ++model.serverLines;
            if (model.where == Where::kLoggingOn) {
                model.where = Where::kStopped;
                model.world.clear();
                model.owedLine = "ended the connection before the logon";
            } else {
                if (model.where == Where::kMoving)
                    model.owedLine = "The server you were sent to ended the connection";
                model.BackToTheSessionsServer();
            }
            break;
        case SessionStep::kCancel:
            model.where = Where::kOffline;
            model.world.clear();
            break;
        case SessionStep::kConnect: model.BackToTheSessionsServer(); break;
        case SessionStep::kDelayedLine: ++model.serverLines; break;
        }
    }

    std::string Kind() const override { return testsupport::SessionStepName(step); }
    void Act(WalkClient& client) const override { client.Give(step, moveLogonMode); }

    // Every step of the session's list.
    static std::vector<std::string> AllKinds()
    {
        std::vector<std::string> kinds;
        for (size_t step = 0; step < testsupport::kSessionStepCount; ++step)
            kinds.emplace_back(testsupport::SessionStepName(static_cast<SessionStep>(step)));
        return kinds;
    }

    void show(std::ostream& os) const override
    {
        os << testsupport::SessionStepName(step);
        if (step == SessionStep::kMove || step == SessionStep::kMoveRefused)
            os << " (logon mode " << moveLogonMode << ")";
    }
};

void WalkTheSession(Transport transport)
{
    WalkModel start;
    start.transport = transport;
    const auto steps = *rc::state::gen::commands(start, rc::state::gen::execOneOfWithArgs<WalkInput>());
    RC_PRE(steps.size() >= 3);
    WalkClient client(transport);
    RC_ASSERT(client.EnterTheFirstWorld());
    client.Check(start);
    rc::state::runAll(steps, start, client);
    WalkModel end = start;
    rc::state::applyAll(steps, end);
    // Only a move starts a time-out of the flow's own; a walk without one has settled for good.
    const bool moved = std::any_of(steps.begin(), steps.end(), [](const auto& input) {
        const auto& walkInput = static_cast<const WalkInput&>(*input);
        return walkInput.step == SessionStep::kMove || walkInput.step == SessionStep::kMoveRefused;
    });
    if (moved) {
        end.ThroughTimeOuts();
        end.owedLine.clear();
        RC_ASSERT(client.SettleThroughTimeOuts());
        client.Check(end);
    }
    client.CheckLiveness();
}

// A walk costs about 37 ms in the optimised build and 130 ms under the address sanitizer, most of it
// the client's start and end: a thousand walks a transport there, a fifth of them here, each transport a
// suite of its own so that the two run side by side.
constexpr int kOptimisedWalks = 1000;
constexpr int kSanitizedShareOfWalks = 5;
constexpr int kLongestWalk = 8;

TEST(SessionWalksOverTcpTest, EveryInputLeadsWhereTheModelSaysAndEveryWalkEndsWithAWayOut)
{
    testsupport::CheckWalks(
        {.walks = kOptimisedWalks,
         .maxSteps = kLongestWalk,
         .kinds = WalkInput::AllKinds(),
         .sanitizedShare = kSanitizedShareOfWalks},
        [] { WalkTheSession(Transport::kTcp); });
}

TEST(SessionWalksOverENetTest, EveryInputLeadsWhereTheModelSaysAndEveryWalkEndsWithAWayOut)
{
    testsupport::CheckWalks(
        {.walks = kOptimisedWalks,
         .maxSteps = kLongestWalk,
         .kinds = WalkInput::AllKinds(),
         .sanitizedShare = kSanitizedShareOfWalks},
        [] { WalkTheSession(Transport::kENet); });
}

}  // namespace
