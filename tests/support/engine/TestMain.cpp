// Entry of every test binary of the game client: keeps what tests write inside the build tree, watches the engine's
// process-wide state (EngineStateWatches.h; the game's binaries watch the game's too), then runs GoogleTest.
#include "tests/support/TestProcessSettings.h"
#include "tests/support/TestProgramListeners.h"
#include "tests/support/engine/EngineStateWatches.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    // Code under test that writes to the per-user data folder (logs, saved settings) must not touch the
    // real one of whoever runs the tests.
    if (const char* scratch = std::getenv("BRAMBLIA_TEST_TMP"))
        setenv("XDG_DATA_HOME", (std::string(scratch) + "/xdg-data").c_str(), 1);
    ::testing::InitGoogleTest(&argc, argv);
    testsupport::MakeTestProcessSettings();
    testsupport::WatchProcessState(testsupport::EngineStateWatches());
    testsupport::InstallTestProgramListeners(argv[0]);
    return RUN_ALL_TESTS();
}
