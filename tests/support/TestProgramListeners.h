// The listeners every test binary's main installs after InitGoogleTest: the shuffled order's seed printed after
// GoogleTest's summary (ShuffleSeedListener.h), the check of the process-wide state the binary watches
// (ProcessStateListener.h), the process's own among it (ProcessOwnState.h), and the sanitized share's item under way
// beside a failure (SanitizedTurnListener.h).
#pragma once

namespace testsupport {

// `program` is argv[0].
void InstallTestProgramListeners(const char* program);

}  // namespace testsupport
