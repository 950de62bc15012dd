// Brackets every test of the services library with the recording host: a test fails when it leaves a block
// unreleased, releases one with the wrong kind, or lets a failed check go unnoticed.
#pragma once

#include <gtest/gtest.h>

namespace cstest {

class HostBalanceListener : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo& test) override;
    void OnTestEnd(const ::testing::TestInfo& test) override;
};

}  // namespace cstest
