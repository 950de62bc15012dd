// Fails the test that leaves process-wide state changed (the list of ProcessStateWatches.h): the state is read when
// each test starts and again when it has ended, its fixture torn down, and each difference is a failure of that
// test, whatever ran before it and whatever runs after. The test binaries run whole in one shuffled process
// (tools/test.sh), where such a leftover fails only the orders that put a reader after it; this fails the test that
// left it in every order, in each suite's own process too. A suite's own set-up (SetUpTestSuite) is held to the same
// when the suite ends.
#pragma once

#include "tests/support/ProcessStateWatches.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace testsupport {

class ProcessStateListener : public ::testing::EmptyTestEventListener {
public:
    void OnTestSuiteStart(const ::testing::TestSuite& suite) override;
    void OnTestStart(const ::testing::TestInfo& test) override;
    void OnTestEnd(const ::testing::TestInfo& test) override;
    void OnTestSuiteEnd(const ::testing::TestSuite& suite) override;

private:
    static std::vector<std::string> ReadAll();
    // The failure's text for each state whose reading differs from `before`, but for those `skipped` names; the
    // names of those that differ go to `changed`.
    static std::string Differences(const std::vector<std::string>& before, const std::set<std::string>& skipped,
                                   std::set<std::string>& changed);

    std::vector<std::string> m_atSuiteStart;
    std::vector<std::string> m_atTestStart;
    // The states a test of the suite under way was failed for, which the suite's end does not report again.
    std::set<std::string> m_blamedInSuite;
};

}  // namespace testsupport
