// The string hash, the file hash and the keyed byte scrambler.
#include "engine/util/HashUtils.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

TEST(HashString, KnownValuesAndLengthRules)
{
    EXPECT_EQ(HashString("abc", 0), 0xAAAC3B4Du);
    EXPECT_EQ(HashString("abc", 3), 0xAAAC3B4Du);
    EXPECT_EQ(HashString("", 0), 0x55555555u);
    EXPECT_EQ(HashString(nullptr, 5), 0u);
    EXPECT_EQ(HashString("abc", -1), 0x55555555u);

    // An explicit length hashes through zero bytes; length 0 stops at the first one.
    const char withZero[] = {'a', 0, 'b'};
    EXPECT_EQ(HashString(withZero, 0), HashString("a", 0));
    EXPECT_NE(HashString(withZero, 3), HashString("a", 0));

    // Bytes are taken as unsigned.
    const unsigned char high[] = {0xFF};
    EXPECT_EQ(HashString(high, 1), ((0x55555555u << 5) | (0x55555555u >> 27)) + 0xFFu);
}

TEST(HashFile, HashesTheBytesOfTheFile)
{
    testsupport::TempDir dir;
    const std::string path = dir.File("data.bin");
    {
        std::ofstream out(path, std::ios::binary);
        out.write("ab\0c", 4);
    }
    EXPECT_EQ(HashFile(path), HashString("ab\0c", 4));

    const std::string empty = dir.File("empty.bin");
    std::ofstream(empty, std::ios::binary).close();
    EXPECT_EQ(HashFile(empty), 0x55555555u);

    EXPECT_EQ(HashFile(dir.File("missing.bin")), 0u);
}

TEST(ScrambleBytes, RoundTripsAndBothDirectionsGiveTheSameSum)
{
    const std::vector<uint8_t> original = {0, 1, 2, 250, 255, 128, 7};
    for (uint32_t key : {0u, 1u, 0x12345678u, 0xFFFFFFFFu}) {
        std::vector<uint8_t> data = original;
        const int32_t scrambleSum = ScrambleBytes(data.data(), data.size(), key);
        EXPECT_NE(data, original) << key;
        const int32_t unscrambleSum = UnscrambleBytes(data.data(), data.size(), key);
        EXPECT_EQ(data, original) << key;
        EXPECT_EQ(scrambleSum, unscrambleSum) << key;
    }

    // The first byte moves by key + addend, each next one by one more.
    std::vector<uint8_t> zeros(3, 0);
    ScrambleBytes(zeros.data(), zeros.size(), 1);
    EXPECT_EQ(zeros, (std::vector<uint8_t>{1 + kScrambleAddend, 2 + kScrambleAddend, 3 + kScrambleAddend}));

    // A different key does not restore the bytes.
    std::vector<uint8_t> data = original;
    ScrambleBytes(data.data(), data.size(), 5);
    UnscrambleBytes(data.data(), data.size(), 6);
    EXPECT_NE(data, original);
}

}  // namespace
