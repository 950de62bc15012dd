// The run's seed and count of walks, the places it runs them at, the kinds it deals them, and what a
// finished run of walks reports; see ModelWalks.h.
#include "tests/support/ModelWalks.h"

#include "tests/support/SanitizedTurn.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <iomanip>
#include <iostream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>

namespace testsupport {

namespace {

// The seed of a run that was given none: any fixed number does, so that a binary run by hand walks as
// it did last time.
constexpr uint64_t kUnsetSeed = 20261231;
constexpr int kMaxFactor = 1000;
// The walks a run draws and its precondition sets aside, at most, per walk it runs (as RapidCheck's own
// runs allow), before it gives up.
constexpr long long kSetAsidePerWalk = 10;
// The last word of the key of each walk's random numbers (the others are the seed, the place and the
// draw at that place): any fixed number, to keep the walks' numbers apart from other keys of the seed.
constexpr uint64_t kWalkKey = 0x57a1c5;

// A whole decimal number from the environment, or none where it is unset or not one.
std::optional<unsigned long long> NumberFromEnvironment(const char* name)
{
    const char* text = std::getenv(name);
    if (text == nullptr || *text == '\0')
        return std::nullopt;
    char* end = nullptr;
    errno = 0;
    const unsigned long long value = std::strtoull(text, &end, 10);
    if (errno != 0 || *end != '\0' || *text == '-') {
        std::cerr << name << "=\"" << text << "\" is not a whole number; it is left unused\n";
        return std::nullopt;
    }
    return value;
}

// The steps of a shrunk walk: rc::state shows its commands (named by their type, a vector of shared
// pointers to Command) one a line.
std::vector<std::string> StepsOf(const rc::detail::Example& counterExample)
{
    std::vector<std::string> steps;
    for (const auto& [type, value] : counterExample) {
        if (type.find("shared_ptr<const Command<") == std::string::npos)
            continue;
        std::istringstream lines(value);
        for (std::string line; std::getline(lines, line);) {
            if (!line.empty())
                steps.push_back(line);
        }
    }
    return steps;
}

using KindCounts = std::map<std::string, long long, std::less<>>;

long long CountOf(const KindCounts& counts, std::string_view kind)
{
    const auto found = counts.find(kind);
    return found == counts.end() ? 0 : found->second;
}

// What the run of walks under way gave: its walks, its steps and each kind's steps, and the walks drawn
// that the test's precondition set aside before any step (counted apart, so that they do not thin the
// mean length of the walks that ran); and its dealing: the kinds each share's walks were given, the
// share of the walk under way, the kinds dealt to that walk so far and what each of its draws gave. The
// shrinking of a failed walk counts nothing. A walk's client may note from a thread of its own, so the
// tally is locked.
struct Tally {
    struct Draw {
        size_t ownPlace;
        std::optional<size_t> dealt;
    };

    std::mutex lock;
    bool counting = false;
    long long walks = 0;
    long long setAside = 0;
    long long steps = 0;
    KindCounts byKind;
    int leastGiven = 0;
    std::set<std::string, std::less<>> listed;
    std::vector<KindCounts> byShare;
    // The listed kinds each share was given fewer than the least times.
    std::vector<size_t> shortInShare;
    bool walkUnderWay = false;
    size_t shares = 1;
    size_t placeUnderWay = 0;
    size_t shareUnderWay = 0;
    KindCounts dealtToWalk;
    // Of each share, how many draws each kind could be given at: the dealing gives first the short kind
    // that could come least often.
    std::vector<KindCounts> chancesByShare;
    std::map<uint64_t, Draw> draws;
};

Tally& TheTally()
{
    static Tally tally;
    return tally;
}

void BeginTally(const WalkLimits& limits, size_t shares)
{
    Tally& tally = TheTally();
    const std::lock_guard<std::mutex> locked(tally.lock);
    tally.counting = true;
    tally.walks = 0;
    tally.setAside = 0;
    tally.steps = 0;
    tally.byKind.clear();
    tally.leastGiven = limits.leastGiven;
    tally.listed = {limits.kinds.begin(), limits.kinds.end()};
    tally.shares = shares;
    tally.byShare.assign(shares, {});
    tally.chancesByShare.assign(shares, {});
    tally.shortInShare.assign(shares, limits.leastGiven > 0 ? tally.listed.size() : 0);
    tally.walkUnderWay = false;
}

// The walk at `place` begins: a new draw of its place.
void BeginWalk(size_t place)
{
    Tally& tally = TheTally();
    const std::lock_guard<std::mutex> locked(tally.lock);
    ++tally.walks;
    tally.walkUnderWay = true;
    tally.placeUnderWay = place;
    tally.shareUnderWay = place % tally.shares;
    tally.dealtToWalk.clear();
    tally.draws.clear();
}

// The walk just begun was set aside by the test's precondition (RC_PRE) before any step.
void NoteWalkSetAside()
{
    Tally& tally = TheTally();
    const std::lock_guard<std::mutex> locked(tally.lock);
    --tally.walks;
    ++tally.setAside;
}

// A walk failed: its shrinking counts nothing, and draws only what its draws drew the first time.
void StopCounting()
{
    Tally& tally = TheTally();
    const std::lock_guard<std::mutex> locked(tally.lock);
    tally.counting = false;
}

void EndTally()
{
    Tally& tally = TheTally();
    const std::lock_guard<std::mutex> locked(tally.lock);
    tally.counting = false;
    tally.walkUnderWay = false;
}

// The tally's line for the report; `failure` gains why the test fails where a kind of `kinds` was given
// fewer than `leastGiven` times or a step named a kind the list does not hold.
std::string TallyReport(const std::vector<std::string>& kinds, int leastGiven, std::string& failure)
{
    Tally& tally = TheTally();
    const std::lock_guard<std::mutex> locked(tally.lock);
    std::ostringstream line;
    line << tally.walks << " walks, " << tally.steps << " steps, mean length " << std::fixed << std::setprecision(1)
         << (tally.walks > 0 ? static_cast<double>(tally.steps) / static_cast<double>(tally.walks) : 0.0);
    if (tally.setAside > 0)
        line << " (" << tally.setAside << " more drawn and set aside by the test's precondition)";
    line << "; given:";
    std::ostringstream few;
    const char* separator = " ";
    for (const std::string& kind : kinds) {
        const long long given = CountOf(tally.byKind, kind);
        line << separator << kind << " " << given;
        separator = ", ";
        if (given < leastGiven)
            few << " \"" << kind << "\" (" << given << ")";
    }
    std::ostringstream unlisted;
    for (const auto& [kind, given] : tally.byKind) {
        if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end())
            unlisted << " \"" << kind << "\" (" << given << ")";
    }
    if (kinds.empty())
        failure += "The walk test names no kinds of input (WalkLimits::kinds), so nothing shows what it reached.\n";
    if (!few.str().empty())
        failure += "Kinds of the walks' list given fewer than " + std::to_string(leastGiven) +
                   " times in this run:" + few.str() +
                   " (a kind left to the weights of the walk's own draw, not dealt by DealtInput, or hidden where "
                   "its draw deals it)\n";
    if (!unlisted.str().empty())
        failure += "Steps of kinds the walks' list does not hold:" + unlisted.str() + "\n";
    return line.str();
}

// The size of the walk at `place` of `walks`: the sizes up to `maxSize` in turn over the places of each
// share of `shares` (spread from the least to the largest where a share has fewer places than sizes), so
// that the walks of every share are of every size.
int SizeAt(size_t place, size_t walks, size_t shares, int maxSize)
{
    const size_t share = place % shares;
    const size_t index = place / shares;
    const size_t placesOfShare = (walks - share + shares - 1) / shares;
    const size_t sizes = static_cast<size_t>(maxSize) + 1;
    if (placesOfShare >= sizes)
        return static_cast<int>((index + share) % sizes);
    if (placesOfShare <= 1)
        return maxSize;
    return static_cast<int>(index * static_cast<size_t>(maxSize) / (placesOfShare - 1));
}

// The failed walk `walk`, shrunk to the shortest walk that still fails, or to the shortest found within
// `shrinkingTime`.
rc::detail::FailureResult Shrunk(const rc::Shrinkable<rc::detail::CaseDescription>& walk, int passedBefore,
                                 const rc::Random& random, int size, std::chrono::seconds shrinkingTime)
{
    const auto stopAt = std::chrono::steady_clock::now() + shrinkingTime;
    rc::Shrinkable<rc::detail::CaseDescription> shortest = walk;
    auto shorter = shortest.shrinks();
    bool cutShort = false;
    while (auto next = shorter.next()) {
        if (next->value().result.type == rc::detail::CaseResult::Type::Failure) {
            shortest = std::move(*next);
            shorter = shortest.shrinks();
        }
        if (std::chrono::steady_clock::now() >= stopAt) {
            cutShort = true;
            break;
        }
    }
    const rc::detail::CaseDescription described = shortest.value();
    rc::detail::FailureResult failure;
    failure.numSuccess = passedBefore;
    failure.description = described.result.description;
    if (cutShort)
        failure.description += "\n(shrinking stopped after " + std::to_string(shrinkingTime.count()) +
                               " s: this walk fails, and a shorter one may too)";
    failure.reproduce = rc::detail::Reproduce{random, size, {}};
    if (described.example)
        failure.counterExample = described.example();
    return failure;
}

}  // namespace

void NoteWalkStep(std::string_view kind)
{
    Tally& tally = TheTally();
    const std::lock_guard<std::mutex> locked(tally.lock);
    if (!tally.counting)
        return;
    ++tally.steps;
    const auto found = tally.byKind.find(kind);
    if (found == tally.byKind.end())
        tally.byKind.emplace(std::string(kind), 1);
    else
        ++found->second;
    if (!tally.walkUnderWay)
        return;
    const long long given = ++tally.byShare[tally.shareUnderWay][std::string(kind)];
    if (given == tally.leastGiven && tally.listed.count(kind) > 0)
        --tally.shortInShare[tally.shareUnderWay];
}

size_t WalkStart(size_t starts)
{
    Tally& tally = TheTally();
    const std::lock_guard<std::mutex> locked(tally.lock);
    if (!tally.walkUnderWay || starts == 0)
        return 0;
    return (tally.placeUnderWay / tally.shares) % starts;
}

uint64_t WalkSeed()
{
    static const uint64_t seed = NumberFromEnvironment("BRAMBLIA_WALK_SEED").value_or(kUnsetSeed);
    return seed;
}

int WalkCount(int walksInTestCommand)
{
    const unsigned long long factor = NumberFromEnvironment("BRAMBLIA_WALK_FACTOR").value_or(1);
    const long long walks = static_cast<long long>(walksInTestCommand) *
                            static_cast<long long>(factor < 1 ? 1 : (factor > kMaxFactor ? kMaxFactor : factor));
    return walks > INT_MAX ? INT_MAX : static_cast<int>(walks);
}

namespace walkdetail {

WalkRun RunWalks(const WalkLimits& limits, int share, uint64_t depth, const rc::detail::Property& property)
{
    using Type = rc::detail::CaseResult::Type;
    const size_t walks = static_cast<size_t>(std::max(0, WalkCount(limits.walks)));
    const int maxSize = std::max(0, limits.maxSteps - 1);
    // The shares the kinds are dealt to are the sanitized build's, in every build: each walk is the same there.
    const size_t dealtShares = static_cast<size_t>(std::max(1, limits.sanitizedShare));
    const uint64_t seed = WalkSeed() + limits.seedOffset;
    BeginTally(limits, dealtShares);
    WalkRun run;
    run.share = std::max(1, share);
    run.depth = depth;
    int passed = 0;
    long long setAside = 0;
    const long long mostSetAside = kSetAsidePerWalk * static_cast<long long>(walks / static_cast<size_t>(run.share) + 1);
    for (size_t place = 0; place < walks; ++place) {
        if (!TakenAtDepth(place, depth, run.share))
            continue;
        if (run.share > 1)
            NoteTurnUnderWay(TurnNote("Walk " + std::to_string(place) + " of seed " + std::to_string(WalkSeed()),
                                      place, run.share));
        for (uint64_t draw = 0;; ++draw) {
            const rc::Random random(rc::Random::Key{seed, place, draw, kWalkKey});
            // As RapidCheck does, a place whose walks are set aside draws longer ones.
            const int size = std::min(maxSize, SizeAt(place, walks, dealtShares, maxSize) + static_cast<int>(draw / 10));
            BeginWalk(place);
            const rc::Shrinkable<rc::detail::CaseDescription> walk = property(random, size);
            const rc::detail::CaseResult result = walk.value().result;
            if (result.type == Type::Success) {
                ++passed;
                break;
            }
            if (result.type == Type::Discard) {
                NoteWalkSetAside();
                if (++setAside <= mostSetAside)
                    continue;
                EndTally();
                run.result = rc::detail::GaveUpResult{passed, "Too many walks were set aside by the test's "
                                                              "precondition; the last: " + result.description};
                return run;
            }
            run.failedPlace = place;
            StopCounting();
            run.result = Shrunk(walk, passed, random, size, limits.shrinkingTime);
            EndTally();
            return run;
        }
    }
    EndTally();
    run.result = rc::detail::SuccessResult{passed, {}};
    return run;
}

WalkRun RunBuildsWalks(const WalkLimits& limits, const rc::detail::Property& property)
{
    return RunWalks(limits, SanitizedBuild() && limits.sanitizedShare > 1 ? limits.sanitizedShare : 1, CommitDepth(),
                    property);
}

std::optional<FailedWalk> FailureOf(const rc::detail::TestResult& result)
{
    if (result.is<rc::detail::SuccessResult>())
        return std::nullopt;
    FailedWalk failed;
    if (result.is<rc::detail::FailureResult>()) {
        const auto& failure = result.get<rc::detail::FailureResult>();
        failed.description = failure.description;
        failed.steps = StepsOf(failure.counterExample);
        failed.walksPassedBefore = failure.numSuccess;
    } else {
        std::ostringstream message;
        rc::detail::printResultMessage(result, message);
        failed.description = message.str();
    }
    return failed;
}

void Report(const WalkLimits& limits, const WalkRun& run)
{
    const int walks = WalkCount(limits.walks);
    std::string kindFailure;
    const std::string tally = TallyReport(limits.kinds, limits.leastGiven, kindFailure);
    std::ostringstream share;
    if (run.share > 1) {
        share << "; this commit's turn of the sanitized share, the walks at places k with (k + " << run.depth << ") % "
              << run.share << " == 0 (BRAMBLIA_COMMIT_DEPTH=" << run.depth << ")";
        if (run.failedPlace)
            share << "; the walk that failed was at place " << *run.failedPlace;
    }
    if (run.result.is<rc::detail::SuccessResult>()) {
        std::cout << "Walks: " << run.result.get<rc::detail::SuccessResult>().numSuccess << " of the run's " << walks
                  << " of up to " << limits.maxSteps << " steps passed, seed " << WalkSeed()
                  << " (BRAMBLIA_WALK_SEED; BRAMBLIA_WALK_FACTOR runs more)" << share.str() << "\n  " << tally << "\n";
        if (!kindFailure.empty())
            ADD_FAILURE() << kindFailure << "  " << tally;
        return;
    }
    std::cout << "Walks until the failure: " << tally << "\n";
    std::ostringstream message;
    rc::detail::printResultMessage(run.result, message);
    ADD_FAILURE() << "A walk failed; BRAMBLIA_WALK_SEED=" << WalkSeed() << " with " << walks << " walks of up to "
                  << limits.maxSteps << " steps repeats it" << share.str() << ".\n"
                  << message.str();
}

const rc::Gen<uint64_t>& DrawNumber()
{
    static const rc::Gen<uint64_t> number(
        [](const rc::Random& random, int) { return rc::shrinkable::just(rc::Random(random).next()); });
    return number;
}

bool Dealing(uint64_t draw)
{
    Tally& tally = TheTally();
    const std::lock_guard<std::mutex> locked(tally.lock);
    return tally.walkUnderWay &&
           ((tally.counting && tally.shortInShare[tally.shareUnderWay] > 0) || tally.draws.count(draw) > 0);
}

std::optional<size_t> Deal(uint64_t draw, size_t ownPlace, const std::vector<std::string>& kinds)
{
    Tally& tally = TheTally();
    const std::lock_guard<std::mutex> locked(tally.lock);
    if (!tally.walkUnderWay)
        return std::nullopt;
    // Drawn again (shrunk, or printed): what it gave, unless its own input shrank, which then stands.
    if (const auto kept = tally.draws.find(draw); kept != tally.draws.end())
        return kept->second.ownPlace == ownPlace ? kept->second.dealt : std::nullopt;
    if (!tally.counting)
        return std::nullopt;
    const KindCounts& given = tally.byShare[tally.shareUnderWay];
    KindCounts& chances = tally.chancesByShare[tally.shareUnderWay];
    std::vector<std::string_view> possible;
    std::vector<std::string_view> shortOf;
    for (const std::string& kind : kinds) {
        if (kind.empty() || std::find(possible.begin(), possible.end(), kind) != possible.end())
            continue;
        possible.emplace_back(kind);
        ++chances[kind];
        if (CountOf(given, kind) + CountOf(tally.dealtToWalk, kind) < tally.leastGiven)
            shortOf.emplace_back(kind);
    }
    // A kind that only a rare state allows (a change's end, while the change is out) would otherwise lose
    // its few chances to kinds that come at almost every step, which may end that state (a try broken off
    // ends the change): of the short kinds, those that came up least often go first.
    if (!shortOf.empty()) {
        const auto byChances = [&](std::string_view a, std::string_view b) {
            return CountOf(chances, a) < CountOf(chances, b);
        };
        const long long least = CountOf(chances, *std::min_element(shortOf.begin(), shortOf.end(), byChances));
        std::erase_if(shortOf, [&](std::string_view kind) { return CountOf(chances, kind) != least; });
    }
    std::optional<size_t> dealt;
    if (!shortOf.empty()) {
        const std::string_view kind = shortOf[draw % shortOf.size()];
        std::vector<size_t> ofKind;
        for (size_t place = 0; place < kinds.size(); ++place) {
            if (kinds[place] == kind)
                ofKind.push_back(place);
        }
        dealt = ofKind[(draw / shortOf.size()) % ofKind.size()];
        ++tally.dealtToWalk[std::string(kind)];
    }
    tally.draws.emplace(draw, Tally::Draw{ownPlace, dealt});
    return dealt;
}

}  // namespace walkdetail

}  // namespace testsupport
