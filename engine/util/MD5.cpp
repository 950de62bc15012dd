// MD5 as RFC 1321 gives it. The block function is written out step by step, reading the message
// words straight from the caller's bytes, so whole blocks never pass through the context buffer.
#include "engine/util/MD5.h"

#include "engine/util/LittleEndian.h"
#include "engine/util/NumberText.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr uint32_t Rotl(uint32_t x, int n)
{
    return (x << n) | (x >> (32 - n));
}

// The four round functions: F with one operation fewer, G as a sum of its two disjoint halves so
// that the half not waiting for x can be worked out early.
constexpr uint32_t F(uint32_t x, uint32_t y, uint32_t z) { return z ^ (x & (y ^ z)); }
constexpr uint32_t G(uint32_t x, uint32_t y, uint32_t z) { return (x & z) + (y & ~z); }
constexpr uint32_t H(uint32_t x, uint32_t y, uint32_t z) { return x ^ y ^ z; }
constexpr uint32_t I(uint32_t x, uint32_t y, uint32_t z) { return y ^ (x | ~z); }

template <uint32_t (*Round)(uint32_t, uint32_t, uint32_t)>
inline void Step(uint32_t& a, uint32_t b, uint32_t c, uint32_t d, uint32_t word, int shift, uint32_t constant)
{
    // The sum that does not wait for the previous step goes first, shortening the chain.
    a = b + Rotl(a + word + constant + Round(b, c, d), shift);
}

// Runs the block function over `blocks` consecutive 64-byte blocks.
void MD5Transform(uint32_t state[4], const uint8_t* data, size_t blocks)
{
    uint32_t a = state[0];
    uint32_t b = state[1];
    uint32_t c = state[2];
    uint32_t d = state[3];
    for (; blocks > 0; --blocks, data += 64) {
        uint32_t x[16];
        for (int i = 0; i < 16; ++i)
            x[i] = ReadU32LE(data + 4 * i);
        const uint32_t aa = a, bb = b, cc = c, dd = d;

        Step<F>(a, b, c, d, x[0], 7, 0xd76aa478);
        Step<F>(d, a, b, c, x[1], 12, 0xe8c7b756);
        Step<F>(c, d, a, b, x[2], 17, 0x242070db);
        Step<F>(b, c, d, a, x[3], 22, 0xc1bdceee);
        Step<F>(a, b, c, d, x[4], 7, 0xf57c0faf);
        Step<F>(d, a, b, c, x[5], 12, 0x4787c62a);
        Step<F>(c, d, a, b, x[6], 17, 0xa8304613);
        Step<F>(b, c, d, a, x[7], 22, 0xfd469501);
        Step<F>(a, b, c, d, x[8], 7, 0x698098d8);
        Step<F>(d, a, b, c, x[9], 12, 0x8b44f7af);
        Step<F>(c, d, a, b, x[10], 17, 0xffff5bb1);
        Step<F>(b, c, d, a, x[11], 22, 0x895cd7be);
        Step<F>(a, b, c, d, x[12], 7, 0x6b901122);
        Step<F>(d, a, b, c, x[13], 12, 0xfd987193);
        Step<F>(c, d, a, b, x[14], 17, 0xa679438e);
        Step<F>(b, c, d, a, x[15], 22, 0x49b40821);

        Step<G>(a, b, c, d, x[1], 5, 0xf61e2562);
        Step<G>(d, a, b, c, x[6], 9, 0xc040b340);
        Step<G>(c, d, a, b, x[11], 14, 0x265e5a51);
        Step<G>(b, c, d, a, x[0], 20, 0xe9b6c7aa);
        Step<G>(a, b, c, d, x[5], 5, 0xd62f105d);
        Step<G>(d, a, b, c, x[10], 9, 0x02441453);
        Step<G>(c, d, a, b, x[15], 14, 0xd8a1e681);
        Step<G>(b, c, d, a, x[4], 20, 0xe7d3fbc8);
        Step<G>(a, b, c, d, x[9], 5, 0x21e1cde6);
        Step<G>(d, a, b, c, x[14], 9, 0xc33707d6);
        Step<G>(c, d, a, b, x[3], 14, 0xf4d50d87);
        Step<G>(b, c, d, a, x[8], 20, 0x455a14ed);
        Step<G>(a, b, c, d, x[13], 5, 0xa9e3e905);
        Step<G>(d, a, b, c, x[2], 9, 0xfcefa3f8);
        Step<G>(c, d, a, b, x[7], 14, 0x676f02d9);
        Step<G>(b, c, d, a, x[12], 20, 0x8d2a4c8a);

        Step<H>(a, b, c, d, x[5], 4, 0xfffa3942);
        Step<H>(d, a, b, c, x[8], 11, 0x8771f681);
        Step<H>(c, d, a, b, x[11], 16, 0x6d9d6122);
        Step<H>(b, c, d, a, x[14], 23, 0xfde5380c);
        Step<H>(a, b, c, d, x[1], 4, 0xa4beea44);
        Step<H>(d, a, b, c, x[4], 11, 0x4bdecfa9);
        Step<H>(c, d, a, b, x[7], 16, 0xf6bb4b60);
        Step<H>(b, c, d, a, x[10], 23, 0xbebfbc70);
        Step<H>(a, b, c, d, x[13], 4, 0x289b7ec6);
        Step<H>(d, a, b, c, x[0], 11, 0xeaa127fa);
        Step<H>(c, d, a, b, x[3], 16, 0xd4ef3085);
        Step<H>(b, c, d, a, x[6], 23, 0x04881d05);
        Step<H>(a, b, c, d, x[9], 4, 0xd9d4d039);
        Step<H>(d, a, b, c, x[12], 11, 0xe6db99e5);
        Step<H>(c, d, a, b, x[15], 16, 0x1fa27cf8);
        Step<H>(b, c, d, a, x[2], 23, 0xc4ac5665);

        Step<I>(a, b, c, d, x[0], 6, 0xf4292244);
        Step<I>(d, a, b, c, x[7], 10, 0x432aff97);
        Step<I>(c, d, a, b, x[14], 15, 0xab9423a7);
        Step<I>(b, c, d, a, x[5], 21, 0xfc93a039);
        Step<I>(a, b, c, d, x[12], 6, 0x655b59c3);
        Step<I>(d, a, b, c, x[3], 10, 0x8f0ccc92);
        Step<I>(c, d, a, b, x[10], 15, 0xffeff47d);
        Step<I>(b, c, d, a, x[1], 21, 0x85845dd1);
        Step<I>(a, b, c, d, x[8], 6, 0x6fa87e4f);
        Step<I>(d, a, b, c, x[15], 10, 0xfe2ce6e0);
        Step<I>(c, d, a, b, x[6], 15, 0xa3014314);
        Step<I>(b, c, d, a, x[13], 21, 0x4e0811a1);
        Step<I>(a, b, c, d, x[4], 6, 0xf7537e82);
        Step<I>(d, a, b, c, x[11], 10, 0xbd3af235);
        Step<I>(c, d, a, b, x[2], 15, 0x2ad7d2bb);
        Step<I>(b, c, d, a, x[9], 21, 0xeb86d391);

        a += aa;
        b += bb;
        c += cc;
        d += dd;
    }
    state[0] = a;
    state[1] = b;
    state[2] = c;
    state[3] = d;
}

}  // namespace

void MD5Init(MD5Context* context)
{
    context->bitCount[0] = 0;
    context->bitCount[1] = 0;
    context->state[0] = 0x67452301;
    context->state[1] = 0xefcdab89;
    context->state[2] = 0x98badcfe;
    context->state[3] = 0x10325476;
}

void MD5Update(MD5Context* context, const uint8_t* data, int32_t length)
{
    if (length <= 0)
        return;
    size_t left = static_cast<size_t>(length);
    const size_t buffered = (context->bitCount[0] >> 3) & 63;

    const uint32_t addedBits = static_cast<uint32_t>(left) << 3;
    context->bitCount[0] += addedBits;
    if (context->bitCount[0] < addedBits)
        ++context->bitCount[1];
    context->bitCount[1] += static_cast<uint32_t>(left >> 29);

    if (buffered != 0) {
        const size_t room = 64 - buffered;
        if (left < room) {
            std::memcpy(context->buffer + buffered, data, left);
            return;
        }
        std::memcpy(context->buffer + buffered, data, room);
        MD5Transform(context->state, context->buffer, 1);
        data += room;
        left -= room;
    }
    const size_t blocks = left / 64;
    MD5Transform(context->state, data, blocks);
    std::memcpy(context->buffer, data + blocks * 64, left % 64);
}

void MD5Final(uint8_t digest[16], MD5Context* context)
{
    uint8_t lengthField[8];
    WriteU32LE(lengthField, context->bitCount[0]);
    WriteU32LE(lengthField + 4, context->bitCount[1]);

    // 0x80 and zeros up to 56 bytes modulo 64, then the bit count as it was before padding.
    static constexpr uint8_t kPadding[64] = {0x80};
    const size_t buffered = (context->bitCount[0] >> 3) & 63;
    const size_t padLength = buffered < 56 ? 56 - buffered : 120 - buffered;
    MD5Update(context, kPadding, static_cast<int32_t>(padLength));
    MD5Update(context, lengthField, 8);

    for (int i = 0; i < 4; ++i)
        WriteU32LE(digest + 4 * i, context->state[i]);
}

std::string MD5HexOfText(const std::string& text)
{
    if (text.empty())
        return {};
    MD5Context context;
    MD5Init(&context);
    // The length is a signed 32-bit count, so a longer text goes in slices.
    constexpr size_t kSlice = size_t{1} << 30;
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    for (size_t done = 0; done < text.size(); done += kSlice)
        MD5Update(&context, bytes + done, static_cast<int32_t>(std::min(kSlice, text.size() - done)));
    uint8_t digest[16];
    MD5Final(digest, &context);
    return BytesToHexString(digest, sizeof digest);
}
