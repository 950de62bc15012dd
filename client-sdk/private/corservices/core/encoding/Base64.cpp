// Base64 of RFC 4648 both ways.
#include <corservices/core/encoding/Base64.h>

#include "corservices/core/log/LogStatement.h"

namespace corservices {

namespace Base64 {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The 6-bit value of an alphabet character, -1 for anything else ('=' included).
int characterValue(char c)
{
    if (c >= 'A' && c <= 'Z') {
        return c - 'A';
    }
    if (c >= 'a' && c <= 'z') {
        return c - 'a' + 26;
    }
    if (c >= '0' && c <= '9') {
        return c - '0' + 52;
    }
    if (c == '+') {
        return 62;
    }
    if (c == '/') {
        return 63;
    }
    return -1;
}

// Whether the text goes on after `end` with anything but '=' padding: then decoding stopped early and data was
// left behind. The text itself is not logged: it may be a key.
void reportLeftOver(const BasicString<char>& text, std::size_t end)
{
    std::size_t at = end;
    while (at < text.size() && text[at] == '=') {
        ++at;
    }
    if (at == text.size()) {
        return;
    }
    CORSERVICES_LOG(LogLevel::Warning, LogCategory::Core,
                    "Base64 text of " << text.size() << " characters ends at position " << end
                                      << ": the rest is ignored");
}

}  // namespace

BasicString<char> encode(const Vector<unsigned char>& bytes)
{
    const std::size_t size = bytes.size();
    BasicString<char> text;
    text.reserve((size + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= size; i += 3) {
        const unsigned group = (unsigned(bytes[i]) << 16) | (unsigned(bytes[i + 1]) << 8) | bytes[i + 2];
        text += kAlphabet[(group >> 18) & 63];
        text += kAlphabet[(group >> 12) & 63];
        text += kAlphabet[(group >> 6) & 63];
        text += kAlphabet[group & 63];
    }
    const std::size_t left = size - i;
    if (left == 0) {
        return text;
    }
    const unsigned group = (unsigned(bytes[i]) << 16) | (left == 2 ? unsigned(bytes[i + 1]) << 8 : 0u);
    text += kAlphabet[(group >> 18) & 63];
    text += kAlphabet[(group >> 12) & 63];
    text += left == 2 ? kAlphabet[(group >> 6) & 63] : '=';
    text += '=';
    return text;
}

Vector<unsigned char> decode(const BasicString<char>& text)
{
    Vector<unsigned char> bytes;
    bytes.reserve(text.size());
    unsigned group = 0;
    unsigned taken = 0;
    std::size_t end = 0;
    for (; end < text.size(); ++end) {
        const int value = characterValue(text[end]);
        if (value < 0) {
            break;
        }
        group = (group << 6) | unsigned(value);
        if (++taken == 4) {
            bytes.push_back(static_cast<unsigned char>(group >> 16));
            bytes.push_back(static_cast<unsigned char>(group >> 8));
            bytes.push_back(static_cast<unsigned char>(group));
            group = 0;
            taken = 0;
        }
    }
    reportLeftOver(text, end);
    if (taken == 2) {
        bytes.push_back(static_cast<unsigned char>(group >> 4));
    } else if (taken == 3) {
        bytes.push_back(static_cast<unsigned char>(group >> 10));
        bytes.push_back(static_cast<unsigned char>(group >> 2));
    }
    return bytes;
}

}  // namespace Base64

}  // namespace corservices
