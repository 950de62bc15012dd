// The number writers of the JSON printer and the one-line text of a list of numbers.
#include "corservices/core/helpers/NumberText.h"

#include <corservices/core/memory/ContainerAllocator.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <sstream>

namespace corservices {

namespace {

// 10^0 .. 10^64 and 10^0 .. 10^-64, each the double nearest the exact value.
constexpr double kPowersOfTen[65] = {
    1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19,
    1e20, 1e21, 1e22, 1e23, 1e24, 1e25, 1e26, 1e27, 1e28, 1e29, 1e30, 1e31, 1e32, 1e33, 1e34, 1e35, 1e36, 1e37,
    1e38, 1e39, 1e40, 1e41, 1e42, 1e43, 1e44, 1e45, 1e46, 1e47, 1e48, 1e49, 1e50, 1e51, 1e52, 1e53, 1e54, 1e55,
    1e56, 1e57, 1e58, 1e59, 1e60, 1e61, 1e62, 1e63, 1e64
};
constexpr double kNegativePowersOfTen[65] = {
    1e-0, 1e-1, 1e-2, 1e-3, 1e-4, 1e-5, 1e-6, 1e-7, 1e-8, 1e-9, 1e-10, 1e-11, 1e-12, 1e-13, 1e-14, 1e-15, 1e-16,
    1e-17, 1e-18, 1e-19, 1e-20, 1e-21, 1e-22, 1e-23, 1e-24, 1e-25, 1e-26, 1e-27, 1e-28, 1e-29, 1e-30, 1e-31, 1e-32,
    1e-33, 1e-34, 1e-35, 1e-36, 1e-37, 1e-38, 1e-39, 1e-40, 1e-41, 1e-42, 1e-43, 1e-44, 1e-45, 1e-46, 1e-47, 1e-48,
    1e-49, 1e-50, 1e-51, 1e-52, 1e-53, 1e-54, 1e-55, 1e-56, 1e-57, 1e-58, 1e-59, 1e-60, 1e-61, 1e-62, 1e-63, 1e-64
};
constexpr int kLargestPower = 64;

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

// The integer part of `scaled` as one digit. Rounding errors of long digit runs can push it out of 0-9 (far out
// of the range of int, even), so it is bounded before it is converted.
int digitOf(double scaled)
{
    if (!(scaled > 0))
        return 0;
    if (scaled >= 9)
        return 9;
    return static_cast<int>(scaled);
}

// Adds one to the last digit written, carrying through nines (and over the point). When every digit was a nine
// a leading one is put in front of them, if the buffer has room for it; otherwise the number no longer fits and
// the text ends before its first digit.
char* carryIntoLastDigit(char* firstDigit, char* end, const char* buffer, int size)
{
    for (char* at = end - 1; at >= firstDigit; --at) {
        if (*at == '.')
            continue;
        if (*at != '9') {
            ++*at;
            return end;
        }
        *at = '0';
    }
    if (end + 2 > buffer + size)
        return firstDigit;
    std::memmove(firstDigit + 1, firstDigit, static_cast<std::size_t>(end - firstDigit));
    *firstDigit = '1';
    return end + 1;
}

}  // namespace

char* IntToText(int value, char* buffer, unsigned int size)
{
    if (size <= 1)
        return buffer;
    char digits[12];
    char* start = digits + sizeof(digits);
    // The magnitude as unsigned, so the smallest int is written correctly.
    unsigned int magnitude = value < 0 ? 0u - static_cast<unsigned int>(value) : static_cast<unsigned int>(value);
    do {
        *--start = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0)
        *--start = '-';
    const std::size_t length = static_cast<std::size_t>(digits + sizeof(digits) - start);
    const std::size_t copied = std::min<std::size_t>(length, size - 1);
    std::memcpy(buffer, start, copied);
    buffer[copied] = '\0';
    return buffer;
}

char* DoubleToText(double value, char* buffer, int size, int decimals, bool keepTrailingZeros)
{
    if (std::isnan(value))
        return writeWord(buffer, size, "nan");
    if (std::isinf(value))
        return writeWord(buffer, size, value < 0 ? "-inf" : "+inf");
    if (std::fabs(value) > kPowersOfTen[kLargestPower])
        return writeWord(buffer, size, "toobig");
    if (decimals < 0 || decimals > kLargestPower)
        return terminateAt(buffer, buffer, size);

    char* out = buffer;
    const bool negative = value < 0;
    const double magnitude = negative ? -value : value;
    int integerDigits = 0;
    while (integerDigits <= kLargestPower && kPowersOfTen[integerDigits] <= magnitude)
        ++integerDigits;

    // Room for the digits and the point, the terminator and, below 1, the leading zero set aside.
    int room = integerDigits > 0 ? size - 2 : size - 3;
    if (negative && room > 0) {
        *out++ = '-';
        --room;
    }
    if (decimals + integerDigits > room || room <= 0)
        return terminateAt(out, buffer, size);

    char* firstDigit = out;
    double rest = magnitude;
    if (integerDigits == 0)
        *out++ = '0';
    for (int i = integerDigits - 1; i >= 0; --i) {
        const int digit = digitOf(rest * kNegativePowersOfTen[i]);
        *out++ = static_cast<char>('0' + digit);
        rest -= digit * kPowersOfTen[i];
    }
    if (decimals != 0)
        *out++ = '.';

    double scaledFraction = (magnitude - std::floor(magnitude)) * kPowersOfTen[decimals];
    const double remainder = scaledFraction - std::floor(scaledFraction);
    for (int i = decimals - 1; i >= 0; --i) {
        const int digit = digitOf(scaledFraction * kNegativePowersOfTen[i]);
        *out++ = static_cast<char>('0' + digit);
        scaledFraction -= digit * kPowersOfTen[i];
    }
    if (remainder >= 0.5)
        out = carryIntoLastDigit(firstDigit, out, buffer, size);

    if (!keepTrailingZeros && out > firstDigit) {
        for (int removable = decimals - 1; removable > 0 && out[-1] == '0'; --removable)
            --out;
    }
    *out = '\0';
    return out;
}

String getVectorText(const Vector<float>& values)
{
    std::basic_ostringstream<char, std::char_traits<char>, ContainerAllocator<char>> text;
    const char* separator = "";
    for (float value : values) {
        text << separator << value;
        separator = ", ";
    }
    return String(text.str());
}

}  // namespace corservices
