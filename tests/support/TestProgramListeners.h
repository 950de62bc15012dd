// The listeners every test binary's main installs after InitGoogleTest: the shuffled order's seed printed after
// GoogleTest's summary (ShuffleSeedListener.h), and the check of the process-wide state the binary watches
// (ProcessStateListener.h).
#pragma once

namespace testsupport {

// `program` is argv[0].
void InstallTestProgramListeners(const char* program);

}  // namespace testsupport
