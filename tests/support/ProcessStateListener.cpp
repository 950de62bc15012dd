// Readings of the watched process-wide state at each test's start and end; see ProcessStateListener.h.
#include "tests/support/ProcessStateListener.h"

#include <sstream>

namespace testsupport {

std::vector<std::string> ProcessStateListener::ReadAll()
{
    std::vector<std::string> readings;
    for (const WatchedState& state : WatchedProcessState())
        readings.push_back(state.read());
    return readings;
}

std::string ProcessStateListener::Differences(const std::vector<std::string>& before,
                                              const std::set<std::string>& skipped, std::set<std::string>& changed)
{
    const std::vector<WatchedState>& states = WatchedProcessState();
    const std::vector<std::string> after = ReadAll();
    std::ostringstream text;
    for (size_t i = 0; i < states.size() && i < before.size(); ++i) {
        if (after[i] == before[i] || skipped.count(states[i].name) != 0)
            continue;
        changed.insert(states[i].name);
        text << "  " << states[i].name << ": " << before[i] << " before, " << after[i] << " after; put back with "
             << states[i].restoredBy << "\n";
    }
    return text.str();
}

void ProcessStateListener::OnTestSuiteStart(const ::testing::TestSuite&)
{
    m_atSuiteStart = ReadAll();
    m_blamedInSuite.clear();
}

void ProcessStateListener::OnTestStart(const ::testing::TestInfo&) { m_atTestStart = ReadAll(); }

void ProcessStateListener::OnTestEnd(const ::testing::TestInfo&)
{
    const std::string left = Differences(m_atTestStart, {}, m_blamedInSuite);
    if (!left.empty())
        ADD_FAILURE() << "The test left process-wide state changed, which every test after it in this process "
                         "sees (tests/support/ProcessStateListener.h):\n"
                      << left;
}

void ProcessStateListener::OnTestSuiteEnd(const ::testing::TestSuite&)
{
    std::set<std::string> changed;
    const std::string left = Differences(m_atSuiteStart, m_blamedInSuite, changed);
    if (!left.empty())
        ADD_FAILURE() << "The suite's own set-up or tear-down left process-wide state changed, which every suite "
                         "after it in this process sees (tests/support/ProcessStateListener.h):\n"
                      << left;
}

}  // namespace testsupport
