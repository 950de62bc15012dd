// The entry of every services test binary: the recording host is installed before the first test, every test is
// bracketed by the balance check, and a shuffled run prints its seed beside its summary (TestProgramListeners.h).
#include "tests/support/TestProcessSettings.h"
#include "tests/support/TestProgramListeners.h"
#include "tests/support/client-sdk/HostBalanceListener.h"
#include "tests/support/client-sdk/TestHost.h"

#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#define BRAMBLIA_SERVICES_TESTS_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BRAMBLIA_SERVICES_TESTS_SANITIZED 1
#endif
#endif

#if defined(BRAMBLIA_SERVICES_TESTS_SANITIZED)
// The library calls back on its own threads, so a test body that has returned may still be written to through a
// reference a callback kept: AddressSanitizer keeps returned frames poisoned here (ASAN_OPTIONS adds to these
// defaults), so that write reports itself. The services tests mostly wait on their loopback servers: it costs them
// a seventh more processor time and almost no more time on the clock; the game client's tests, which compute,
// would take three fifths more.
extern "C" const char* __asan_default_options() { return "detect_stack_use_after_return=1"; }
#endif

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    testsupport::MakeTestProcessSettings();
    cstest::TestHost::instance().install();
    ::testing::UnitTest::GetInstance()->listeners().Append(new cstest::HostBalanceListener);
    testsupport::InstallTestProgramListeners(argv[0]);
    return RUN_ALL_TESTS();
}
