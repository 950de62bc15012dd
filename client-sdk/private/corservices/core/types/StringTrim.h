// Trimming of white space at the ends of a byte string, in place. White space is the six bytes the C locale calls
// so (space, tab, line feed, vertical tab, form feed, carriage return); bytes of 0x80 and above never are, so
// UTF-8 sequences stay whole.
#pragma once

#include <corservices/core/containers/BasicString.h>

namespace corservices {

constexpr bool isWhiteSpaceByte(char byte)
{
    return byte == ' ' || (byte >= '\t' && byte <= '\r');
}

inline BasicString<char>& trimLeft(BasicString<char>& text)
{
    std::size_t first = 0;
    while (first < text.size() && isWhiteSpaceByte(text[first]))
        ++first;
    text.erase(0, first);
    return text;
}

inline BasicString<char>& trimRight(BasicString<char>& text)
{
    std::size_t end = text.size();
    while (end > 0 && isWhiteSpaceByte(text[end - 1]))
        --end;
    text.erase(end);
    return text;
}

inline BasicString<char>& trimBoth(BasicString<char>& text)
{
    return trimLeft(trimRight(text));
}

}  // namespace corservices
