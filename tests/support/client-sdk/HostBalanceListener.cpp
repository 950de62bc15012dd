// Per-test balance of the recording host.
#include "tests/support/client-sdk/HostBalanceListener.h"

#include "tests/support/client-sdk/TestHost.h"

namespace cstest {

// Opens the host's record before each test and reports every problem found at its end as a
// separate, non-fatal failure.
void HostBalanceListener::OnTestStart(const ::testing::TestInfo&)
{
    TestHost::instance().beginTest();
}

void HostBalanceListener::OnTestEnd(const ::testing::TestInfo&)
{
    for (const std::string& problem : TestHost::instance().endTest())
        ADD_FAILURE() << problem;
}

}  // namespace cstest
