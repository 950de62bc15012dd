// The number writers of the JSON printer and the one-line text of a list of numbers.
#include "corservices/core/helpers/NumberText.h"

#include <corservices/core/types/StringStream.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace corservices {

namespace {

// Magnitudes above this are "toobig": the integer digits of a number never run past 65.
constexpr double kLargest = 1e64;
constexpr int kMostDecimals = 64;
// A spare leading digit for a carry, 65 integer digits, the point, and one decimal past the most asked for.
constexpr std::size_t kDigitsRoom = 1 + 65 + 1 + kMostDecimals + 1;

// The whole word and its terminator when they fit; nothing otherwise. Returns the end of what was written.
char* writeWord(char* buffer, int size, const char* word)
{
    const int length = static_cast<int>(std::strlen(word));
    if (size < length + 1)
        return buffer;
    std::memcpy(buffer, word, static_cast<std::size_t>(length) + 1);
    return buffer + length;
}

char* terminateAt(char* at, const char* buffer, int size)
{
    if (at < buffer + size)
        *at = '\0';
    return at;
}

// True when the finite, non-negative `magnitude` lies exactly halfway between two numbers of `decimals`
// decimals, that is when magnitude x 2 x 10^decimals is an odd integer. Written as M x 2^e with M odd, that
// product is M x 5^decimals x 2^(e + 1 + decimals), odd exactly when e = -(decimals + 1).
bool isHalfway(double magnitude, int decimals)
{
    const auto bits = std::bit_cast<std::uint64_t>(magnitude);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    const auto biasedExponent = static_cast<int>(bits >> 52);
    const std::uint64_t mantissa = biasedExponent == 0 ? fraction : fraction | (std::uint64_t{1} << 52);
    if (mantissa == 0)
        return false;
    const int exponent = (biasedExponent == 0 ? 1 : biasedExponent) - 1075;
    return exponent + std::countr_zero(mantissa) == -(decimals + 1);
}

// Adds one to the last digit of the text ending at `end`, carrying through nines and over the point. The text
// starts with a spare '0' so the carry always lands on a digit.
void carryIntoLastDigit(char* digits, char* end)
{
    for (char* at = end - 1; at >= digits; --at) {
        if (*at == '.')
            continue;
        if (*at != '9') {
            ++*at;
            return;
        }
        *at = '0';
    }
}

// The exact decimal value of `magnitude` rounded to `decimals` decimals, halfway cases away from zero, written
// after a spare leading '0' that a carry out of the first digit turns into '1'. Returns the end of the text.
// The standard conversion rounds from the exact binary value, to even on a tie; only a tie needs more: it is
// written one decimal longer (that decimal being the 5) and rounded up by hand.
char* writeRoundedDigits(double magnitude, int decimals, char* digits)
{
    digits[0] = '0';
    const bool halfway = isHalfway(magnitude, decimals);
    char* end = std::to_chars(digits + 1, digits + kDigitsRoom, magnitude, std::chars_format::fixed,
                              halfway ? decimals + 1 : decimals)
                    .ptr;
    if (!halfway)
        return end;
    --end;
    if (end[-1] == '.')
        --end;
    carryIntoLastDigit(digits, end);
    return end;
}

}  // namespace

char* IntToText(int value, char* buffer, unsigned int size)
{
    if (size <= 1)
        return buffer;
    // Room for the sign and the ten digits of the smallest int.
    char digits[11];
    const char* end = std::to_chars(digits, digits + sizeof(digits), value).ptr;
    const std::size_t copied = std::min<std::size_t>(static_cast<std::size_t>(end - digits), size - 1);
    std::memcpy(buffer, digits, copied);
    buffer[copied] = '\0';
    return buffer;
}

char* DoubleToText(double value, char* buffer, int size, int decimals, bool keepTrailingZeros)
{
    if (std::isnan(value))
        return writeWord(buffer, size, "nan");
    if (std::isinf(value))
        return writeWord(buffer, size, value < 0 ? "-inf" : "+inf");
    if (std::fabs(value) > kLargest)
        return writeWord(buffer, size, "toobig");
    if (decimals < 0 || decimals > kMostDecimals)
        return terminateAt(buffer, buffer, size);

    const bool negative = value < 0;
    char digits[kDigitsRoom];
    const char* digitsEnd = writeRoundedDigits(std::fabs(value), decimals, digits);
    const char* first = digits[0] == '0' ? digits + 1 : digits;
    const auto length = static_cast<int>(digitsEnd - first);
    // The integer digits counted on the rounded text, so a carry that adds a digit (9.9999996 to 10.000000) is
    // measured with the rest: the number is written whole or not at all. A lone 0 counts as none.
    const int integerLength = static_cast<int>(std::find(first, digitsEnd, '.') - first);
    const int integerDigits = integerLength == 1 && *first == '0' ? 0 : integerLength;

    // Room for the digits and the point, the terminator and, below 1, the leading zero set aside.
    char* out = buffer;
    int room = integerDigits > 0 ? size - 2 : size - 3;
    if (negative && room > 0) {
        *out++ = '-';
        --room;
    }
    if (decimals + integerDigits > room || room <= 0)
        return terminateAt(out, buffer, size);

    std::memcpy(out, first, static_cast<std::size_t>(length));
    out += length;
    if (!keepTrailingZeros) {
        for (int removable = decimals - 1; removable > 0 && out[-1] == '0'; --removable)
            --out;
    }
    *out = '\0';
    return out;
}

String getVectorText(const Vector<float>& values)
{
    StringStream text;
    const char* separator = "";
    for (float value : values) {
        text << separator << value;
        separator = ", ";
    }
    return text.getContent();
}

}  // namespace corservices
