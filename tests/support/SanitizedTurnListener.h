// Prints, after the first failure of a test and before a sanitizer's report ends the process, the share's item
// under way (SanitizedTurn.h): which row or walk it was and that this commit's turn took it, so the next commits,
// which take other items, may not fail the same way. A parameterised test whose parameter is a share's row notes its
// row as it starts.
#pragma once

#include <gtest/gtest.h>

namespace testsupport {

class SanitizedTurnListener : public ::testing::EmptyTestEventListener {
public:
    // Installs the sanitizer's death callback.
    SanitizedTurnListener();

    void OnTestStart(const ::testing::TestInfo& test) override;
    void OnTestPartResult(const ::testing::TestPartResult& result) override;
    void OnTestEnd(const ::testing::TestInfo& test) override;

private:
    bool m_printed = false;
};

}  // namespace testsupport
