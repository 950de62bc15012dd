// Lower-casing of ASCII letters only: protocol texts (JSON keys, header and parameter names) compare without
// regard to case whatever locale the host has set, and bytes outside A-Z, UTF-8 included, stay as they are.
#pragma once

namespace corservices {

constexpr unsigned char toLowerAscii(unsigned char byte)
{
    return byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte - 'A' + 'a') : byte;
}

constexpr char toLowerAscii(char c)
{
    return static_cast<char>(toLowerAscii(static_cast<unsigned char>(c)));
}

}  // namespace corservices
