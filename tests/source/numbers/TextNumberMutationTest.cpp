// The fuzz targets' mutation of numbers written inside texts: each number of a listed text is found
// (signed, with a fraction or an exponent), and one written over by a type's end moves the text's
// length word with it, so the reader takes the whole text and what follows it.
#include "fuzz/game/TypeEndMutation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A record of a byte, then `text` as the readers write a text.
ListedFields RecordWithText(const std::string& text)
{
    ListedFields listed;
    listed.bytes = {7, static_cast<uint8_t>(text.size() & 0xff), static_cast<uint8_t>(text.size() >> 8)};
    listed.bytes.insert(listed.bytes.end(), text.begin(), text.end());
    listed.bytes.push_back(9);
    listed.fields.push_back({FieldKind::kTextLength, 1, 2, {}});
    return listed;
}

TEST(TextNumberMutationTest, ANumberInATextTakesATypesEndAndTheLengthMovesWithIt)
{
    struct Case {
        const char* text;
        size_t numbers;
        size_t changed;
        const char* end;
        const char* after;
    };
    const Case cases[] = {
        {"fire_rate:0.25;op_params:-3,4", 3, 1, "-2147483648", "fire_rate:0.25;op_params:-2147483648,4"},
        {"1,2|3,4", 4, 3, "nan", "1,2|3,nan"},
        {"-1", 1, 0, "4294967295", "4294967295"},
        {"1e5 and -", 1, 0, "-0", "-0 and -"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const ListedFields listed = RecordWithText(c.text);
        const std::vector<TextNumber> numbers = NumbersInTexts(listed);
        ASSERT_EQ(numbers.size(), c.numbers);
        std::vector<uint8_t> bytes = listed.bytes;
        ASSERT_TRUE(PutTextNumber(bytes, numbers[c.changed], c.end));
        const size_t length = bytes[1] | (bytes[2] << 8);
        ASSERT_EQ(bytes.size(), 3 + length + 1);
        EXPECT_EQ(std::string(bytes.begin() + 3, bytes.begin() + 3 + static_cast<std::ptrdiff_t>(length)), c.after);
        EXPECT_EQ(bytes.back(), 9) << "what follows the text";
    }
}

TEST(TextNumberMutationTest, ATextWithoutNumbersOrOfNoLengthHasNone)
{
    EXPECT_TRUE(NumbersInTexts(RecordWithText("")).empty());
    EXPECT_TRUE(NumbersInTexts(RecordWithText("no digits - here")).empty());
}

}  // namespace
