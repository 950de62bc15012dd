// Seeded random walks of the session's inputs straight into its place: whatever came before, an input
// the place takes leaves it where that input always leads (a Cancel on the menus, a queued reconnect
// due, a logon accept updating the items, ...), and the inputs that are never refused are taken in every
// state. The walks' own check: a place that goes wrong only after one particular five-input flow is
// found by them and shrunk to exactly those five inputs.
#include "source/session/SessionPlace.h"
#include "tests/support/ModelWalks.h"

#include <gtest/gtest.h>

#include <array>
#include <iostream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using S = SessionState;
using I = SessionInput;

constexpr std::array<I, kSessionInputCount> kEveryInput = {
    I::kConnect,       I::kReconnect,       I::kServerFound,   I::kFlowRetried,  I::kFlowStopped,
    I::kReconnectQueued, I::kLogonAccepted, I::kLogonRefused,  I::kGameEntered,  I::kShown,
    I::kItemDatabase,  I::kWorldEndedForItems, I::kMoved,      I::kLeft,         I::kSentToOnlineMenu};

// Where an input leads whenever it is taken, whatever the state before; none for the inputs whose
// outcome depends on where they came (a world shown while the items are checked keeps checking them,
// an item database is read where the session stands).
std::optional<S> WhereItLeads(I input)
{
    switch (input) {
    case I::kConnect:
    case I::kReconnect:
    case I::kFlowRetried:
        return S::kFindingServer;
    case I::kServerFound:
        return S::kConnecting;
    case I::kFlowStopped:
    case I::kLogonRefused:
        return S::kStopped;
    case I::kReconnectQueued:
        return S::kReconnectDue;
    case I::kLogonAccepted:
    case I::kWorldEndedForItems:
        return S::kUpdatingItems;
    case I::kGameEntered:
        return S::kEntering;
    case I::kMoved:
        return S::kMoving;
    case I::kLeft:
    case I::kSentToOnlineMenu:
        return S::kOffline;
    case I::kShown:
    case I::kItemDatabase:
        return std::nullopt;
    }
    return std::nullopt;
}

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

private:
    static constexpr std::array<I, 5> kConnectFlow = {I::kConnect, I::kServerFound, I::kLogonAccepted,
                                                      I::kGameEntered, I::kShown};
    SessionPlace m_place;
    bool m_planted;
    size_t m_flowSeen = 0;
};

// The walk's model is what the test knows of the place without reading its table: nothing beyond what
// each input promises, so the model is empty and every check is the input's own promise.
struct NoModel {};

class TakeInput : public rc::state::Command<NoModel, PlaceUnderWalk> {
public:
    // The inputs of a connect flow come more often than the others, as they do in play: most walks then
    // go some way into a session before something ends it.
    I input = *rc::gen::weightedOneOf<I>({{3, rc::gen::element(I::kConnect, I::kServerFound, I::kLogonAccepted,
                                                                I::kGameEntered, I::kShown)},
                                          {1, rc::gen::elementOf(kEveryInput)}});

    void apply(NoModel&) const override {}
    void run(const NoModel&, PlaceUnderWalk& place) const override
    {
        testsupport::NoteWalkStep(SessionInputName(input));
        const S before = place.GetState();
        const bool neverRefused = input == I::kConnect || input == I::kReconnectQueued || input == I::kLeft;
        RC_ASSERT(place.Takes(input) || !neverRefused);
        const bool taken = place.Take(input);
        const S after = place.GetState();
        if (!taken) {
            RC_ASSERT(after == before);
            return;
        }
        if (const std::optional<S> leads = WhereItLeads(input))
            RC_ASSERT(after == *leads);
        else if (input == I::kItemDatabase)
            RC_ASSERT(after == before);
        else
            RC_ASSERT(after == S::kPlaying || after == S::kUpdatingItems);
        // Only a logged-on session shows what a server sends, and a logged-on one never is between
        // servers.
        if (input == I::kShown || input == I::kItemDatabase)
            RC_ASSERT(place.IsLoggedOn() || after == S::kOffline);
    }
    void show(std::ostream& os) const override { os << SessionInputName(input); }
};

void WalkThePlace(bool planted)
{
    PlaceUnderWalk place(planted);
    rc::state::check(NoModel{}, place, rc::state::gen::execOneOfWithArgs<TakeInput>());
}

TEST(SessionPlaceWalkTest, EveryTakenInputLeadsWhereItPromises)
{
    std::vector<std::string> kinds;
    for (const I input : kEveryInput)
        kinds.emplace_back(SessionInputName(input));
    testsupport::CheckWalks({.walks = 3000, .maxSteps = 16, .kinds = kinds}, [] { WalkThePlace(false); });
}

// A fault that no walk shorter than the whole connect flow reaches: the walks find it and shrink it to
// the flow's five inputs, in order, with nothing between them.
TEST(SessionPlaceWalkTest, AFaultOnlyFiveInputsReachIsFoundAndShrunkToThem)
{
    const std::optional<testsupport::FailedWalk> failed =
        testsupport::FindFailingWalk({.walks = 20000, .maxSteps = 16, .kinds = {}}, [] { WalkThePlace(true); });
    ASSERT_TRUE(failed.has_value()) << "no walk reached the planted fault";
    const std::vector<std::string> flow = {"connect", "server found", "logon accepted", "game entered", "shown"};
    EXPECT_EQ(failed->steps, flow) << failed->description;
    std::cout << "found after " << failed->walksPassedBefore << " walks\n";
}

}  // namespace
