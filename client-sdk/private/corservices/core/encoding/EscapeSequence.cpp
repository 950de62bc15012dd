// JSON string escaping (sized exactly in a first pass) and the removal of escape characters.
#include <corservices/core/encoding/EscapeSequence.h>

#include "corservices/core/encoding/JsonEscape.h"

#include <cstdio>
#include <cstring>

namespace corservices {

namespace EscapeSequence {

namespace {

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
        const char escape = jsonEscapeOf(static_cast<unsigned char>(*at));
        needed += escape == 0 ? 1 : (escape == 'u' ? 6 : 2);
    }
    result.reserve(needed);
    for (const char* at = text; *at != 0; ++at) {
        const auto c = static_cast<unsigned char>(*at);
        const char escape = jsonEscapeOf(c);
        if (escape == 0) {
            result += char(c);
        } else if (escape == 'u') {
            char unicode[8];
            std::snprintf(unicode, sizeof(unicode), "\\u%04x", unsigned(c));
            result += unicode;
        } else {
            result += '\\';
            result += escape;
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
