// Points OpenAL Soft at its null output, which mixes in real time like a sound card but writes
// nowhere, so tests and benchmarks run the real OpenAL backend on machines without sound. OpenAL
// Soft reads the choice once, when it is first used: call this before anything opens it.
#pragma once

namespace testsupport {

void UseNullSoundOutput();

}  // namespace testsupport
