// The two-way serialisation primitives, with the bounds a reader of peer data needs.
#include "engine/util/MemSerialize.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

TEST(MemSerializeString, MeasuresWritesAndReadsBack)
{
    std::string hello = "hello";
    int offset = 3;
    // With no buffer the call only measures: the offset grows by 2 length bytes and 5 characters,
    // from 3 to 10, while the result counts the characters alone.
    EXPECT_EQ(MemSerializeString(hello, nullptr, 0, &offset, true), 5);
    EXPECT_EQ(offset, 10);

    std::string a = "hi";
    std::string b;
    std::string c = "xyz";
    // One running offset over all three calls adds up the room the buffer needs, 4 + 2 + 5 bytes.
    int size = 0;
    MemSerializeString(a, nullptr, 0, &size, true);
    MemSerializeString(b, nullptr, 0, &size, true);
    MemSerializeString(c, nullptr, 0, &size, true);
    ASSERT_EQ(size, 4 + 2 + 5);

    Bytes buffer(static_cast<size_t>(size));
    int written = 0;
    MemSerializeString(a, buffer.data(), size, &written, true);
    MemSerializeString(b, buffer.data(), size, &written, true);
    MemSerializeString(c, buffer.data(), size, &written, true);
    EXPECT_EQ(written, size);
    // The length comes first as two bytes, low byte first; the empty string still takes its two.
    EXPECT_EQ(buffer, (Bytes{2, 0, 'h', 'i', 0, 0, 3, 0, 'x', 'y', 'z'}));

    // The old contents show that a read replaces the string, even with an empty one.
    std::string ra = "old";
    std::string rb = "old";
    std::string rc;
    int read = 0;
    EXPECT_EQ(MemSerializeString(ra, buffer.data(), size, &read, false), 2);
    EXPECT_EQ(MemSerializeString(rb, buffer.data(), size, &read, false), 0);
    EXPECT_EQ(MemSerializeString(rc, buffer.data(), size, &read, false), 3);
    EXPECT_EQ(read, size);
    EXPECT_EQ(ra, "hi");
    EXPECT_EQ(rb, "");
    EXPECT_EQ(rc, "xyz");
}

TEST(MemSerializeString, ReadNeverPassesTheEndOfTheBuffer)
{
    struct Case {
        const char* what;
        Bytes data;
        int offset;
    };
    // The offset is checked as well as the length: 7 lies beyond three bytes and -2 before them.
    // In the third row a length of 3 has two bytes behind it. In the first row the vector is empty
    // and its data() may be null, yet a read fails there and is not taken for measuring.
    const Case cases[] = {
        {"no length at all", {}, 0},
        {"half a length", {3}, 0},
        {"length beyond the data", {3, 0, 'a', 'b'}, 0},
        {"length of 65535 with nothing after it", {0xFF, 0xFF}, 0},
        {"offset at the end", {1, 0, 'a'}, 3},
        {"offset past the end", {1, 0, 'a'}, 7},
        {"negative offset", {1, 0, 'a'}, -2},
    };
    for (const Case& c : cases) {
        // A copy exactly as long as the data, so ASan sees any byte read past it.
        std::vector<uint8_t> data = c.data;
        std::string text = "untouched";
        int offset = c.offset;
        EXPECT_EQ(MemSerializeString(text, data.data(), static_cast<int>(data.size()), &offset, false), -1)
            << c.what;
        // A failed read moves nothing: the offset still points at the bad field and the string
        // keeps its value.
        EXPECT_EQ(offset, c.offset) << c.what;
        EXPECT_EQ(text, "untouched") << c.what;
    }
}

TEST(MemSerializeString, WriteRefusesASmallBufferAndCutsOverlongStrings)
{
    Bytes buffer(4, 0xEE);
    std::string text = "abc";
    int offset = 0;
    // "abc" needs 2 + 3 = 5 bytes and there are 4. The filler bytes show that not even the length
    // is written before the refusal.
    EXPECT_EQ(MemSerializeString(text, buffer.data(), 4, &offset, true), -1);
    EXPECT_EQ(offset, 0);
    EXPECT_EQ(buffer, Bytes(4, 0xEE));

    // The length field keeps 16 bits: a longer string is stored cut, so the stream stays readable.
    std::string big(70000, 'z');
    int size = 0;
    EXPECT_EQ(MemSerializeString(big, nullptr, 0, &size, true), 65535);
    // 65535 characters and the two length bytes make 65537.
    Bytes out(static_cast<size_t>(size));
    int written = 0;
    MemSerializeString(big, out.data(), size, &written, true);
    std::string back;
    int read = 0;
    EXPECT_EQ(MemSerializeString(back, out.data(), size, &read, false), 65535);
    EXPECT_EQ(back, std::string(65535, 'z'));
}

TEST(MemSerializeStringXor, XorsTheBytesFromTheKeyPositionButNotTheLength)
{
    const std::string key = "ABC";
    // XOR with zero bytes leaves the key bytes themselves in the buffer, so the expected values
    // show which key position each byte took.
    std::string text = std::string("\0\0\0\0", 4);
    Bytes buffer(6);
    int offset = 0;
    // keyStart 4 modulo 3 starts at key[1] and wraps after key[2].
    MemSerializeStringXor(text, buffer.data(), 6, &offset, true, 4, key);
    EXPECT_EQ(buffer, (Bytes{4, 0, 'B', 'C', 'A', 'B'}));

    std::string back;
    int read = 0;
    // Applying XOR twice restores the text, but only with the same key and the same start as the
    // write.
    EXPECT_EQ(MemSerializeStringXor(back, buffer.data(), 6, &read, false, 4, key), 4);
    EXPECT_EQ(back, text);

    // A negative start counts back from the end of the key instead of reading before it.
    offset = 0;
    // -1 + 3 = 2, so the first byte takes key[2], 'C', and the next one wraps to key[0].
    MemSerializeStringXor(text, buffer.data(), 6, &offset, true, -1, key);
    EXPECT_EQ(buffer, (Bytes{4, 0, 'C', 'A', 'B', 'C'}));

    // Measuring is the plain string's size; no key leaves the bytes alone.
    int size = 0;
    std::string hello = "hello";
    MemSerializeStringXor(hello, nullptr, 0, &size, true, 2, key);
    EXPECT_EQ(size, 7);
    Bytes plain(7);
    offset = 0;
    MemSerializeStringXor(hello, plain.data(), 7, &offset, true, 2, "");
    EXPECT_EQ(plain, (Bytes{5, 0, 'h', 'e', 'l', 'l', 'o'}));

    Bytes truncated = {5, 0, 'h'};
    read = 0;
    // The stored length of 5 is checked against the one byte that follows, as for the plain
    // string.
    EXPECT_EQ(MemSerializeStringXor(back, truncated.data(), 3, &read, false, 0, key), -1);
}

TEST(MemSerializeRaw, CopiesBothWaysAndChecksTheBounds)
{
    // The bytes are copied in memory order with no swapping, so the expected 44 33 22 11 is what a
    // little-endian machine holds.
    uint32_t value = 0x11223344;
    Bytes buffer(6, 0);
    int offset = 1;
    EXPECT_TRUE(MemSerializeRaw(&value, buffer.data(), 6, 4, &offset, true));
    EXPECT_EQ(offset, 5);
    EXPECT_EQ(buffer, (Bytes{0, 0x44, 0x33, 0x22, 0x11, 0}));

    uint32_t back = 0;
    offset = 1;
    EXPECT_TRUE(MemSerializeRaw(&back, buffer.data(), 6, 4, &offset, false));
    EXPECT_EQ(back, value);

    // 3 + 4 = 7 passes the end at 6, so neither the offset nor the value may change.
    offset = 3;
    back = 7;
    EXPECT_FALSE(MemSerializeRaw(&back, buffer.data(), 6, 4, &offset, false));
    EXPECT_EQ(offset, 3);
    EXPECT_EQ(back, 7u);

    // Count 0 does nothing at all; no buffer only moves the offset.
    offset = 99;
    // An offset of 99 lies far outside the 6 bytes, but with nothing to copy it is not an error.
    EXPECT_TRUE(MemSerializeRaw(&back, buffer.data(), 6, 0, &offset, false));
    EXPECT_EQ(offset, 99);
    offset = 0;
    EXPECT_TRUE(MemSerializeRaw(&back, nullptr, 0, 4, &offset, true));
    EXPECT_EQ(offset, 4);
}

TEST(WriteStringU32, AppendsLengthAndBytes)
{
    // The 9 already there must survive, since the function appends. Its length field has four
    // bytes, low byte first, not the two of MemSerializeString.
    Bytes out = {9};
    EXPECT_TRUE(WriteStringU32("ab", out));
    EXPECT_EQ(out, (Bytes{9, 2, 0, 0, 0, 'a', 'b'}));
    EXPECT_TRUE(WriteStringU32("", out));
    // The empty string still adds its four length bytes: 7 + 4 = 11.
    EXPECT_EQ(out.size(), 11u);
}

}  // namespace
