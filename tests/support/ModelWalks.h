// Seeded random walks of a state owner's inputs, checked step by step against a model the test writes
// itself, through RapidCheck: its `rc::state` commands apply an input to the model and run it on the
// real owner, and a failing walk is shrunk to its shortest failing form before it is reported.
//
// Every walk of a run draws from one seed: BRAMBLIA_WALK_SEED, which the test command derives from the
// commit, so a run can be repeated; a fixed seed where it is unset. The test command runs each test's
// own number of walks; BRAMBLIA_WALK_FACTOR multiplies it for a longer search. A failure names the seed,
// the walk and the shortest walk found, with every step the command's `show` prints.
//
// The walks of a run stand at places 0, 1, 2, ...: the walk at place k draws from its own random numbers
// (of the seed and k) at its own size, whatever ran before it, and a walk the test's precondition sets
// aside (RC_PRE) is drawn again at the same place from the next numbers. So a run holds its count of
// walks that ran, and a build that runs only a share of the places runs the same walks there.
//
// A walk test names the kinds of input its command set holds, at the grain its model tells apart (which
// watch, which product, which server, which screen; a variant the model answers otherwise, such as an
// input the owner refuses where it stands, is a kind of its own), and each step notes the kind it gave
// (`NoteWalkStep`; a `ClientStep` notes its `Kind()` itself). After its walks the test prints the walks,
// the steps, the mean length and how often each kind was given, and fails when a kind of its list was
// given fewer than `WalkLimits::leastGiven` times, or a step named a kind the list does not hold. A walk
// that draws its inputs with `DealtInput` is given every kind of its inputs that many times in every
// run by construction; a kind left to the weights of a walk's own draw must reach the count with room to
// spare, or the verdict would turn with the seed: one given once in a thousand steps fails every run.
//
// A walk's size is its length, a dozen or so, and RapidCheck scales what its sized generators draw by it
// (out of 100): `rc::gen::inRange(0, 20)` in a walk of twelve steps draws only 0 to 2. Draw a walk's
// inputs with `rc::gen::element`, `elementOf` or `weightedOneOf`, which draw from the whole list whatever
// the size.
#pragma once

#include <rapidcheck.h>
#include <rapidcheck/state.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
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
    // Every kind of input the walks may give.
    std::vector<std::string> kinds{};
    // Times each kind of the list must be given in the run; `DealtInput` deals each kind of its inputs this
    // many times to the walks of every share (below) before it leaves the draws to the walk's own weights.
    int leastGiven = 5;
    // Added to the run's seed: walk tests of one input list that walk differently draw apart.
    uint64_t seedOffset = 0;
    // Under AddressSanitizer, the share of the walks that runs: the walk at place k runs when
    // (k + n) % sanitizedShare == 0, n the commit's depth (SanitizedTurn.h), and the next commits take the
    // other places. Each walk is the optimised run's walk at the same place, and the kinds are dealt to the
    // walks of each share on their own, so that every share gives each kind its count.
    int sanitizedShare = 1;
    // The longest a failed walk is shrunk; the shortest failing walk found by then is shown. A failure that
    // leaves each step waiting out its deadline costs minutes a try, past the entry's time limit.
    std::chrono::seconds shrinkingTime{180};
};

// Notes that the walk under way gave an input of `kind` (a name of the test's `WalkLimits::kinds`).
void NoteWalkStep(std::string_view kind);

// Which of `starts` ways to start the walk under way takes (0 outside a run of walks): the walks of each
// share (WalkLimits::sanitizedShare) take them in turn by their places, so that every share's walks start
// from each the same number of times, give or take one. A walk makes its start itself with its first
// steps, for the kinds of input that only a state few walks reach tells apart.
size_t WalkStart(size_t starts);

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
// How a run of walks went: RapidCheck's result, the share of the places it ran (1 for all) at which depth,
// and the place of the walk that failed.
struct WalkRun {
    rc::detail::TestResult result = rc::detail::SuccessResult{0, {}};
    int share = 1;
    uint64_t depth = 0;
    std::optional<size_t> failedPlace;
};
// Runs `property` at the places k < WalkCount(limits.walks) with (k + depth) % share == 0, each walk from
// the random numbers of its place, and shrinks the first that fails.
WalkRun RunWalks(const WalkLimits& limits, int share, uint64_t depth, const rc::detail::Property& property);
// As RunWalks, at this build's share and this commit's depth.
WalkRun RunBuildsWalks(const WalkLimits& limits, const rc::detail::Property& property);
std::optional<FailedWalk> FailureOf(const rc::detail::TestResult& result);
// Prints the run's seed, walks, steps and kinds once a test ran its walks; reports a failed walk, and a
// kind of the list given fewer times than the limits ask, to GoogleTest.
void Report(const WalkLimits& limits, const WalkRun& run);

// A number of the draw under way that does not shrink: the same each time RapidCheck draws the walk again.
const rc::Gen<uint64_t>& DrawNumber();
// Whether the dealing may give the draw numbered `draw` another input than its own: a kind of the list is
// short in this share, or the draw dealt one the first time.
bool Dealing(uint64_t draw);
// The input of `kinds` (each input's kind where the step stands, "" for one it cannot give there) that the
// dealing gives the draw numbered `draw`, whose own input is at `ownPlace` (of the same list): one of a kind
// this share's walks were given fewer times than the least, or none, for the own input.
std::optional<size_t> Deal(uint64_t draw, size_t ownPlace, const std::vector<std::string>& kinds);
}  // namespace walkdetail

// Runs `property` (a callable of no arguments that draws with `*rc::gen::...` and checks with RC_ASSERT,
// or runs `rc::state::check`) over the run's walks; a failing walk fails the current test, with its
// shortest form and the seed that reproduces it.
template <typename Property>
void CheckWalks(const WalkLimits& limits, Property&& property)
{
    walkdetail::Report(limits,
                       walkdetail::RunBuildsWalks(limits, rc::detail::toProperty(std::forward<Property>(property))));
}

// As CheckWalks, every walk in every build, for a test that planted a fault and expects the walks to find
// it: the shortest failing walk, or none when every walk passed. Nothing is reported to GoogleTest.
template <typename Property>
std::optional<FailedWalk> FindFailingWalk(const WalkLimits& limits, Property&& property)
{
    return walkdetail::FailureOf(
        walkdetail::RunWalks(limits, 1, 0, rc::detail::toProperty(std::forward<Property>(property))).result);
}

// A step's input, drawn so that every kind of `every` comes in every run: while a kind that `kindOf` gives
// an input of `every` where the step stands (the model's state, for a kind that depends on it; "" for an
// input the step cannot give there, as its preconditions refuse it) has been given fewer than
// `WalkLimits::leastGiven` times in the walks of this share, one of that kind; after that `own`, the
// walk's own draw by its weights. Each draw keeps the input it gave the first time, as RapidCheck draws
// a walk again as it shrinks it and prints it, so the walk printed is the walk that failed. `Input`
// compares with ==; `own` draws from `every`.
template <typename Input, typename KindOf>
Input DealtInput(const rc::Gen<Input>& own, const std::vector<Input>& every, const KindOf& kindOf)
{
    const uint64_t draw = *walkdetail::DrawNumber();
    const Input drawn = *own;
    if (!walkdetail::Dealing(draw))
        return drawn;
    std::vector<std::string> kinds;
    kinds.reserve(every.size());
    for (const Input& input : every)
        kinds.push_back(kindOf(input));
    const size_t ownPlace = static_cast<size_t>(std::find(every.begin(), every.end(), drawn) - every.begin());
    const std::optional<size_t> dealt = walkdetail::Deal(draw, ownPlace, kinds);
    return dealt ? every[*dealt] : drawn;
}

// Walks `sut` from `initial` by steps of `nextStep` (a model's next step, as `rc::state::check` takes), drawn
// at the walk's longest size whatever its place in the run: a walk of `leastSteps` to `maxSteps` steps, for a
// test whose every walk costs a client's start and must hold sequences of several inputs. A shorter walk is
// set aside before any step and drawn again at its place, so that a share of few walks holds steps enough
// for `DealtInput` to deal each kind: at least as many as the kinds, over the share's walks.
// `firstSteps`, the steps the walk makes its start with (see WalkStart), come before them, given and
// checked as the drawn ones are and logged with a failure; the walk is drawn from where they leave the
// model, and set aside before any of them. `ready`, where given, readies `sut` for the walk once it is
// kept (a client's start): a walk set aside costs no start.
template <typename Model, typename Sut, typename NextStep>
void WalkAtFullSize(const Model& initial, Sut& sut, int maxSteps, const NextStep& nextStep, size_t leastSteps = 1,
                    const rc::state::Commands<rc::state::Command<Model, Sut>>& firstSteps = {},
                    const std::function<void()>& ready = {})
{
    Model start = initial;
    rc::state::applyAll(firstSteps, start);
    const auto steps = *rc::gen::resize(maxSteps - 1, rc::state::gen::commands(start, nextStep));
    RC_PRE(steps.size() >= leastSteps);
    if (ready)
        ready();
    for (const auto& first : firstSteps) {
        RC_LOG() << "the walk's first step: ";
        first->show(RC_LOG());
        RC_LOG() << "\n";
    }
    rc::state::runAll(firstSteps, initial, sut);
    rc::state::runAll(steps, start, sut);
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
