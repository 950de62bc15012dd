// The run's seed and count of walks, and what a finished run of walks reports; see ModelWalks.h.
#include "tests/support/ModelWalks.h"

#include "tests/support/SanitizedTurn.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <iomanip>
#include <iostream>
#include <map>
#include <mutex>
#include <sstream>

namespace testsupport {

namespace {

// The seed of a run that was given none: any fixed number does, so that a binary run by hand walks as
// it did last time.
constexpr uint64_t kUnsetSeed = 20261231;
constexpr int kMaxFactor = 1000;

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

// What the run of walks under way gave: its walks, its steps and each kind's steps, and the walks drawn
// that the test's precondition set aside before any step (counted apart, so that they do not thin the
// mean length of the walks that ran). A walk's client may note from a thread of its own, so the tally is
// locked.
struct Tally {
    std::mutex lock;
    long long walks = 0;
    long long setAside = 0;
    long long steps = 0;
    std::map<std::string, long long, std::less<>> byKind;
};

Tally& TheTally()
{
    static Tally tally;
    return tally;
}

// The tally's line for the report; `failure` gains why the test fails where a kind of `kinds` was never
// given or a step named a kind the list does not hold.
// `everyKindDue`: a kind of the list never given fails (a share of the walks gives what its sample holds).
std::string TallyReport(const std::vector<std::string>& kinds, std::string& failure, bool everyKindDue)
{
    Tally& tally = TheTally();
    const std::lock_guard<std::mutex> locked(tally.lock);
    std::ostringstream line;
    line << tally.walks << " walks, " << tally.steps << " steps, mean length " << std::fixed << std::setprecision(1)
         << (tally.walks > 0 ? static_cast<double>(tally.steps) / static_cast<double>(tally.walks) : 0.0);
    if (tally.setAside > 0)
        line << " (" << tally.setAside << " more drawn and set aside by the test's precondition)";
    line << "; given:";
    std::ostringstream never;
    const char* separator = " ";
    for (const std::string& kind : kinds) {
        const auto found = tally.byKind.find(kind);
        const long long given = found == tally.byKind.end() ? 0 : found->second;
        line << separator << kind << " " << given;
        separator = ", ";
        if (given == 0)
            never << " \"" << kind << "\"";
    }
    std::ostringstream unlisted;
    for (const auto& [kind, given] : tally.byKind) {
        if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end())
            unlisted << " \"" << kind << "\" (" << given << ")";
    }
    if (kinds.empty())
        failure += "The walk test names no kinds of input (WalkLimits::kinds), so nothing shows what it reached.\n";
    if (everyKindDue && !never.str().empty())
        failure += "Kinds of the walks' list never given in this run:" + never.str() +
                   " (the generator's weights or preconditions hide them, or the run is too short)\n";
    if (!unlisted.str().empty())
        failure += "Steps of kinds the walks' list does not hold:" + unlisted.str() + "\n";
    return line.str();
}

}  // namespace

void NoteWalkStep(std::string_view kind)
{
    Tally& tally = TheTally();
    const std::lock_guard<std::mutex> locked(tally.lock);
    ++tally.steps;
    const auto found = tally.byKind.find(kind);
    if (found == tally.byKind.end())
        tally.byKind.emplace(std::string(kind), 1);
    else
        ++found->second;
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

rc::detail::TestParams ParamsFor(const WalkLimits& limits, int round)
{
    // RapidCheck reads its own settings on first use and, given none, prints a seed it drew itself: it is
    // given the walks' seed, so that the one seed printed is the one the walks use.
    setenv("RC_PARAMS", ("seed=" + std::to_string(WalkSeed())).c_str(), 0);
    rc::detail::TestParams params;
    // Each extra round a seed far from the run's and from the other rounds'.
    params.seed = WalkSeed() + limits.seedOffset + static_cast<uint64_t>(round) * 0x9E3779B97F4A7C15ull;
    params.maxSuccess = WalkCount(limits.walks);
    // rc::state draws a walk of up to one more command than the size.
    params.maxSize = limits.maxSteps > 1 ? limits.maxSteps - 1 : 0;
    params.maxDiscardRatio = 10;
    return params;
}

WalkTurn::WalkTurn(const WalkLimits& limits)
    : m_share(SanitizedBuild() && limits.sanitizedShare > 1 ? limits.sanitizedShare : 1)
{
}

bool WalkTurn::NextRuns()
{
    if (m_failedPlace)
        return true;
    const size_t place = m_next++;
    if (m_share == 1)
        return true;
    if (!TakenAtDepth(place, CommitDepth(), m_share))
        return false;
    NoteTurnUnderWay(TurnNote("Walk " + std::to_string(place) + " of seed " + std::to_string(WalkSeed()), place,
                              m_share));
    return true;
}

void WalkTurn::NoteFailed()
{
    if (!m_failedPlace && m_next > 0)
        m_failedPlace = m_next - 1;
}

std::string WalkTurn::Line() const
{
    if (m_share == 1)
        return "";
    std::ostringstream line;
    line << "this commit's turn of the sanitized share, the walks at places k with (k + " << CommitDepth() << ") % "
         << m_share << " == 0 (BRAMBLIA_COMMIT_DEPTH=" << CommitDepth() << ")";
    if (m_failedPlace)
        line << "; the walk that failed was at place " << *m_failedPlace;
    return line.str();
}

bool EveryKindGiven(const std::vector<std::string>& kinds)
{
    Tally& tally = TheTally();
    const std::lock_guard<std::mutex> locked(tally.lock);
    return std::all_of(kinds.begin(), kinds.end(), [&](const std::string& kind) { return tally.byKind.count(kind) > 0; });
}

void BeginTally()
{
    Tally& tally = TheTally();
    const std::lock_guard<std::mutex> locked(tally.lock);
    tally.walks = 0;
    tally.setAside = 0;
    tally.steps = 0;
    tally.byKind.clear();
}

void NoteWalkBegun()
{
    Tally& tally = TheTally();
    const std::lock_guard<std::mutex> locked(tally.lock);
    ++tally.walks;
}

void NoteWalkSetAside()
{
    Tally& tally = TheTally();
    const std::lock_guard<std::mutex> locked(tally.lock);
    --tally.walks;
    ++tally.setAside;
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

void Report(const WalkLimits& limits, const WalkTurn& turn, const rc::detail::TestResult& result)
{
    const int walks = WalkCount(limits.walks);
    std::string kindFailure;
    const std::string tally = TallyReport(limits.kinds, kindFailure, !turn.TakesAShare());
    const std::string share = turn.Line().empty() ? "" : "; " + turn.Line();
    if (result.is<rc::detail::SuccessResult>()) {
        std::cout << "Walks: " << walks << " of up to " << limits.maxSteps << " steps passed, seed " << WalkSeed()
                  << " (BRAMBLIA_WALK_SEED; BRAMBLIA_WALK_FACTOR runs more)" << share << "\n  " << tally << "\n";
        if (!kindFailure.empty())
            ADD_FAILURE() << kindFailure << "  " << tally;
        return;
    }
    std::cout << "Walks until the failure and its shrinking: " << tally << "\n";
    std::ostringstream message;
    rc::detail::printResultMessage(result, message);
    ADD_FAILURE() << "A walk failed; BRAMBLIA_WALK_SEED=" << WalkSeed() << " with " << walks
                  << " walks of up to " << limits.maxSteps << " steps repeats it" << share << ".\n"
                  << message.str();
}

}  // namespace walkdetail

}  // namespace testsupport
