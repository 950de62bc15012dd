// Seeded random walks of the session's inputs straight into its place, against the test's own rules of
// what each input is for: which states take it (the rest refuse it and move nothing), where it leads,
// and the server move it begins, keeps or ends (a move or redirect lasts until its world, the player's
// Cancel, the server's way back to the menu or a new flow; a redirect lasts through a lost connection
// and keeps the server it came from), and the player's actions it counts as owed an answer. The walks' own check: a place that goes wrong only after one
// particular five-input flow is found by them and shrunk to exactly those five inputs.
#include "source/session/SessionPlace.h"
#include "tests/support/ModelWalks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <iostream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using S = SessionState;
using I = SessionInput;
using Move = SessionMove;

constexpr std::array<I, kSessionInputCount> kEveryInput = {
    I::kConnect,       I::kReconnect,       I::kServerFound,   I::kFlowRetried,  I::kFlowStopped,
    I::kReconnectQueued, I::kLogonAccepted, I::kLogonRefused,  I::kGameEntered,  I::kShown,
    I::kItemDatabase,  I::kWorldEndedForItems, I::kMoved,      I::kLeft,         I::kSentToOnlineMenu,
    I::kRedirected};

// A server speaks through the session's connection: it connects, logs on, enters, plays or moves.
bool ServerSpeaks(S state)
{
    return state == S::kConnecting || state == S::kUpdatingItems || state == S::kEntering || state == S::kPlaying ||
           state == S::kMoving;
}

bool LoggedOn(S state) { return state == S::kUpdatingItems || state == S::kEntering || state == S::kPlaying; }

// Whether the place takes `input` in `state`, by what each input is for: the player's Connect and Cancel
// and a queued reconnect are always taken; a flow's steps only where that flow stands; what a server
// sends only while a server speaks through the connection (or with none, on the menus, where a
// world of the client's own may stand), and a world or item database only once it let the player in.
bool Takes(S state, I input)
{
    switch (input) {
    case I::kConnect:
    case I::kReconnectQueued:
    case I::kLeft: return true;
    // A storm of reconnects runs one flow.
    case I::kReconnect: return state != S::kFindingServer;
    case I::kServerFound:
    case I::kRedirected: return state == S::kFindingServer;
    case I::kFlowRetried: return state == S::kFindingServer || state == S::kUpdatingItems;
    case I::kFlowStopped:
        return state == S::kFindingServer || state == S::kConnecting || state == S::kStopped ||
               state == S::kUpdatingItems;
    case I::kLogonRefused: return state == S::kConnecting;
    case I::kGameEntered: return state == S::kUpdatingItems;
    case I::kLogonAccepted:
    case I::kSentToOnlineMenu: return ServerSpeaks(state) || state == S::kOffline;
    case I::kShown:
    case I::kItemDatabase: return LoggedOn(state) || state == S::kOffline;
    case I::kWorldEndedForItems: return LoggedOn(state);
    case I::kMoved: return ServerSpeaks(state);
    }
    return false;
}

// Where a taken input leads from `state`.
S Leads(S state, I input)
{
    switch (input) {
    case I::kConnect:
    case I::kReconnect:
    case I::kFlowRetried:
    case I::kRedirected: return S::kFindingServer;
    case I::kServerFound: return S::kConnecting;
    case I::kFlowStopped:
    case I::kLogonRefused: return S::kStopped;
    case I::kReconnectQueued: return S::kReconnectDue;
    case I::kLogonAccepted:
    case I::kWorldEndedForItems: return S::kUpdatingItems;
    case I::kGameEntered: return S::kEntering;
    case I::kMoved: return S::kMoving;
    case I::kLeft:
    case I::kSentToOnlineMenu: return S::kOffline;
    // A world shown while the items are brought up to date keeps them being brought up to date.
    case I::kShown: return state == S::kUpdatingItems ? state : S::kPlaying;
    // An item database is read where the session stands.
    case I::kItemDatabase: return state;
    }
    return state;
}

// The move under way after a taken `input`: a move or redirect begins with its input and ends at its
// world (or world select menu), where the player leaves, the server sends the session to the online
// menu or the flow begins anew. A server's move also ends where the session gives up its connection;
// a redirect lasts through that until its flow begins again, which goes back where it came from.
Move MoveAfter(Move move, I input)
{
    switch (input) {
    case I::kMoved: return Move::kSent;
    case I::kRedirected: return Move::kRedirected;
    case I::kConnect:
    case I::kShown:
    case I::kLeft:
    case I::kSentToOnlineMenu: return Move::kNone;
    case I::kReconnect:
    case I::kFlowRetried:
    case I::kFlowStopped:
    case I::kReconnectQueued:
    case I::kLogonRefused: return move == Move::kRedirected ? move : Move::kNone;
    case I::kServerFound:
    case I::kLogonAccepted:
    case I::kGameEntered:
    case I::kItemDatabase:
    case I::kWorldEndedForItems: return move;
    }
    return move;
}

// What the walk knows of the place: where the inputs so far led it, by the rules above.
struct PlaceModel {
    S state = S::kOffline;
    Move move = Move::kNone;
    // The walk's step at which the player's oldest action awaiting an answer went out, when one does.
    std::optional<uint32_t> actionSince;
    uint32_t steps = 0;
};

// The player acts before each input, a second apart (game time): an action is owed an answer only where
// the server hears it (it let the player in, and no server move waits for its world), and each step of
// the session (a move of the state or of the move, a new move or redirect) forgets what was owed.
constexpr uint32_t kActionSpacingMs = 1000;
uint32_t ActionTick(uint32_t step) { return (step + 1) * kActionSpacingMs; }

// The place under walk, and where a planted fault may go: `planted` makes it report a state it is not
// in once a whole connect flow has run, input by input (other inputs may come between them).
class PlaceUnderWalk {
public:
    explicit PlaceUnderWalk(bool planted) : m_planted(planted) {}

    bool Take(I input)
    {
        const bool taken = m_place.Take(input);
        if (taken && m_flowSeen < kConnectFlow.size() && input == kConnectFlow[m_flowSeen])
            ++m_flowSeen;
        return taken;
    }
    S GetState() const
    {
        return m_planted && m_flowSeen == kConnectFlow.size() ? S::kEntering : m_place.GetState();
    }
    bool Takes(I input) const { return m_place.Takes(input); }
    bool IsLoggedOn() const { return m_place.IsLoggedOn(); }
    SessionMove GetMove() const { return m_place.GetMove(); }
    bool IsMoveWaiting() const { return m_place.IsMoveWaiting(); }
    const SessionServer* GetRedirectOrigin() const { return m_place.GetRedirectOrigin(); }
    void NoteActionSent(uint32_t now) { m_place.NoteActionSent(now); }
    uint32_t ActionWaitMs(uint32_t now) const { return m_place.ActionWaitMs(now); }

private:
    static constexpr std::array<I, 5> kConnectFlow = {I::kConnect, I::kServerFound, I::kLogonAccepted,
                                                      I::kGameEntered, I::kShown};
    SessionPlace m_place;
    bool m_planted;
    size_t m_flowSeen = 0;
};

// The kind of a step that gives `input` where the place stands at `state`: the input, and whether the
// rules refuse it there (the place must then move nothing), which the walks give apart.
std::string KindOf(S state, I input)
{
    return std::string(SessionInputName(input)) + (Takes(state, input) ? "" : ", refused");
}

const std::vector<I>& EveryInputListed()
{
    static const std::vector<I> inputs(kEveryInput.begin(), kEveryInput.end());
    return inputs;
}

// Every input, taken and, where some state refuses it, refused.
std::vector<std::string> EveryKind()
{
    std::vector<std::string> kinds;
    for (const I input : kEveryInput) {
        for (size_t state = 0; state < kSessionStateCount; ++state) {
            const std::string kind = KindOf(static_cast<S>(state), input);
            if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end())
                kinds.push_back(kind);
        }
    }
    return kinds;
}

class TakeInput : public rc::state::Command<PlaceModel, PlaceUnderWalk> {
public:
    // The inputs of a connect flow come more often than the others, as they do in play: most walks then
    // go some way into a session before something ends it. Each input, taken and refused, is dealt to
    // every run where the walk stands where it is so.
    explicit TakeInput(const PlaceModel& model)
        : input(testsupport::DealtInput(
              rc::gen::weightedOneOf<I>({{3, rc::gen::element(I::kConnect, I::kServerFound, I::kLogonAccepted,
                                                               I::kGameEntered, I::kShown)},
                                         {1, rc::gen::elementOf(kEveryInput)}}),
              EveryInputListed(), [&model](I each) { return KindOf(model.state, each); }))
    {
    }

    I input;

    void apply(PlaceModel& model) const override
    {
        const bool hears = LoggedOn(model.state) && model.move != Move::kSent;
        if (hears && !model.actionSince)
            model.actionSince = model.steps;
        ++model.steps;
        if (!Takes(model.state, input))
            return;
        const Move move = MoveAfter(model.move, input);
        const S state = Leads(model.state, input);
        if (state != model.state || move != model.move || input == I::kMoved || input == I::kRedirected)
            model.actionSince.reset();
        model.move = move;
        model.state = state;
    }
    void run(const PlaceModel& model, PlaceUnderWalk& place) const override
    {
        testsupport::NoteWalkStep(KindOf(model.state, input));
        const bool taken = Takes(model.state, input);
        place.NoteActionSent(ActionTick(model.steps));
        RC_ASSERT(place.Takes(input) == taken);
        RC_ASSERT(place.Take(input) == taken);
        const PlaceModel after = nextState(model);
        RC_ASSERT(place.GetState() == after.state);
        RC_ASSERT(place.GetMove() == after.move);
        RC_ASSERT(place.IsLoggedOn() == LoggedOn(after.state));
        // A move waits on a connection only while the session has one to wait on.
        const bool waits = after.move != Move::kNone && after.state != S::kStopped && after.state != S::kReconnectDue;
        RC_ASSERT(place.IsMoveWaiting() == waits);
        RC_ASSERT((place.GetRedirectOrigin() != nullptr) == (after.move == Move::kRedirected));
        const uint32_t now = ActionTick(model.steps) + kActionSpacingMs / 2;
        RC_ASSERT(place.ActionWaitMs(now) == (after.actionSince ? now - ActionTick(*after.actionSince) : 0u));
    }
    void show(std::ostream& os) const override { os << SessionInputName(input); }
};

void WalkThePlace(bool planted)
{
    PlaceUnderWalk place(planted);
    rc::state::check(PlaceModel{}, place, rc::state::gen::execOneOfWithArgs<TakeInput>());
}

TEST(SessionPlaceWalkTest, EveryTakenInputLeadsWhereItPromises)
{
    testsupport::CheckWalks({.walks = 3000, .maxSteps = 16, .kinds = EveryKind()}, [] { WalkThePlace(false); });
}

// A fault that no walk shorter than the whole connect flow reaches: the walks find it and shrink it to
// the flow's five inputs, in order, with nothing between them.
TEST(SessionPlaceWalkTest, AFaultOnlyFiveInputsReachIsFoundAndShrunkToThem)
{
    const std::optional<testsupport::FailedWalk> failed =
        testsupport::FindFailingWalk({.walks = 20000, .maxSteps = 16, .kinds = EveryKind()},
                                     [] { WalkThePlace(true); });
    ASSERT_TRUE(failed.has_value()) << "no walk reached the planted fault";
    const std::vector<std::string> flow = {"connect", "server found", "logon accepted", "game entered", "shown"};
    EXPECT_EQ(failed->steps, flow) << failed->description;
    std::cout << "found after " << failed->walksPassedBefore << " walks\n";
}

}  // namespace
