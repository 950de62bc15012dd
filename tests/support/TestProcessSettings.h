// The process-wide settings every test binary makes once, before its first test, which the code under test or a
// fixture would otherwise make the first time it needs them and leave for the tests after it (the state listener
// fails the test that changes them, ProcessOwnState.h): a broken pipe is an error of the write, not a signal that ends
// the binary (the loopback servers write to connections their clients dropped); OpenAL Soft plays on its null
// output, never on the machine's sound device; Mesa's software OpenGL draws on the thread that asks, without the
// rasteriser threads it would keep for the process, and writes no shader cache into the user's home; OpenMP (which
// FluidSynth decodes its sound bank with) runs each parallel loop on the thread that meets it, without the threads it
// would keep; ThreadSanitizer's own thread is running; RapidCheck starts from the walks' seed (ModelWalks.h), so that
// the one seed it prints is theirs.
#pragma once

namespace testsupport {

void MakeTestProcessSettings();

}  // namespace testsupport
