// JSON string escaping (sized exactly in a first pass) and the removal of escape characters.
#include <corservices/core/encoding/EscapeSequence.h>

#include <cstdio>
#include <cstring>

namespace corservices {

namespace EscapeSequence {

namespace {

// The letter of a two-character escape, or 0 when the byte has none.
char shortEscape(unsigned char c)
{
    switch (c) {
    case '\b':
        return 'b';
    case '\t':
        return 't';
    case '\n':
        return 'n';
    case '\f':
        return 'f';
    case '\r':
        return 'r';
    case '"':
        return '"';
    case '\\':
        return '\\';
    default:
        return 0;
    }
}

bool isEscapeCharacter(unsigned char c)
{
    return (c >= 7 && c <= 13) || c == '"' || c == '\'' || c == '?' || c == '\\';
}

}  // namespace

const BasicString<char> addEscapeCharacters(const char* text)
{
    BasicString<char> result;
    if (text == nullptr) {
        return result;
    }
    std::size_t needed = 0;
    for (const char* at = text; *at != 0; ++at) {
        const auto c = static_cast<unsigned char>(*at);
        needed += shortEscape(c) != 0 ? 2 : (c < 0x20 ? 6 : 1);
    }
    result.reserve(needed);
    for (const char* at = text; *at != 0; ++at) {
        const auto c = static_cast<unsigned char>(*at);
        const char letter = shortEscape(c);
        if (letter != 0) {
            result += '\\';
            result += letter;
        } else if (c < 0x20) {
            char unicode[8];
            std::snprintf(unicode, sizeof(unicode), "\\u%04x", unsigned(c));
            result += unicode;
        } else {
            result += char(c);
        }
    }
    return result;
}

const BasicString<char> removeEscapeCharacters(const char* text)
{
    BasicString<char> result;
    if (text == nullptr) {
        return result;
    }
    result.reserve(std::strlen(text));
    for (const char* at = text; *at != 0; ++at) {
        if (!isEscapeCharacter(static_cast<unsigned char>(*at))) {
            result += *at;
        }
    }
    return result;
}

}  // namespace EscapeSequence

}  // namespace corservices
