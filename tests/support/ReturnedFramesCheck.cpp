// A write into a returned function's frame, planted by a test of the binary run alone in a child, is reported by
// AddressSanitizer in each binary that keeps returned frames poisoned (ReturnedFrames.cpp): the planted test keeps a
// local's address past its function's return, as a callback would, and writes through it. Built only with the
// sanitizers.
#include "tests/support/ChildRun.h"

#include <gtest/gtest.h>

namespace {

// Where a callback kept a reference to a local of a function that has returned.
int* volatile g_keptLocal = nullptr;

[[gnu::noinline]] void KeepALocal()
{
    int local = 0;
    g_keptLocal = &local;
}

TEST(PlantedReturnedFrame, DISABLED_AWriteIntoAReturnedFrame)
{
    KeepALocal();
    *g_keptLocal = 1;
}

TEST(ReturnedFramesTest, AWriteIntoAReturnedFrameReportsItself)
{
    const testsupport::ChildRun run =
        testsupport::RunThisBinaryAlone("PlantedReturnedFrame.DISABLED_AWriteIntoAReturnedFrame", {});
    EXPECT_TRUE(run.failed) << run.output;
    EXPECT_NE(run.output.find("stack-use-after-return"), std::string::npos) << run.output;
}

}  // namespace
