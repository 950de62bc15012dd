// Scramble keys: a text unscrambled a word at a time takes the same key bytes, from the same key
// position, as the byte-at-a-time scrambling of the string mover.
#include "engine/util/ScrambleKey.h"

#include "engine/util/MemSerialize.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The text as MemSerializeStringXor writes it: each byte XORed with the key, position by position.
std::string ScrambledByTheMover(const std::string& text, int keyStart, std::string_view key)
{
    std::string copy = text;
    std::vector<uint8_t> bytes(text.size() + 2);
    int offset = 0;
    EXPECT_GE(MemSerializeStringXor(copy, bytes.data(), static_cast<int>(bytes.size()), &offset, true, keyStart, key), 0);
    return std::string(bytes.begin() + 2, bytes.end());
}

constexpr ScrambleKey kKeys[] = {
    ScrambleKey("Q"),        ScrambleKey("ABC"),       ScrambleKey("1234567"),
    ScrambleKey("12345678"), ScrambleKey("123456789"), ScrambleKey("0123456789abcdef"),
    ScrambleKey("0123456789abcdefghijklmnopqrstuv"),  // the longest a key may be
};

TEST(ScrambleKey, UnscramblesAsTheStringMoverScramblesForEveryLengthAndStart)
{
    std::string plain;
    for (int i = 0; i < 70; ++i)
        plain.push_back(static_cast<char>('a' + i % 26));
    for (const ScrambleKey& key : kKeys) {
        for (size_t length = 0; length <= plain.size(); ++length) {
            const std::string text = plain.substr(0, length);
            for (const int start : {0, 1, 2, 6, 7, 8, 9, 15, 16, 17, 40, -1, -8, -17, -2147483647 - 1}) {
                std::string scrambled = ScrambledByTheMover(text, start, key.Text());
                key.Apply(scrambled.data(), scrambled.size(), start);
                ASSERT_EQ(scrambled, text) << "key " << key.Text() << ", length " << length << ", start " << start;
            }
        }
    }
}

TEST(ScrambleKey, AnEmptyKeyLeavesTheBytesAlone)
{
    constexpr ScrambleKey empty("");
    std::string text = "unchanged";
    empty.Apply(text.data(), text.size(), 5);
    EXPECT_EQ(text, "unchanged");
    EXPECT_TRUE(empty.Text().empty());
}

}  // namespace
