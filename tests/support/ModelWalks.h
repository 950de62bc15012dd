// Seeded random walks of a state owner's inputs, checked step by step against a model the test writes
// itself, through RapidCheck: its `rc::state` commands apply an input to the model and run it on the
// real owner, and a failing walk is shrunk to its shortest failing form before it is reported.
//
// Every walk of a run draws from one seed: BRAMBLIA_WALK_SEED, which the test command derives from the
// commit, so a run can be repeated; a fixed seed where it is unset. The test command runs each test's
// own number of walks; BRAMBLIA_WALK_FACTOR multiplies it for a longer search. A failure names the seed,
// the walk and the shortest walk found, with every step the command's `show` prints.
//
// A walk test names the kinds of input its command set holds (from the owner's own list: its screens,
// its events, its fields), and each step notes the kind it gave (`NoteWalkStep`; a `ClientStep` notes its
// `Kind()` itself). After its walks the test prints the walks, the steps, the mean length and how often
// each kind was given, and fails when a kind of its list was never given, or a step named a kind the list
// does not hold: a generator whose preconditions hide a legal input, or whose weights make it one in a
// thousand, fails at once instead of passing with walks that never reached it.
//
// A walk's size is its length, a dozen or so, and RapidCheck scales what its sized generators draw by it
// (out of 100): `rc::gen::inRange(0, 20)` in a walk of twelve steps draws only 0 to 2. Draw a walk's
// inputs with `rc::gen::element`, `elementOf` or `weightedOneOf`, which draw from the whole list whatever
// the size.
#pragma once

#include <rapidcheck.h>
#include <rapidcheck/state.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace testsupport {

struct WalkLimits {
    // Walks the test command runs (BRAMBLIA_WALK_FACTOR times as many in a longer run).
    int walks = 1000;
    // Inputs a walk holds at most.
    int maxSteps = 12;
    // Every kind of input the walks may give; each must be given at least once in the run.
    std::vector<std::string> kinds{};
    // Added to the run's seed: walk tests of one input list that walk differently draw apart.
    uint64_t seedOffset = 0;
    // Under AddressSanitizer, the share of the walks that runs: the walk at place k of the run's walks runs when
    // (k + n) % sanitizedShare == 0, n the commit's depth (SanitizedTurn.h), and the others pass at once. RapidCheck
    // draws each walk from its own split of the seed, so those are the optimised run's walks at the same places (up to
    // the first walk discarded), and the next commits take the other places. A share checks its walks but not the
    // kinds they gave: the optimised run gives every walk and checks those.
    int sanitizedShare = 1;
};

// Notes that the walk under way gave an input of `kind` (a name of the test's `WalkLimits::kinds`).
void NoteWalkStep(std::string_view kind);

// The seed of this run's walks.
uint64_t WalkSeed();
// How many walks a test whose own count is `walksInTestCommand` runs now.
int WalkCount(int walksInTestCommand);

// A walk that failed, shrunk: what failed, the steps of the shortest failing walk in order (one line of
// the command's `show` each), and how many walks passed before it.
struct FailedWalk {
    std::string description;
    std::vector<std::string> steps;
    int walksPassedBefore = 0;
};

namespace walkdetail {
// The parameters of the run's walks, or of its extra round `round` (a seed of its own, as many walks).
rc::detail::TestParams ParamsFor(const WalkLimits& limits, int round = 0);
// The extra rounds of walks a run takes at most while a kind of its list has not been given.
inline constexpr int kExtraRounds = 3;
bool EveryKindGiven(const std::vector<std::string>& kinds);
// Which call of a run's property is the walk at which place, and whether it runs in this build's share.
class WalkTurn {
public:
    explicit WalkTurn(const WalkLimits& limits);
    // Whether the property's next call runs: a walk of this commit's share, or a shrinking of the walk that failed.
    bool NextRuns();
    void NoteFailed();
    // What the report says of the share; empty where every walk runs.
    std::string Line() const;
    // Only a share of the run's walks runs.
    bool TakesAShare() const { return m_share > 1; }

private:
    int m_share;
    size_t m_next = 0;
    std::optional<size_t> m_failedPlace;
};
// Starts the tally of a run's walks, steps and kinds, and notes each walk's start.
void BeginTally();
void NoteWalkBegun();
// The walk just begun was set aside by the test's precondition (RC_PRE) before any step.
void NoteWalkSetAside();
std::optional<FailedWalk> FailureOf(const rc::detail::TestResult& result);
// Prints the run's seed, walks, steps and kinds once a test ran its walks; reports a failed walk, and a
// kind of the list never given, to GoogleTest.
void Report(const WalkLimits& limits, const WalkTurn& turn, const rc::detail::TestResult& result);
}  // namespace walkdetail

// Runs `property` (a callable of no arguments that draws with `*rc::gen::...` and checks with RC_ASSERT,
// or runs `rc::state::check`) over the run's walks; a failing walk fails the current test, with its
// shortest form and the seed that reproduces it.
template <typename Property>
void CheckWalks(const WalkLimits& limits, Property&& property)
{
    walkdetail::BeginTally();
    walkdetail::WalkTurn turn(limits);
    auto counted = [&property, &turn] {
        if (!turn.NextRuns())
            return;
        walkdetail::NoteWalkBegun();
        try {
            property();
        } catch (const rc::detail::CaseResult& result) {
            if (result.type == rc::detail::CaseResult::Type::Failure)
                turn.NoteFailed();
            else if (result.type == rc::detail::CaseResult::Type::Discard)
                walkdetail::NoteWalkSetAside();
            throw;
        } catch (...) {
            turn.NoteFailed();
            throw;
        }
    };
    rc::detail::TestResult result =
        rc::detail::checkTestable(counted, rc::detail::TestMetadata{}, walkdetail::ParamsFor(limits));
    // A seed may leave a rare kind undrawn by chance: more walks from the seed's next rounds draw it, while a
    // kind the generator's weights or preconditions never give still fails after the last round.
    for (int round = 1; round <= walkdetail::kExtraRounds && result.template is<rc::detail::SuccessResult>() &&
                        !turn.TakesAShare() && !walkdetail::EveryKindGiven(limits.kinds);
         ++round)
        result = rc::detail::checkTestable(counted, rc::detail::TestMetadata{}, walkdetail::ParamsFor(limits, round));
    walkdetail::Report(limits, turn, result);
}

// As CheckWalks, for a test that planted a fault and expects the walks to find it: the shortest failing
// walk, or none when every walk passed. Nothing is reported to GoogleTest.
template <typename Property>
std::optional<FailedWalk> FindFailingWalk(const WalkLimits& limits, Property&& property)
{
    walkdetail::BeginTally();
    return walkdetail::FailureOf(rc::detail::checkTestable(std::forward<Property>(property),
                                                           rc::detail::TestMetadata{},
                                                           walkdetail::ParamsFor(limits)));
}

// One input of a walk through a whole client: `Act` gives the input to the client through its real
// entry point, the client then runs the frames it runs between inputs, and the client's `Check`
// compares what the user sees, the server was sent and the disk holds with the model after the input.
// `Kind()` names the input's kind for the run's tally (see `NoteWalkStep`).
// `Client` provides `void FramesBetweenSteps()` and `void Check(const Model&)`, which checks with
// RC_ASSERT (a GoogleTest expectation would fail the test without telling RapidCheck which walk failed,
// so nothing would be shrunk). A walk makes its client anew (a GoogleTest fixture's constructor and
// destructor set it up and end it, its servers with it), so no walk sees what an earlier one left.
template <typename Model, typename Client>
class ClientStep : public rc::state::Command<Model, Client> {
public:
    void run(const Model& model, Client& client) const final
    {
        NoteWalkStep(Kind());
        Act(client);
        client.FramesBetweenSteps();
        client.Check(this->nextState(model));
    }

protected:
    virtual std::string Kind() const = 0;
    virtual void Act(Client& client) const = 0;
};

}  // namespace testsupport
