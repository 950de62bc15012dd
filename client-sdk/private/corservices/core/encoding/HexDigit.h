// The value of one hexadecimal digit, for every reader of hexadecimal text (byte strings, GUIDs).
#pragma once

namespace corservices {

// 0 to 15 for a digit of either case; -1 for any other byte.
constexpr int hexDigitValue(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

}  // namespace corservices
