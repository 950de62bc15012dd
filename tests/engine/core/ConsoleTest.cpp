// The console's line store: its limit, its signal and its reads.
#include "engine/core/Console.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

TEST(ConsoleTest, KeepsTheNewest125LinesOldestFirst)
{
    Console console;
    for (int i = 1; i <= 125; ++i)
        console.AddLine("line " + std::to_string(i));
    ASSERT_EQ(console.GetLineCount(), 125u);
    EXPECT_EQ(console.GetLine(0), "line 1");

    console.AddLine("line 126");
    EXPECT_EQ(console.GetLineCount(), 125u);
    EXPECT_EQ(console.GetLine(0), "line 2");
    EXPECT_EQ(console.GetLine(124), "line 126");

    for (int i = 127; i <= 400; ++i)
        console.AddLine("line " + std::to_string(i));
    EXPECT_EQ(console.GetLineCount(), 125u);
    // With 400 lines added and 125 kept, the oldest survivor is 400 - 125 + 1 = 276.
    EXPECT_EQ(console.GetLine(0), "line 276");
}

TEST(ConsoleTest, TheChangeSignalFiresAfterEachAddOutsideTheLockButNotOnClear)
{
    Console console;
    std::vector<std::string> seen;
    // The slot reads the console from inside the signal, so the new line must already be stored
    // and AddLine must not still hold a lock that these reads need.
    console.GetChangeSignal().connect([&] { seen.push_back(console.GetLine(console.GetLineCount() - 1)); });

    console.AddLine("a");
    console.AddLine("");
    console.Clear();

    // An empty line counts as a line and fires too. A signal from Clear would have added a third
    // entry or thrown.
    EXPECT_EQ(seen, (std::vector<std::string>{"a", ""}));
    EXPECT_EQ(console.GetLineCount(), 0u);
}

TEST(ConsoleTest, ReadingPastTheLastLineThrowsARangeError)
{
    Console console;
    EXPECT_THROW(console.GetLine(0), std::out_of_range);
    console.AddLine("only");
    EXPECT_EQ(console.GetLine(0), "only");
    // EXPECT_THROW checks only the exception's type, so the exact message needs a catch of its
    // own.
    try {
        console.GetLine(1);
        FAIL() << "no range error";
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "invalid deque<T> subscript");
    }
}

}  // namespace
