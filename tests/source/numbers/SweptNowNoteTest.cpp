// The note a crash report prints of what a sweep was sending: the value while it is sent and checked,
// and nothing once the sweep is over, whether it passed or failed, so a crash in a later test names
// no input of an earlier one.
#include "tests/support/game/NumberSweep.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A sweep with no client behind it: nothing to draw, a ping always answered, and a tree whole or not.
testsupport::FieldSweep::Client NoClient(bool whole)
{
    return {.frame = [] {},
            .answersPing = [] { return true; },
            .treeIsWhole =
                [whole](bool) { return whole ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << "torn"; },
            .logic = [] { return static_cast<GameLogicComponent*>(nullptr); },
            .undrawnFrame = {}};
}

TEST(SweptNowNoteTest, TheNoteNamesTheValueWhileItIsSentAndNothingAfterTheSweep)
{
    for (const bool passes : {true, false}) {
        SCOPED_TRACE(passes ? "a sweep that passes" : "a sweep that fails");
        testsupport::FieldSweep sweep(NoClient(passes));
        std::vector<std::string> notes;
        const ::testing::AssertionResult swept = sweep.Sweep(
            "the field", FieldKind::kI32, [&](const std::vector<uint8_t>&) { notes.push_back(testsupport::SweptInputNow()); });
        EXPECT_EQ(static_cast<bool>(swept), passes);
        ASSERT_FALSE(notes.empty());
        EXPECT_EQ(notes.front().rfind("the field = ", 0), 0u) << notes.front();
        EXPECT_EQ(testsupport::SweptInputNow(), "");
    }
}

}  // namespace
