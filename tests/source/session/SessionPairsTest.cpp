// Every ordered pair of the inputs that move the session (a reconnect, a move to the second server, a
// move to a server that is not there, a world, a logon accept that renews the item data, a refused
// logon, item databases of the same and of another record count, one the load refuses, a dropped
// connection with a last line before it, the player's Cancel, a console line the server asks to be
// shown later), in one batch and across two frames, over ENet and over TCP: each on a fresh client
// logged on to the first of two loopback servers of its own and standing in its world. The servers
// then answer as servers do (a busy server's world, item database and line before its logon accept
// for a login, the item database it asks for, a world for each enter-game action) until the client
// settles, and again through the flow's own time-outs. The player must then find it connected where
// the inputs asked last, in the world that server sent last, logged on, with the HUD that world needs;
// on the online menu without the connection's log after a Cancel; or under a stopped flow's screen,
// with its Cancel and a line saying why, when the server ended or refused a logon it had not
// accepted. At every frame a running flow shows its screen, no world sent before its logon accept is
// shown, no connection logs on twice and no server is sent the enter-game action before its accept or
// twice for one (SessionInputTest.h). The line asked for later comes once its delay has run, unless a
// reconnect or a Cancel ended the session that asked for it first; the last line before a drop comes.
//
// Who sends an input: the server that holds the client's connection at that moment, or none (the
// client left the first one for a flow that has not connected yet). What an input asks for: a
// reconnect, a drop, a refused move or a refused logon the first server (the session's, named on the
// command line), a move the second, a Cancel (pressed only where the connect screen shows it) the
// online menu. A drop or a refused logon of a connection the server had not let in yet stops the flow.
// In one batch, what the first server sends behind an input that leaves its connection (a reconnect, a
// move, a refused logon) is of a connection the client has left, so it asks nothing.
//
// The optimised build runs every pair; the sanitized build a third of each table, turning with the commit
// (tests/support/engine/SanitizedShare.h).
#include "engine/core/Entity.h"
#include "engine/core/VariantList.h"
#include "source/session/ENetClient.h"
#include "source/session/GameLogicComponent.h"
#include "source/session/SessionPlace.h"
#include "source/world/World.h"
#include "tests/support/engine/SanitizedShare.h"
#include "tests/support/game/SessionInputTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <vector>

namespace {

using testsupport::LoopbackGameServer;
using testsupport::SessionInputTest;
using testsupport::SessionStep;

constexpr SessionStep kPairSteps[] = {
    SessionStep::kReconnect,      SessionStep::kMove,           SessionStep::kMoveRefused,
    SessionStep::kWorld,          SessionStep::kLogonAccept,    SessionStep::kLogonRefused,
    SessionStep::kSameCountItems, SessionStep::kOtherCountItems, SessionStep::kRefusedItems,
    SessionStep::kDrop,           SessionStep::kCancel,         SessionStep::kDelayedLine};

enum class Timing : uint8_t { kOneBatch, kTwoFrames };

struct StepPair {
    SessionStep first;
    SessionStep second;
    Timing timing;
    LoopbackGameServer::Transport transport;
};

std::string PairStepName(SessionStep step)
{
    std::string name;
    bool upper = true;
    for (const char c : std::string(testsupport::SessionStepName(step))) {
        if (c == ' ') {
            upper = true;
            continue;
        }
        name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
        upper = false;
    }
    return name;
}

// The timing and the transport name the suite.
std::string RowName(const StepPair& pair) { return PairStepName(pair.first) + "_" + PairStepName(pair.second); }
std::string PairName(const ::testing::TestParamInfo<StepPair>& info) { return RowName(info.param); }

constexpr int kSanitizedShare = 3;

std::vector<StepPair> AllPairs(Timing timing, LoopbackGameServer::Transport transport)
{
    std::vector<StepPair> pairs;
    for (const SessionStep first : kPairSteps) {
        for (const SessionStep second : kPairSteps)
            pairs.push_back({first, second, timing, transport});
    }
    const std::string table = std::string(timing == Timing::kOneBatch ? "OneBatch" : "TwoFrames") +
                              (transport == LoopbackGameServer::Transport::kTcp ? "Tcp" : "ENet");
    return testsupport::SanitizedShareOf(table, pairs, kSanitizedShare, RowName);
}

// Where the inputs ask the client to be.
enum class Asked : int8_t { kFirstServer, kSecondServer, kOnlineMenu, kStoppedFlow };

// One given input and what the client was doing when it was sent.
struct GivenInput {
    SessionStep step;
    SessionState placeWhenSent;
    bool acceptedWhenSent;
};

class SessionPairsTest : public SessionInputTest, public ::testing::WithParamInterface<StepPair> {
protected:
    SessionPairsTest() : SessionInputTest(GetParam().transport, true) {}

    // The input now, with what the client was doing; none when nobody could give it.
    std::optional<GivenInput> GiveNoting(SessionStep step)
    {
        const SessionState place = Place().GetState();
        const bool accepted = HolderAccepted();
        if (!Give(step))
            return std::nullopt;
        return GivenInput{step, place, accepted};
    }

    bool InTheWorldSentLast(size_t index)
    {
        const World* world = GameLogic()->GetWorld();
        return Place().GetState() == SessionState::kPlaying && world && world->GetName() == LastWorldSentBy(index) &&
               GameLogic()->GetLocalPlayer() && Connection()->GetServerPort() == Server(index).GetPort();
    }
};

Asked AskedBy(const GivenInput& input, Asked before)
{
    // A connection its server had not let in stops the flow when the server ends or refuses it.
    const bool flowBeforeItsAccept = input.placeWhenSent == SessionState::kConnecting && !input.acceptedWhenSent;
    switch (input.step) {
    case SessionStep::kReconnect:
    case SessionStep::kMoveRefused: return Asked::kFirstServer;
    case SessionStep::kMove: return Asked::kSecondServer;
    case SessionStep::kDrop:
    case SessionStep::kLogonRefused: return flowBeforeItsAccept ? Asked::kStoppedFlow : Asked::kFirstServer;
    case SessionStep::kCancel: return Asked::kOnlineMenu;
    default: return before;
    }
}

bool LeavesTheConnection(SessionStep step)
{
    return step == SessionStep::kReconnect || step == SessionStep::kMove || step == SessionStep::kMoveRefused ||
           step == SessionStep::kLogonRefused;
}

TEST_P(SessionPairsTest, EndsConnectedWhereAskedLastInTheWorldSentLast)
{
    const StepPair pair = GetParam();
    ASSERT_TRUE(EnterTheFirstWorld());

    const std::optional<GivenInput> first = GiveNoting(pair.first);
    if (pair.timing == Timing::kTwoFrames)
        Play([] { return true; }, 1);
    std::optional<GivenInput> second = GiveNoting(pair.second);
    if (pair.timing == Timing::kOneBatch && first && LeavesTheConnection(first->step) && second &&
        second->step != SessionStep::kCancel)
        second.reset();

    Asked asked = Asked::kFirstServer;
    bool lineDue = false;
    bool farewellDue = false;
    for (const std::optional<GivenInput>& given : {first, second}) {
        if (!given)
            continue;
        asked = AskedBy(*given, asked);
        if (given->step == SessionStep::kDelayedLine)
            lineDue = true;
        else if (given->step == SessionStep::kReconnect || given->step == SessionStep::kCancel)
            lineDue = false;
        farewellDue = farewellDue || given->step == SessionStep::kDrop;
    }

    ASSERT_TRUE(Settle()) << "never settled: " << Seen();
    // Nothing moves it through the time-outs after.
    ASSERT_TRUE(SettleThroughTimeOuts()) << "never settled after the time-outs: " << Seen();
    EXPECT_TRUE(Violations().empty()) << Seen();
    EXPECT_EQ(TookServerLine(kDelayedLine), lineDue) << "the line asked for later: " << Seen();
    EXPECT_EQ(TookServerLine(kFarewellLine), farewellDue) << "the line before the drop: " << Seen();
    const std::vector<std::string> shown = TakeLinesShown();
    switch (asked) {
    case Asked::kOnlineMenu:
        EXPECT_EQ(Place().GetState(), SessionState::kOffline) << Seen();
        EXPECT_TRUE(Shows("OnlineMenu")) << Seen();
        EXPECT_EQ(GameLogic()->GetWorld(), nullptr) << Seen();
        EXPECT_NE(Connection()->GetState(), ENetClient::kConnected) << Seen();
        for (const char* name : {"InitConnection", "GameMenu", "ConsoleLogParent"})
            EXPECT_FALSE(Shows(name)) << name << ": " << Seen();
        return;
    case Asked::kStoppedFlow: {
        EXPECT_EQ(Place().GetState(), SessionState::kStopped) << Seen();
        Entity* screen = GetEntityRoot()->GetEntityByName("InitConnection");
        EXPECT_NE(screen ? screen->GetEntityByName("Cancel") : nullptr, nullptr) << Seen();
        EXPECT_EQ(GameLogic()->GetWorld(), nullptr) << Seen();
        EXPECT_FALSE(Shows("GameMenu")) << Seen();
        EXPECT_NE(Connection()->GetState(), ENetClient::kConnected) << Seen();
        const bool saidWhy = std::any_of(shown.begin(), shown.end(), [](const std::string& line) {
            return line.find("before the logon") != std::string::npos ||
                   line.find("refused the logon") != std::string::npos;
        });
        EXPECT_TRUE(saidWhy) << "the stopped flow says why: " << Seen();
        return;
    }
    case Asked::kFirstServer:
    case Asked::kSecondServer: {
        const size_t index = asked == Asked::kFirstServer ? 0 : 1;
        EXPECT_TRUE(InTheWorldSentLast(index)) << "asked for the server " << index << ": " << Seen();
        EXPECT_TRUE(Connection()->IsConnected() && Connection()->IsLoggedOn()) << Seen();
        EXPECT_TRUE(Shows("GameMenu") && Shows("MENU")) << "the world's HUD: " << Seen();
        for (const char* name : {"InitConnection", "OnlineMenu", "WorldSelectMenu"})
            EXPECT_FALSE(Shows(name)) << name << ": " << Seen();
        return;
    }
    }
}

INSTANTIATE_TEST_SUITE_P(OneBatchTcp, SessionPairsTest,
                         ::testing::ValuesIn(AllPairs(Timing::kOneBatch, LoopbackGameServer::Transport::kTcp)),
                         PairName);
INSTANTIATE_TEST_SUITE_P(TwoFramesTcp, SessionPairsTest,
                         ::testing::ValuesIn(AllPairs(Timing::kTwoFrames, LoopbackGameServer::Transport::kTcp)),
                         PairName);
INSTANTIATE_TEST_SUITE_P(OneBatchENet, SessionPairsTest,
                         ::testing::ValuesIn(AllPairs(Timing::kOneBatch, LoopbackGameServer::Transport::kENet)),
                         PairName);
INSTANTIATE_TEST_SUITE_P(TwoFramesENet, SessionPairsTest,
                         ::testing::ValuesIn(AllPairs(Timing::kTwoFrames, LoopbackGameServer::Transport::kENet)),
                         PairName);

}  // namespace
