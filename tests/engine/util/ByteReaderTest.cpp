// The bounded reader at the end of its data: a read that does not fit fails without moving.
#include "engine/util/ByteReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>

namespace {

// The 11 bytes are a little-endian word (4), a text's length word (4), its two letters and one
// byte left over. That odd byte lets the test ask for more than is left and then still read it,
// which shows that a failed read kept the offset at 4 + 4 + 2 = 10.
TEST(ByteReader, ReadsWordsAndTextsUpToTheLastByte)
{
    // An exact-size buffer, so a read past the end trips the sanitizer.
    const uint8_t bytes[] = {0x78, 0x56, 0x34, 0x12, 2, 0, 0, 0, 'h', 'i', 0xAB};
    const auto data = std::make_unique<uint8_t[]>(sizeof bytes);
    std::copy(std::begin(bytes), std::end(bytes), data.get());
    ByteReader reader(data.get(), sizeof bytes);

    uint32_t word = 0;
    ASSERT_TRUE(reader.ReadU32(&word));
    EXPECT_EQ(word, 0x12345678u);
    std::string text;
    ASSERT_TRUE(reader.ReadText(&text));
    EXPECT_EQ(text, "hi");
    EXPECT_EQ(reader.Offset(), 10u);

    EXPECT_FALSE(reader.ReadU32(&word));
    EXPECT_EQ(reader.Take(2), nullptr);
    EXPECT_EQ(reader.Offset(), 10u);
    const uint8_t* last = reader.Take(1);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(*last, 0xAB);
    EXPECT_EQ(reader.Left(), 0u);
    // Taking nothing at the very end succeeds, so a null result means only that the bytes did not
    // fit.
    EXPECT_NE(reader.Take(0), nullptr);
}

TEST(ByteReader, ATextLongerThanTheDataIsRefused)
{
    struct Case {
        std::string image;
        const char* what;
    };
    // Lengths are passed explicitly because the zero bytes would end the strings early, and "ab"
    // stands apart because a hex escape would swallow its letters as digits.
    const Case cases[] = {
        {std::string("\x03\x00\x00\x00" "ab", 6), "one byte short"},
        {std::string("\xFF\xFF\xFF\xFF" "ab", 6), "a length near 4 GiB"},
        {std::string("\x01\x00\x00", 3), "the length word cut short"},
    };
    for (const Case& c : cases) {
        ByteReader reader(reinterpret_cast<const uint8_t*>(c.image.data()), c.image.size());
        std::string text = "kept";
        EXPECT_FALSE(reader.ReadText(&text)) << c.what;
        // A refused text leaves the caller's string untouched.
        EXPECT_EQ(text, "kept") << c.what;
    }
}

}  // namespace
