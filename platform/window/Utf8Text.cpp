// The UTF-8 decoder.
#include "platform/window/Utf8Text.h"

namespace platform::window {

namespace {

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length a lead byte announces and the bits it carries; 0 for a byte no character starts with.
size_t SequenceLength(unsigned char lead, uint32_t& bits)
{
    if (lead < 0x80) {
        bits = lead;
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        bits = lead & 0x1Fu;
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        bits = lead & 0x0Fu;
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        bits = lead & 0x07u;
        return 4;
    }
    return 0;
}

// The smallest code point each length may carry; a smaller one is an overlong form.
constexpr uint32_t kSmallestOfLength[] = {0, 0, 0x80, 0x800, 0x10000};

}  // namespace

std::vector<uint32_t> DecodeUtf8(std::string_view text)
{
    std::vector<uint32_t> characters;
    size_t at = 0;
    while (at < text.size()) {
        uint32_t codePoint = 0;
        const size_t length = SequenceLength(static_cast<unsigned char>(text[at]), codePoint);
        if (length == 0 || at + length > text.size()) {
            ++at;
            continue;
        }
        size_t taken = 1;
        while (taken < length && IsContinuation(static_cast<unsigned char>(text[at + taken]))) {
            codePoint = (codePoint << 6) | (static_cast<unsigned char>(text[at + taken]) & 0x3Fu);
            ++taken;
        }
        const bool whole = taken == length;
        const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
        if (!whole || codePoint < kSmallestOfLength[length] || surrogate || codePoint > 0x10FFFF) {
            ++at;
            continue;
        }
        characters.push_back(codePoint);
        at += length;
    }
    return characters;
}

}  // namespace platform::window
