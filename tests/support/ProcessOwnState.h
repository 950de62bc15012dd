// The process's own state: what the kernel and the C library keep for the whole process rather than any object of
// the code under test, and which a test changes with a call of the system (setenv, chdir, a file opened for
// writing, umask, sigaction, setrlimit, a thread started): the environment, the working folder and the entries in
// it, the file-mode mask, the signals' dispositions and the signals the main thread blocks, the resource limits and
// the running threads. Every test binary watches it beside its code's own state (TestProgramListeners.h), so a test
// that leaves any of it changed fails itself, whatever runs after it.
//
// Each reading lists one item a line (a variable, an entry, a signal, a thread), so that a failure names the lines
// that changed. The threads' reading settles: a thread the test joined may still be listed for a moment after. The
// libraries that would start threads of their own for the whole process with their first use start none in tests
// (TestProcessSettings.h). The signals' dispositions are kept by the fixtures that build a whole application
// (KeptProcessState.h): its start installs the crash reporter's handlers and SDL's, for the process.
#pragma once

#include "tests/support/ProcessStateWatches.h"

#include <vector>

namespace testsupport {

std::vector<WatchedState> ProcessOwnStateWatches();

}  // namespace testsupport
