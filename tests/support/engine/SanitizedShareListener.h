// Prints, beside the first failure of a test that ran a row of a table's sanitized share
// (SanitizedShare.h), which row it was and that it was this commit's share: the next commits take other
// rows, so the failure may not show again there.
#pragma once

#include <gtest/gtest.h>

namespace testsupport {

class SanitizedShareListener : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo& test) override;
    void OnTestPartResult(const ::testing::TestPartResult& result) override;

private:
    bool m_noted = false;
};

}  // namespace testsupport
