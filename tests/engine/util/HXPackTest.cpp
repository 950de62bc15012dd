// The inflater that takes compressed data from the server with the sizes the server states, and the
// packed-file magic test. Every buffer handed in is exactly as long as its data, so ASan catches a
// byte read past it; every result is checked up to and including its terminating zero.
#include "engine/util/HXPack.h"

#include "tests/support/engine/HeadlessTest.h"
#include "tests/support/engine/PackedFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;
using HXPackTest = testsupport::HeadlessTest;

TEST_F(HXPackTest, InflateGivesExactlyTheStatedSizeAndATerminatingZero)
{
    struct Case {
        const char* what;
        std::string text;
        uint32_t unpackedSize;
        std::string want;
    };
    const Case cases[] = {
        {"the whole stream", "hello world", 11, "hello world"},
        // Output stops at the stated size even though the stream holds more.
        {"a stream longer than stated", "hello world", 5, "hello"},
        {"an empty text", "", 0, ""},
    };
    for (const Case& c : cases) {
        const Bytes stream = testsupport::ZlibCompress(c.text);
        const std::unique_ptr<uint8_t[]> out =
            InflateToMemory(stream.data(), static_cast<uint32_t>(stream.size()), c.unpackedSize);
        ASSERT_TRUE(out) << c.what;
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(out.get()), c.unpackedSize), c.want) << c.what;
        EXPECT_EQ(out[c.unpackedSize], 0) << c.what;
    }
}

TEST_F(HXPackTest, InflateRefusesDataThatCannotGiveTheStatedSize)
{
    const Bytes stream = testsupport::ZlibCompress("hello world");
    Bytes corrupt = stream;
    corrupt[4] ^= 0xFF;
    struct Case {
        const char* what;
        Bytes data;
        uint32_t unpackedSize;
        const char* log;
    };
    const Case cases[] = {
        {"stream shorter than stated", stream, 12, "unpacked to 11 bytes instead of 12"},
        {"corrupt stream", corrupt, 11, "Unable to inflate"},
        {"stream cut short", Bytes(stream.begin(), stream.end() - 6), 11, "instead of 11"},
        {"no data", {}, 0, "Unable to inflate"},
        // Refused before anything of that size is allocated: deflate cannot expand this far.
        {"size beyond any expansion", stream, 0xFFFFFFFFu, "cannot unpack"},
        {"plain bytes", Bytes{'h', 'e', 'l', 'l', 'o'}, 5, "Unable to inflate"},
    };
    for (const Case& c : cases) {
        m_system.DebugOutput().Clear();
        const Bytes data = c.data;
        EXPECT_FALSE(InflateToMemory(data.data(), static_cast<uint32_t>(data.size()), c.unpackedSize)) << c.what;
        EXPECT_EQ(LogLineCount(), 1u) << c.what;
        EXPECT_TRUE(Logged(c.log)) << c.what << ": " << m_system.DebugOutput().Text();
    }
}

TEST_F(HXPackTest, PackedFileUnpackedSizeIsWrittenOnlyOnSuccess)
{
    const Bytes image = testsupport::MakePackedFile("packed");
    int32_t size = -7;
    const std::unique_ptr<uint8_t[]> out = DecompressPackedFile(image.data(), image.size(), &size);
    ASSERT_TRUE(out);
    EXPECT_EQ(size, 6);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(out.get())), "packed");

    size = -7;
    const Bytes header(image.begin(), image.begin() + 31);
    EXPECT_FALSE(DecompressPackedFile(header.data(), header.size(), &size));
    EXPECT_EQ(size, -7);
}

TEST(HXPack, OnlyTheSixMagicBytesMarkAPackedFile)
{
    struct Case {
        std::string data;
        bool packed;
    };
    const Case cases[] = {
        {"HXPACK", true},
        {std::string("HXPACK\0\0", 8), true},
        {"HXPAC", false},  // too short to hold the magic
        {"HXPACX", false},
        {"hxpack", false},
        {"", false},
    };
    for (const Case& c : cases) {
        const Bytes data(c.data.begin(), c.data.end());
        EXPECT_EQ(IsPackedFile(data.data(), data.size()), c.packed) << c.data;
    }
    EXPECT_FALSE(IsPackedFile(nullptr, 32));
}

}  // namespace
