// UTF-8, UTF-16 and Latin-1 conversions. The decoders take outside text: they check every sequence against the end
// of the input before reading it.
#include <corservices/core/types/StringEncoding.h>

#include "corservices/core/errors/SdkAssert.h"
#include "corservices/core/types/StringEncoding_BF.h"
#include "corservices/core/types/Utf8Sequence.h"

#include <cstdint>
#include <cstdio>

namespace corservices {

namespace {

// The check report of a byte that cannot start a convertible sequence: the reason, then the byte as 0x.. text.
void reportUnconvertible(const char* reason, unsigned leadByte)
{
    char message[160];
    std::snprintf(message, sizeof(message),
                  "Unexpected multiple byte character while trying to convert from Utf8 to Unicode %s = %#x", reason,
                  leadByte);
    CORSERVICES_CHECK(false, message, "false");
}

const char* unconvertibleReason(unsigned leadByte)
{
    if (leadByte >= 0xF0 && leadByte <= 0xF4) {
        return "(char will not be UCS2 if we convert)";
    }
    if (leadByte == 0xC0 || leadByte == 0xC1 || leadByte >= 0xF5) {
        // Word for word as hosts have always seen it; it means the byte breaks the UTF-8 rules.
        return "(Not by the "
               "spec)";
    }
    return "(Unexplained)";
}

}  // namespace

namespace StringEncoding_BF {

bool convertUtf16ToUtf8(const BasicString<char16_t>& utf16, BasicString<char>& utf8)
{
    utf8.clear();
    utf8.reserve(utf16.size());
    for (const char16_t unit : utf16) {
        const unsigned u = unit;
        if (u < 0x80) {
            utf8 += char(u);
        } else if (u < 0x800) {
            utf8 += char(0xC0 | (u >> 6));
            utf8 += char(0x80 | (u & 0x3F));
        } else {
            utf8 += char(0xE0 | (u >> 12));
            utf8 += char(0x80 | ((u >> 6) & 0x3F));
            utf8 += char(0x80 | (u & 0x3F));
        }
    }
    return true;
}

bool convertUtf8ToUtf16(const BasicString<char>& utf8, BasicString<char16_t>& result)
{
    result.clear();
    result.reserve(utf8.size());
    const auto* bytes = reinterpret_cast<const unsigned char*>(utf8.data());
    const std::size_t size = utf8.size();
    std::size_t i = 0;
    while (i < size) {
        const unsigned lead = bytes[i];
        unsigned length = 0;
        if (lead < 0x80) {
            length = 1;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
        } else {
            reportUnconvertible(unconvertibleReason(lead), lead);
            return false;
        }
        if (size - i < length) {
            reportUnconvertible("(cut off by the end of the text)", lead);
            return false;
        }
        std::uint32_t unit = lead;
        if (length == 2) {
            unit = ((lead - 0xC0) << 6) + (bytes[i + 1] - 0x80u);
        } else if (length == 3) {
            unit = ((lead - 0xE0) << 12) + ((bytes[i + 1] - 0x80u) << 6) + (bytes[i + 2] - 0x80u);
        }
        result += char16_t(unit & 0xFFFF);
        i += length;
    }
    return true;
}

}  // namespace StringEncoding_BF

namespace StringEncoding {

BasicString<char> getUtf8FromUtf16(const BasicString<char16_t>& utf16)
{
    BasicString<char> result;
    CORSERVICES_CHECK(StringEncoding_BF::convertUtf16ToUtf8(utf16, result), "Unexpected result",
                      "StringEncoding_BF::convertUtf16ToUtf8(utf16, result)");
    return result;
}

BasicString<char16_t> getUtf16FromUtf8(const BasicString<char>& utf8)
{
    BasicString<char16_t> result;
    StringEncoding_BF::convertUtf8ToUtf16(utf8, result);
    return result;
}

BasicString<char> getUtf8FromAnsi(const BasicString<char>& ansi)
{
    BasicString<char> result;
    result.reserve(ansi.size());
    for (const char c : ansi) {
        const unsigned b = static_cast<unsigned char>(c);
        if (b < 0x80) {
            result += c;
            continue;
        }
        result += char(b < 0xC0 ? 0xC2 : 0xC3);
        result += char(0x80 | (b & 0x3F));
    }
    return result;
}

BasicString<char> getAnsiFromUtf8(const BasicString<char>& utf8)
{
    BasicString<char> result;
    if (utf8.empty()) {
        return result;
    }
    result.reserve(utf8.size());
    const char* const end = utf8.data() + utf8.size();
    for (const char* at = utf8.data(); at != end; ++at) {
        const std::uint32_t codePoint = utf8DecodeCodePoint(at, end);
        result += codePoint < 256 ? char(codePoint) : '#';
    }
    return result;
}

BasicString<char16_t> getUtf16FromAnsi(const BasicString<char>& ansi)
{
    const BasicString<char> utf8 = getUtf8FromAnsi(ansi);
    BasicString<char16_t> result;
    CORSERVICES_CHECK(StringEncoding_BF::convertUtf8ToUtf16(utf8, result), "Unexpected result",
                      "StringEncoding_BF::convertUtf8ToUtf16(utf8, result)");
    return result;
}

BasicString<char> getAnsiFromUtf16(const BasicString<char16_t>& utf16)
{
    return getAnsiFromUtf8(getUtf8FromUtf16(utf16));
}

}  // namespace StringEncoding

}  // namespace corservices
