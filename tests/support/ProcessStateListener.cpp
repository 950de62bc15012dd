// Readings of the watched process-wide state at each test's start and end; see ProcessStateListener.h.
#include "tests/support/ProcessStateListener.h"

#include <algorithm>
#include <chrono>
#include <iterator>
#include <sstream>
#include <thread>

namespace testsupport {

namespace {

// How long a settling state is given to come back: a joined thread leaves the kernel's list within a millisecond.
constexpr std::chrono::seconds kSettleTime{3};

// An empty text gives no lines at all, so against an empty reading every line of the other one
// counts as gone or new.
std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

// A reading of one line as it is; of several, the lines one of the two readings has more often than the other.
std::string DifferenceText(const std::string& before, const std::string& after)
{
    if (before.find('\n') == std::string::npos && after.find('\n') == std::string::npos)
        return before + " before, " + after + " after";
    std::vector<std::string> was = SplitLines(before);
    std::vector<std::string> is = SplitLines(after);
    // std::set_difference needs both ranges sorted, and it counts repeats: a thread name listed
    // twice before and three times after gives one "new" line.
    std::sort(was.begin(), was.end());
    std::sort(is.begin(), is.end());
    std::vector<std::string> gone;
    std::vector<std::string> added;
    std::set_difference(was.begin(), was.end(), is.begin(), is.end(), std::back_inserter(gone));
    std::set_difference(is.begin(), is.end(), was.begin(), was.end(), std::back_inserter(added));
    std::string text;
    for (const std::string& line : gone)
        text += "\n    gone: " + line;
    for (const std::string& line : added)
        text += "\n    new: " + line;
    return text;
}

}  // namespace

// Readings carry no names: the one at place i belongs to the watch at place i of
// WatchedProcessState(), so that list must keep its order between two readings.
std::vector<std::string> ProcessStateListener::ReadAll()
{
    std::vector<std::string> readings;
    for (const WatchedState& state : WatchedProcessState())
        readings.push_back(state.read());
    return readings;
}

// Reads every state again and returns one entry for each that differs from `before`, or an empty
// string when none does. Names in `skipped` are passed over, and the names reported are added to
// `changed`, which keeps what it already held.
std::string ProcessStateListener::Differences(const std::vector<std::string>& before,
                                              const std::set<std::string>& skipped, std::set<std::string>& changed)
{
    const std::vector<WatchedState>& states = WatchedProcessState();
    std::vector<std::string> after = ReadAll();
    std::ostringstream text;
    for (size_t i = 0; i < states.size() && i < before.size(); ++i) {
        if (after[i] == before[i] || skipped.count(states[i].name) != 0)
            continue;
        // Only a settling state is read again, about once a millisecond, until it equals the
        // earlier reading or three seconds are over. One that comes back in time is no change; one
        // that stays changed costs the test the whole wait.
        if (states[i].settles) {
            const auto deadline = std::chrono::steady_clock::now() + kSettleTime;
            while (after[i] != before[i] && std::chrono::steady_clock::now() < deadline) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                after[i] = states[i].read();
            }
            if (after[i] == before[i])
                continue;
        }
        changed.insert(states[i].name);
        text << "  " << states[i].name << ": " << DifferenceText(before[i], after[i]) << "; put back with "
             << states[i].restoredBy << "\n";
    }
    return text.str();
}

void ProcessStateListener::OnTestSuiteStart(const ::testing::TestSuite&)
{
    // GoogleTest calls this before the suite's SetUpTestSuite, so what that set-up changes shows
    // against this reading at the suite's end, and not in the suite's first test.
    m_atSuiteStart = ReadAll();
    m_blamedInSuite.clear();
}

// A new reading for each test: what an earlier test left is already part of it, so only the test
// that made the change fails.
void ProcessStateListener::OnTestStart(const ::testing::TestInfo&) { m_atTestStart = ReadAll(); }

void ProcessStateListener::OnTestEnd(const ::testing::TestInfo&)
{
    // Nothing is skipped here, and the names found gather in m_blamedInSuite over the suite's
    // tests for OnTestSuiteEnd.
    const std::string left = Differences(m_atTestStart, {}, m_blamedInSuite);
    if (!left.empty())
        ADD_FAILURE() << "The test left process-wide state changed, which every test after it in this process "
                         "sees (tests/support/ProcessStateListener.h):\n"
                      << left;
}

void ProcessStateListener::OnTestSuiteEnd(const ::testing::TestSuite&)
{
    std::set<std::string> changed;
    // A state some test of the suite was already blamed for is skipped, so that its leftover is
    // not reported a second time as the suite's own. `changed` is only there to take the names and
    // is not used afterwards.
    const std::string left = Differences(m_atSuiteStart, m_blamedInSuite, changed);
    if (!left.empty())
        ADD_FAILURE() << "The suite's own set-up or tear-down left process-wide state changed, which every suite "
                         "after it in this process sees (tests/support/ProcessStateListener.h):\n"
                      << left;
}

}  // namespace testsupport
