// SHA-1 and SHA-256 against the published digests (FIPS 180 examples, the million-'a' message, the padding
// boundaries), fed whole and in pieces, with every form of the block functions this processor runs, and those
// forms held against each other.
#include "corservices/core/crypto/Sha1.h"
#include "corservices/core/crypto/Sha256.h"
#include "corservices/core/crypto/ShaCompress.h"

#include "tests/client-sdk/crypto/EveryShaForm.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

using corservices::Sha1;
using corservices::Sha256;

// A conversion of its own, independent of the library's text form, so that the two can be checked
// against each other.
std::string toHex(const std::uint8_t* bytes, std::size_t size)
{
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (std::size_t i = 0; i < size; ++i) {
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 15];
    }
    return text;
}

template <class Hash>
std::string digestHex(Hash& hash)
{
    // Reading the digest does not end the message, so a caller may go on adding to the same hash
    // afterwards.
    return hash.getHash().getUtf8();
}

template <class Hash>
std::string hashOf(const std::string& message)
{
    Hash hash;
    hash.add(message.data(), message.size());
    return digestHex(hash);
}

std::string repeated(const std::string& text, std::size_t times)
{
    std::string result;
    for (std::size_t i = 0; i < times; ++i) {
        result += text;
    }
    return result;
}

// One message with both of its digests, so that the two hashes run over the same list.
struct Vector {
    std::string message;
    const char* sha1;
    const char* sha256;
};

const std::vector<Vector>& publishedVectors()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and the million-byte message is not made again for each form.
    static const std::vector<Vector> vectors = {
        {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709",
         "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d",
         "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", "84983e441c3bd26ebaae4aa1f95129e5e54670f1",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmnopqrst"
         "nopqrstu",
         "a49b2446a02c645bf419f995b67091253a04a259",
         "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
        {repeated("a", 1000000), "34aa973cd4c4daa4f61eeb2bdbad27316534016f",
         "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
        // Around the padding boundary: from 56 buffered bytes on the length needs a second block.
        {repeated("a", 55), "c1c8bbdc22796e28c0e15163d20899b65621d65a",
         "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
        {repeated("a", 56), "c2db330f6083854c99d4b5bfb6e8f29f201be699",
         "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a"},
        {repeated("a", 63), "03f09f5b158a7a8cdad920bddc29b81c18a551f5",
         "7d3e74a05d7db15bce4ad9ec0658ea98e3f06eeecf16b4c6fff2da457ddc2f34"},
        {repeated("a", 64), "0098ba824b5c16427bd7a1122a5a442a25ec644d",
         "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
        {repeated("a", 65), "11655326c708d70319be2610e8a57d9a5b959d3b",
         "635361c48bb9eab14198e76ea8ab7f1a41685d6ad62aa9146d301d4f17eb0ae0"},
        {repeated("a", 119), "ee971065aaa017e0632a8ca6c77bb3bf8b1dfc56",
         "31eba51c313a5c08226adf18d4a359cfdfd8d2e816b13f4af952f7ea6584dcfb"},
        {repeated("a", 120), "f34c1488385346a55709ba056ddd08280dd4c6d6",
         "2f3d335432c70b580af0e8e1b3674a7c020d683aa5f73aaaedfdc55af904c21c"},
        {repeated("a", 128), "ad5b3fdbcb526778c2839d2f151ea753995e26a0",
         "6836cf13bac400e9105071cd6af47084dfacad4e5e302c94bfed24e013afb73e"},
    };
    return vectors;
}

TEST(Sha, PublishedDigests)
{
    cstest::withEveryShaForm([] {
        for (const Vector& vector : publishedVectors()) {
            // The length identifies the message; the text itself may be a million characters long.
            SCOPED_TRACE("message length " + std::to_string(vector.message.size()));
            EXPECT_EQ(hashOf<Sha1>(vector.message), vector.sha1);
            EXPECT_EQ(hashOf<Sha256>(vector.message), vector.sha256);
        }
    });
}

// The same message fed in pieces of every size pattern gives the digest of one add: the buffer joins heads and
// tails with the whole blocks taken straight from the input.
template <class Hash>
void expectPiecewiseMatches(const std::string& message)
{
    // The digest of a single add() is the reference for all the ways of cutting the message up.
    const std::string whole = hashOf<Hash>(message);
    // Sizes on both sides of the block of 64. Pieces of 64 stay aligned, while 63 and 65 shift
    // against the block by one byte each time, so the buffer is met at many fill levels.
    for (std::size_t piece : {1u, 3u, 55u, 63u, 64u, 65u, 127u, 200u}) {
        Hash hash;
        for (std::size_t at = 0; at < message.size(); at += piece) {
            // The last piece is whatever is left: with pieces of 127, a message of 1000 bytes ends
            // with one of 111.
            hash.add(message.data() + at, std::min(piece, message.size() - at));
        }
        EXPECT_EQ(digestHex(hash), whole) << "pieces of " << piece;
    }
    Hash uneven;
    // A fixed seed gives the same cuts on each run, so a failure can be repeated.
    std::mt19937 random(7);
    for (std::size_t at = 0; at < message.size();) {
        // The piece may have length 0, which must change nothing; the loop then simply draws
        // again. The upper limit of 149 allows for pieces that span more than two blocks.
        const std::size_t piece = std::min<std::size_t>(random() % 150, message.size() - at);
        uneven.add(message.data() + at, piece);
        at += piece;
    }
    EXPECT_EQ(digestHex(uneven), whole) << "random pieces";
}

TEST(Sha, PiecewiseFeedingGivesTheWholeDigest)
{
    std::string message;
    // The alphabet does not divide evenly into 64 bytes, so neighbouring blocks differ and taking
    // them in the wrong order would show.
    for (int i = 0; i < 1000; ++i) {
        message += char('a' + i % 26);
    }
    cstest::withEveryShaForm([&message] {
        expectPiecewiseMatches<Sha1>(message);
        expectPiecewiseMatches<Sha256>(message);
    });
}

template <class Hash>
void expectDigestLeavesTheMessageOpen()
{
    Hash hash;
    hash.add("ab", 2);
    const std::string first = digestHex(hash);
    // The padding added for the first read-out must not become part of the message, or this second
    // digest would differ.
    EXPECT_EQ(digestHex(hash), first) << "a second read-out without data between";
    EXPECT_EQ(first, hashOf<Hash>("ab"));
    hash.add("c", 1);
    EXPECT_EQ(digestHex(hash), hashOf<Hash>("abc")) << "bytes added after a digest extend the message";

    const std::string longMessage = repeated("0123456789", 20);
    Hash longHash;
    // 60 bytes, one padding byte and the 8-byte length make 69, more than one block, so the
    // read-out below needs a second block for its padding.
    longHash.add(longMessage.data(), 60);
    digestHex(longHash);  // pads into the buffer beyond the 60 bytes in use
    // The first 4 of these bytes have to complete the block begun with the 60. They must land
    // right after those, over anything the padding wrote there.
    longHash.add(longMessage.data() + 60, longMessage.size() - 60);
    EXPECT_EQ(digestHex(longHash), hashOf<Hash>(longMessage));
}

TEST(Sha, DigestLeavesTheMessageOpen)
{
    expectDigestLeavesTheMessageOpen<Sha1>();
    expectDigestLeavesTheMessageOpen<Sha256>();
}

// The text form is the binary digest in lower-case hexadecimal; the one-shot call hashes exactly its argument.
template <class Hash>
void expectDigestForms()
{
    Hash hash;
    hash.add("abc", 3);
    std::uint8_t digest[Hash::DigestSize];
    hash.getHash(digest);
    EXPECT_EQ(digestHex(hash), toHex(digest, sizeof(digest)));
    // Two characters for each byte: 40 for SHA-1 and 64 for SHA-256.
    EXPECT_EQ(hash.getHash().getLength(), 2 * Hash::DigestSize);

    Hash oneShot;
    // Bytes still pending from earlier must not enter the one-shot digest; otherwise the result
    // would be that of "left overabc".
    oneShot.add("left over", 9);
    EXPECT_EQ(oneShot("abc", 3), toHex(digest, sizeof(digest)).c_str());
    EXPECT_EQ(oneShot(corservices::BasicString<char>("abc")), toHex(digest, sizeof(digest)).c_str());
}

TEST(Sha, DigestForms)
{
    expectDigestForms<Sha1>();
    expectDigestForms<Sha256>();
}

TEST(Sha, ResetStartsANewMessage)
{
    Sha256 hash;
    // Without the reset these bytes would come before "abc"; with it the published digest of "abc"
    // alone is expected.
    hash.add("garbage", 7);
    hash.reset();
    hash.add("abc", 3);
    EXPECT_EQ(digestHex(hash), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

// Every form this processor runs gives the portable form's state, from any state, for runs of one block to
// several pairs of blocks (the vector forms take two at a time) and none. The forms it lacks are named.
TEST(Sha, EveryFormOfTheBlockFunctionsAgreesWithThePortableOne)
{
    namespace compress = corservices::ShaCompress;
    std::mt19937 random(42);
    // Nine blocks, enough for the longest run below.
    std::vector<std::uint8_t> blocks(64 * 9);
    for (std::uint8_t& byte : blocks) {
        byte = std::uint8_t(random());
    }
    // Random words instead of the standard starting values, so a form that ignored the state it
    // was given would fail. SHA-256 uses all eight, SHA-1 the first five.
    std::uint32_t start[8];
    for (std::uint32_t& word : start) {
        word = std::uint32_t(random());
    }
    std::string notHere;
    for (const compress::Variant& variant : compress::variants()) {
        if (!variant.runsHere()) {
            notHere += std::string(" ") + variant.name;
            continue;
        }
        // A count of 0 must leave the state untouched. The odd counts leave a single block over
        // after the pairs, and 4 needs two pairs in a row.
        for (std::uint64_t count : {0u, 1u, 2u, 3u, 4u, 9u}) {
            SCOPED_TRACE(std::string(variant.name) + ", blocks: " + std::to_string(count));
            std::uint32_t portable1[5], form1[5];
            // The size is that of the five-word array, so only the first 20 bytes of the start
            // state are copied.
            std::memcpy(portable1, start, sizeof(portable1));
            std::memcpy(form1, start, sizeof(form1));
            compress::sha1Portable(portable1, blocks.data(), count);
            variant.sha1(form1, blocks.data(), count);
            EXPECT_EQ(0, std::memcmp(portable1, form1, sizeof(portable1))) << "SHA-1";

            std::uint32_t portable256[8], form256[8];
            std::memcpy(portable256, start, sizeof(portable256));
            std::memcpy(form256, start, sizeof(form256));
            compress::sha256Portable(portable256, blocks.data(), count);
            variant.sha256(form256, blocks.data(), count);
            EXPECT_EQ(0, std::memcmp(portable256, form256, sizeof(portable256))) << "SHA-256";
        }
    }
    // A form that cannot run here is no failure, but it is printed so that the gap in coverage
    // shows in the output.
    if (!notHere.empty()) {
        std::printf("forms this processor does not run, not checked here:%s\n", notHere.c_str());
    }
}

// The fastest form that runs is the one chosen; a form the processor lacks, or none of that name, is refused.
TEST(Sha, TheFastestFormThatRunsIsChosen)
{
    namespace compress = corservices::ShaCompress;
    // The list has to be ordered from fastest to slowest for this: the first entry that runs is
    // taken as the fastest, and later ones do not replace it.
    const compress::Variant* fastest = nullptr;
    for (const compress::Variant& variant : compress::variants()) {
        if (variant.runsHere() && !fastest) {
            fastest = &variant;
        }
        if (!variant.runsHere()) {
            // Trying to choose such a form must fail and also leave the current choice alone,
            // which the comparison after the loop confirms.
            EXPECT_FALSE(compress::choose(variant.name)) << variant.name;
        }
    }
    ASSERT_NE(fastest, nullptr);
    // The choice is shared by the whole program, so this relies on earlier tests having put back
    // the form they found.
    EXPECT_STREQ(compress::chosen().name, fastest->name);
    // The portable form has to come last, since any form listed after it would be passed over
    // wherever the portable one runs.
    EXPECT_STREQ(compress::variants().back().name, "portable");
    EXPECT_FALSE(compress::choose("no such form"));
    // The refused name must not have changed the choice.
    EXPECT_STREQ(compress::chosen().name, fastest->name);
}

}  // namespace
