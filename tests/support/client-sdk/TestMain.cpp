// The entry of every services test binary: the recording host is installed before the first test, every test is
// bracketed by the balance check, and a shuffled run prints its seed beside its summary (TestProgramListeners.h).
// AddressSanitizer keeps returned frames poisoned in every one (tests/support/ReturnedFrames.cpp): the library calls
// back on its own threads.
#include "tests/support/TestProcessSettings.h"
#include "tests/support/TestProgramListeners.h"
#include "tests/support/client-sdk/HostBalanceListener.h"
#include "tests/support/client-sdk/TestHost.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    testsupport::MakeTestProcessSettings();
    cstest::TestHost::instance().install();
    ::testing::UnitTest::GetInstance()->listeners().Append(new cstest::HostBalanceListener);
    testsupport::InstallTestProgramListeners(argv[0]);
    return RUN_ALL_TESTS();
}
