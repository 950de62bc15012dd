// The inflater that takes compressed data from the server with the sizes the server states, and the
// packed-file magic test. Every buffer handed in is exactly as long as its data, so ASan catches a
// byte read past it; every result is checked up to and including its terminating zero.
#include "engine/util/HXPack.h"

#include "tests/support/engine/HeadlessTest.h"
#include "tests/support/SanitizedTurn.h"
#include "tests/support/engine/MemoryLimit.h"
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
            InflateToMemory(stream.data(), static_cast<uint32_t>(stream.size()), c.unpackedSize, kMaxUnpackedServerDataSize);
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
        {"size beyond any expansion", stream, 1u << 20, "cannot unpack"},
        {"plain bytes", Bytes{'h', 'e', 'l', 'l', 'o'}, 5, "Unable to inflate"},
    };
    for (const Case& c : cases) {
        m_system.DebugOutput().Clear();
        const Bytes data = c.data;
        EXPECT_FALSE(InflateToMemory(data.data(), static_cast<uint32_t>(data.size()), c.unpackedSize,
                                     kMaxUnpackedServerDataSize))
            << c.what;
        EXPECT_EQ(LogLineCount(), 1u) << c.what;
        EXPECT_TRUE(Logged(c.log)) << c.what << ": " << m_system.DebugOutput().Text();
    }
}

// Bytes that no compressor can shrink, the same on every run.
Bytes Incompressible(size_t size)
{
    Bytes bytes(size);
    uint32_t state = 12345;
    for (uint8_t& byte : bytes) {
        state = state * 1103515245u + 12345u;
        byte = static_cast<uint8_t>(state >> 23);
    }
    return bytes;
}

// Garbage that claims a size just above the limit of its use is refused before anything is
// allocated or inflated; as much garbage could claim a size the limit allows only because the
// stated size is no longer allocated up front.
TEST_F(HXPackTest, ClaimsBeyondTheLimitOfTheirUseAreRefusedUpFront)
{
    struct Case {
        const char* what;
        uint32_t limit;
    };
    const Case cases[] = {
        {"server data", kMaxUnpackedServerDataSize},
        {"a packed file", kMaxUnpackedFileSize},
    };
    for (const Case& c : cases) {
        m_system.DebugOutput().Clear();
        // Enough bytes that deflate could in principle expand them past the limit.
        const Bytes garbage = Incompressible(c.limit / 1000);
        const uint32_t claim = c.limit + 1;
        if (c.limit == kMaxUnpackedFileSize) {
            const Bytes image = testsupport::MakePackedImage(garbage, static_cast<uint32_t>(garbage.size()), claim);
            EXPECT_FALSE(DecompressPackedFile(image.data(), image.size(), nullptr)) << c.what;
        } else {
            EXPECT_FALSE(InflateToMemory(garbage.data(), static_cast<uint32_t>(garbage.size()), claim, c.limit))
                << c.what;
        }
        EXPECT_TRUE(Logged("Compressed data claims " + std::to_string(claim) + " bytes unpacked, more than the " +
                           std::to_string(c.limit) + " allowed"))
            << c.what << ": " << m_system.DebugOutput().Text();
    }
}

// A stream that states 60 MiB but holds 256 KiB: in a process that can take only 16 MiB more, it is
// refused for what it really holds, not for a failed allocation of what it claims.
TEST_F(HXPackTest, MemoryFollowsWhatTheStreamHoldsNotWhatItClaims)
{
    if (testsupport::SanitizedBuild())
        GTEST_SKIP() << "an address-space limit cannot work under the address sanitizer";
    const Bytes data = Incompressible(256 << 10);
    const Bytes stream = testsupport::ZlibCompress(std::string(data.begin(), data.end()));
    EXPECT_TRUE(testsupport::RunWithMemoryHeadroom(16 << 20, [&] {
        return !InflateToMemory(stream.data(), static_cast<uint32_t>(stream.size()), 60 << 20,
                                kMaxUnpackedServerDataSize) &&
               Logged("unpacked to 262144 bytes instead of 62914560");
    }));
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
