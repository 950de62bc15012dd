// The id-value list reader: sections, repeated ids, the count, and the texts it refuses whole.
#include "avatar/IdValueLists.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct IdValueCase {
    const char* text;
    IdValueMap first;
    IdValueMap second;
    int32_t number;
};

IdValueMap ParseTransmuteText(const std::string& text, IdValueMap* second, int32_t* number)
{
    return ParseIdValueLists(text, ',', ':', ';', '|', second, number);
}

TEST(IdValueListsTest, SectionsPairsAndTheCount)
{
    const IdValueCase cases[] = {
        {"5:2,7:1;9:3|4", {{5, 2}, {7, 1}}, {{9, 3}}, 4},
        {"3:1,3:5", {{3, 5}}, {}, 0},
        {"1:2;", {{1, 2}}, {}, 0},
        // A piece without a key separator is skipped, and so is a third section.
        {"7,8:-4;;2:2", {{8, -4}}, {}, 0},
        {";6:1|0;9:9", {}, {{6, 1}}, 0},
        {"1:1;|12", {{1, 1}}, {}, 12},
        {"4:5:6", {{4, 5}}, {}, 0},
    };
    for (const IdValueCase& c : cases) {
        SCOPED_TRACE(c.text);
        IdValueMap second{{100, 100}};
        int32_t number = 99;
        EXPECT_EQ(ParseTransmuteText(c.text, &second, &number), c.first);
        EXPECT_EQ(second, c.second);
        EXPECT_EQ(number, c.number);
    }
}

TEST(IdValueListsTest, EmptyAndRefusedTextsLeaveTheSecondMapAndNumberAlone)
{
    std::string tooMany;
    for (size_t i = 0; i <= kMaxIdValuePairs; ++i)
        tooMany += std::to_string(i) + ":1,";
    const std::string refused[] = {
        "",
        "5:x",
        "a:1",
        "5:2 ",
        "2147483648:1",
        "1:1;2:2|-3",
        "1:1;2:2|many",
        "1:1;2:z|3",
        tooMany,
    };
    for (const std::string& text : refused) {
        SCOPED_TRACE(text.substr(0, 40));
        IdValueMap second{{100, 100}};
        int32_t number = 99;
        EXPECT_TRUE(ParseTransmuteText(text, &second, &number).empty());
        EXPECT_EQ(second, (IdValueMap{{100, 100}}));
        EXPECT_EQ(number, 99);
    }
}

}  // namespace
