// Key/value tables read from text.
#include "engine/util/KeyValueText.h"

#include <gtest/gtest.h>

namespace {

// Parses short texts into a KeyValueTable and reads values back, raw or converted to numbers and
// pairs. Both separators are arguments, so each test picks its own.
TEST(ParseKeyValueText, FirstValueWinsAndEmptyLinesAreSkipped)
{
    const KeyValueTable table = ParseKeyValueText("a|1\nb|2\n\na|3\nlonely\nc|\nd|4|extra", '\n', '|');
    // Seven lines, less the empty one and the repeated a, leave five keys.
    EXPECT_EQ(table.size(), 5u);
    EXPECT_EQ(table.at("a"), "1");
    EXPECT_EQ(table.at("b"), "2");
    EXPECT_EQ(table.at("lonely"), "");  // no second field reads as empty
    EXPECT_EQ(table.at("c"), "");
    EXPECT_EQ(table.at("d"), "4");
}

TEST(KeyValueText, TypedLookupsWithDefaults)
{
    // Entries are split at semicolons here, which leaves the comma free to separate the two halves
    // of a pair.
    const KeyValueTable table =
        ParseKeyValueText("f|2.5;i|-12;v|1.5,-2;p|3,4;one|7", ';', '|');
    EXPECT_EQ(GetKeyValueWithDefault(table, "i", "d"), "-12");
    EXPECT_EQ(GetKeyValueWithDefault(table, "x", "d"), "d");
    EXPECT_FLOAT_EQ(GetKeyValueFloat(table, "f", 9.0f), 2.5f);
    EXPECT_FLOAT_EQ(GetKeyValueFloat(table, "x", 9.0f), 9.0f);
    EXPECT_EQ(GetKeyValueInt(table, "i", 9), -12);
    EXPECT_EQ(GetKeyValueInt(table, "x", 9), 9);

    EXPECT_EQ(GetKeyValueVec2(table, "v", {9, 9}), (CL_Vec2<float>{1.5f, -2.0f}));
    EXPECT_EQ(GetKeyValueVec2(table, "x", {9, 9}), (CL_Vec2<float>{9, 9}));
    // The default stands in only for a missing key: a present value without a second half gives 0
    // there, not 9.
    EXPECT_EQ(GetKeyValueVec2(table, "one", {9, 9}), (CL_Vec2<float>{7, 0}));  // no comma
    EXPECT_EQ(GetKeyValueIntPair(table, "p", {9, 9}), (CL_Vec2<int>{3, 4}));
    EXPECT_EQ(GetKeyValueIntPair(table, "one", {9, 9}), (CL_Vec2<int>{7, 0}));
}

}  // namespace
