/*
 * Checks the incremental MD5 context and the one-call text helper against the same known digests.
 * The local helpers feed data in pieces of a chosen size and turn the raw 16 bytes into upper-case
 * hex, so the tests compare plain strings. A context goes through MD5Init, then any number of
 * MD5Update calls, then MD5Final. Two tests also read bitCount, the message length in bits held as
 * two 32-bit words, low word first.
 */
#include "engine/util/MD5.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Taking the array by reference fixes its size at 16, so a bare pointer or a shorter array does
// not compile.
std::string Hex(const uint8_t (&digest)[16])
{
    std::string text;
    // Two digits and the terminator; with less room snprintf would cut the second digit.
    char pair[3];
    for (uint8_t byte : digest) {
        std::snprintf(pair, sizeof pair, "%02X", byte);
        text += pair;
    }
    return text;
}

// The digest of `data` fed in pieces of at most `piece` bytes.
std::string DigestInPieces(const std::string& data, size_t piece)
{
    MD5Context context;
    MD5Init(&context);
    const auto* bytes = reinterpret_cast<const uint8_t*>(data.data());
    // The last piece is cut to what is left: 1024 bytes in pieces of 200 make five full pieces and
    // one of 24. Empty data makes no call.
    for (size_t done = 0; done < data.size(); done += piece)
        MD5Update(&context, bytes + done, static_cast<int32_t>(std::min(piece, data.size() - done)));
    uint8_t digest[16];
    MD5Final(digest, &context);
    return Hex(digest);
}

struct KnownDigest {
    std::string text;
    const char* digest;
};

// RFC 1321's test suite, then lengths either side of the padding and block boundaries.
const KnownDigest kKnown[] = {
    {"a", "0CC175B9C0F1B6A831C399E269772661"},
    {"abc", "900150983CD24FB0D6963F7D28E17F72"},
    {"message digest", "F96B697D7CB7938D525A2F31AAF161D0"},
    {"abcdefghijklmnopqrstuvwxyz", "C3FCD3D76192E4007DFB496CCA67E13B"},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "D174AB98D277D9F5A5611C2C9F419D9F"},
    {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
     "57EDF4A22BE3C955AC49DA2E2107B67A"},
    {std::string(55, 'a'), "EF1772B6DFF9A122358552954AD0DF65"},
    {std::string(56, 'a'), "3B0C8AC703F828B04C6C197006D17218"},
    {std::string(57, 'a'), "652B906D60AF96844EBD21B674F35E93"},
    {std::string(63, 'a'), "B06521F39153D618550606BE297466D5"},
    {std::string(64, 'a'), "014842D480B571495A4A0363793F7367"},
    {std::string(65, 'a'), "C743A45E0D2E6A95CB859ADAE0248435"},
    {std::string(119, 'a'), "8A7BD0732ED6A28CE75F6DABC90E1613"},
    {std::string(120, 'a'), "5F61C0CCAD4CAC44C75FF505E1F1E537"},
    {std::string(128, 'a'), "E510683B3F5FFE4093D021808BC6FF70"},
};

TEST(MD5, KnownDigestsAsUpperCaseHex)
{
    for (const KnownDigest& k : kKnown)
        EXPECT_EQ(MD5HexOfText(k.text), k.digest) << k.text.size() << " bytes";
}

TEST(MD5, AnySplitOfTheInputGivesTheSameDigest)
{
    // The values 0 to 255 four times over, so zero bytes and bytes above 127 are hashed too.
    std::string data;
    for (int i = 0; i < 1024; ++i)
        data += static_cast<char>(i & 0xFF);
    const std::string whole = "B2EA9F7FCEA831A4A63B213F41A8855B";
    // MD5 works on blocks of 64 bytes, so these sizes stop just short of a block, fill it exactly,
    // or run past it with a remainder to carry over.
    for (size_t piece : {size_t{1}, size_t{3}, size_t{55}, size_t{63}, size_t{64}, size_t{65}, size_t{200}, data.size()})
        EXPECT_EQ(DigestInPieces(data, piece), whole) << "pieces of " << piece;
    EXPECT_EQ(MD5HexOfText(data), whole);

    EXPECT_EQ(DigestInPieces("abc", 1), "900150983CD24FB0D6963F7D28E17F72");
}

TEST(MD5, EmptyTextGivesEmptyStringButNoBytesStillHaveADigest)
{
    EXPECT_EQ(MD5HexOfText(""), "");
    MD5Context context;
    MD5Init(&context);
    uint8_t digest[16];
    MD5Final(digest, &context);
    EXPECT_EQ(Hex(digest), "D41D8CD98F00B204E9800998ECF8427E");
}

TEST(MD5, NonPositiveLengthsFeedNothing)
{
    MD5Context context;
    MD5Init(&context);
    const uint8_t a = 'a';
    MD5Update(&context, &a, 1);
    const std::vector<uint8_t> junk(16, 'x');
    MD5Update(&context, junk.data(), 0);
    // A negative length must not turn into a huge unsigned one.
    MD5Update(&context, junk.data(), -5);
    EXPECT_EQ(context.bitCount[0], 8u);
    EXPECT_EQ(context.bitCount[1], 0u);
    const uint8_t bc[] = {'b', 'c'};
    MD5Update(&context, bc, 2);
    uint8_t digest[16];
    // The digest is that of "abc", so no junk byte entered the message between 'a' and "bc".
    MD5Final(digest, &context);
    EXPECT_EQ(Hex(digest), "900150983CD24FB0D6963F7D28E17F72");
}

TEST(MD5, BitCountCarriesIntoTheHighWord)
{
    MD5Context context;
    MD5Init(&context);
    // As if 2^29 - 1 bytes had been fed: the next two bytes cross 2^32 bits.
    context.bitCount[0] = 0xFFFFFFF8u;
    const uint8_t two[] = {1, 2};
    // 0xFFFFFFF8 + 16 bits is 0x100000008: 8 stays in the low word and 1 is carried.
    MD5Update(&context, two, 2);
    EXPECT_EQ(context.bitCount[0], 8u);
    EXPECT_EQ(context.bitCount[1], 1u);
}

}  // namespace
