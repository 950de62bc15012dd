// Line tables from text and files.
#include "engine/util/LineTextParser.h"

#include "tests/support/engine/HeadlessTest.h"
#include "tests/support/engine/FileBytes.h"
#include "tests/support/engine/PackedFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Pieces = std::vector<std::string>;

TEST(LineTextParser, SplitsLinesAndStripsCarriageReturns)
{
    // Four '\n' make five lines. The '\r' before "|3" is dropped without splitting its line, and
    // the blank line is kept.
    const LineTextParser parser = LineTextParser::FromText("a|1\r\nb|2|x\r\n\r\nc\r|3\n");
    ASSERT_EQ(parser.GetLineCount(), 5u);
    EXPECT_EQ(parser.GetLine(0), "a|1");
    EXPECT_EQ(parser.GetLine(2), "");
    EXPECT_EQ(parser.GetLine(3), "c|3");
    EXPECT_EQ(parser.GetLine(4), "");  // the text ends in a line end
    // An index outside the table, on either side, reads like a blank line.
    EXPECT_EQ(parser.GetLine(5), "");
    EXPECT_EQ(parser.GetLine(-1), "");

    EXPECT_EQ(parser.GetParsedLine(1, "|"), (Pieces{"b", "2", "x"}));
    // A line past the end has no pieces at all, not one empty piece.
    EXPECT_EQ(parser.GetParsedLine(9, "|"), Pieces{});
}

TEST(LineTextParser, FieldsAndKeys)
{
    const LineTextParser parser = LineTextParser::FromText("\nname|Bob|7\nage|12\nname|Ann\n");
    EXPECT_EQ(parser.GetLineField(1, 1, "|"), "Bob");
    EXPECT_EQ(parser.GetLineField(1, 5, "|"), "");
    // With an empty separator, even a field that exists comes back empty.
    EXPECT_EQ(parser.GetLineField(1, 1, ""), "");

    EXPECT_EQ(parser.FindFieldByKey("name", 2, "|"), "7");  // the first matching line wins
    EXPECT_EQ(parser.FindFieldByKey("age", 1, "|"), "12");
    EXPECT_EQ(parser.FindFieldByKey("age", 2, "|"), "");   // a field the line does not have
    EXPECT_EQ(parser.FindFieldByKey("none", 1, "|"), "");

    // The whole line is 5002 characters long, and that alone makes its one-character first field
    // come back empty.
    const std::string longLine = "k|" + std::string(5000, 'v');
    const LineTextParser longParser = LineTextParser::FromText(longLine);
    EXPECT_EQ(longParser.GetLineField(0, 0, "|"), "");
}

using LineTextParserFileTest = testsupport::HeadlessTest;

TEST_F(LineTextParserFileTest, LoadsFilesAndComplainsWhenEmpty)
{
    testsupport::WriteBytes(m_program.File("table.txt"), testsupport::MakePackedFile("k|v\r\nx|y"));

    LineTextParser parser("table.txt");
    EXPECT_EQ(parser.FindFieldByKey("x", 1, "|"), "y");

    // A failed load also drops the lines loaded before, so the key found above is gone.
    EXPECT_FALSE(parser.LoadFile("missing.txt", true));
    EXPECT_EQ(parser.GetLineCount(), 0u);
    EXPECT_EQ(parser.FindFieldByKey("x", 1, "|"), "");
    EXPECT_TRUE(Logged("ERROR: Load a file first"));
}

}  // namespace
