// The listeners of every test main; see TestProgramListeners.h.
#include "tests/support/TestProgramListeners.h"

#include "tests/support/ProcessOwnState.h"
#include "tests/support/ProcessStateListener.h"
#include "tests/support/SanitizedTurnListener.h"
#include "tests/support/ShuffleSeedListener.h"

#include <gtest/gtest.h>

namespace testsupport {

void InstallTestProgramListeners(const char* program)
{
    WatchProcessState(ProcessOwnStateWatches());
    ::testing::TestEventListeners& listeners = ::testing::UnitTest::GetInstance()->listeners();
    // GoogleTest tells a program's end to its listeners last first: the seed's listener goes ahead of the printer, so
    // that its line follows the printer's summary. A test's end too, so the state's listener, after the printer, fails
    // the test before the printer prints how it ended.
    ::testing::TestEventListener* printer = listeners.Release(listeners.default_result_printer());
    listeners.Append(new ShuffleSeedListener(program));
    if (printer != nullptr)
        listeners.Append(printer);
    listeners.Append(new ProcessStateListener);
    listeners.Append(new SanitizedTurnListener);
}

}  // namespace testsupport
