// The headless debugger output keeps the newest text within its limit.
#include "platform/system/RecordingDebugOutput.h"

#include <gtest/gtest.h>

namespace {

TEST(RecordingDebugOutputTest, KeepsOnlyTheNewestBytesBeyondItsLimit)
{
    platform::RecordingDebugOutput output(8);
    output.Write("abc");
    output.Write("\n");
    EXPECT_EQ(output.Text(), "abc\n");
    output.Write("defgh");
    EXPECT_EQ(output.Text(), "bc\ndefgh");
    output.Write(std::string(20, 'x') + "end");
    EXPECT_EQ(output.Text(), "xxxxxend");
    output.Clear();
    EXPECT_EQ(output.Text(), "");
}

}  // namespace
