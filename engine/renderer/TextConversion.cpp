// UTF-8 repair and the UTF-8 / 16-bit conversions the font and the game's text display use.
#include "engine/renderer/TextConversion.h"

#include <cstddef>
#include <cstdint>

namespace {

// What the repair does with a byte, by the range it falls in.
enum class ByteAction {
    Drop,          // control bytes and the C1 range
    Keep,          // printable ASCII, tab, line feed, carriage return
    Euro,          // 0x80 in the Windows code page
    NextLine,      // 0x85 in the Windows code page
    Latin1High,    // 0xA0-0xBF: C2 followed by the byte
    Latin1Letter,  // C3 followed by the byte less 0x40
    Lead2,         // starts a two-byte sequence when one continuation byte follows
    Lead3,         // ... three-byte sequence with two continuation bytes
    Lead4,         // ... four-byte sequence with three continuation bytes
};

struct ByteRange {
    uint8_t first;
    uint8_t last;
    ByteAction action;
};

constexpr ByteRange kByteRanges[] = {
    {0x00, 0x08, ByteAction::Drop},
    {0x09, 0x0A, ByteAction::Keep},
    {0x0B, 0x0C, ByteAction::Drop},
    {0x0D, 0x0D, ByteAction::Keep},
    {0x0E, 0x1F, ByteAction::Drop},
    {0x20, 0x7E, ByteAction::Keep},
    {0x7F, 0x7F, ByteAction::Drop},
    {0x80, 0x80, ByteAction::Euro},
    {0x81, 0x84, ByteAction::Drop},
    {0x85, 0x85, ByteAction::NextLine},
    {0x86, 0x9F, ByteAction::Drop},
    {0xA0, 0xBF, ByteAction::Latin1High},
    {0xC0, 0xC1, ByteAction::Latin1Letter},
    {0xC2, 0xDF, ByteAction::Lead2},
    {0xE0, 0xEF, ByteAction::Lead3},
    {0xF0, 0xF4, ByteAction::Lead4},
    {0xF5, 0xFF, ByteAction::Latin1Letter},
};

ByteAction ActionFor(uint8_t c)
{
    for (const ByteRange& range : kByteRanges) {
        if (c >= range.first && c <= range.last)
            return range.action;
    }
    return ByteAction::Drop;
}

bool IsContinuation(uint8_t c) { return c >= 0x80 && c <= 0xBF; }

// Whether `count` continuation bytes follow position `i`.
bool ContinuationsFollow(const std::string& text, size_t i, size_t count)
{
    if (text.size() - i - 1 < count)
        return false;
    for (size_t k = 1; k <= count; ++k) {
        if (!IsContinuation(static_cast<uint8_t>(text[i + k])))
            return false;
    }
    return true;
}

void AppendLatin1Letter(std::string* out, uint8_t c)
{
    out->push_back(static_cast<char>(0xC3));
    out->push_back(static_cast<char>(c - 0x40));
}

// Length of the sequence a lead byte of repaired text starts, with its payload bits.
struct Lead {
    size_t length;
    uint32_t payloadMask;
};

Lead LeadOf(uint8_t c)
{
    if (c < 0x80)
        return {1, 0x7F};
    if (c >= 0xC0 && c <= 0xDF)
        return {2, 0x1F};
    if (c >= 0xE0 && c <= 0xEF)
        return {3, 0x0F};
    if (c >= 0xF0 && c <= 0xF7)
        return {4, 0x07};
    return {0, 0};
}

}  // namespace

std::string WideToUTF8(const std::u16string& text)
{
    std::string out;
    out.reserve(text.size());
    for (const char16_t unit : text) {
        const uint32_t c = unit;
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

std::string SanitizeUTF8(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const uint8_t c = static_cast<uint8_t>(text[i]);
        switch (ActionFor(c)) {
        case ByteAction::Drop:
            break;
        case ByteAction::Keep:
            out.push_back(static_cast<char>(c));
            break;
        case ByteAction::Euro:
            out += "\xE2\x82\xAC";
            break;
        case ByteAction::NextLine:
            out += "\n\r";
            break;
        case ByteAction::Latin1High:
            out.push_back(static_cast<char>(0xC2));
            out.push_back(static_cast<char>(c));
            break;
        case ByteAction::Latin1Letter:
            AppendLatin1Letter(&out, c);
            break;
        case ByteAction::Lead2:
            if (!ContinuationsFollow(text, i, 1)) {
                AppendLatin1Letter(&out, c);
                break;
            }
            // C2 80 to C2 9F encode the C1 control characters.
            if (!(c == 0xC2 && static_cast<uint8_t>(text[i + 1]) <= 0x9F))
                out.append(text, i, 2);
            i += 1;
            break;
        case ByteAction::Lead3:
        case ByteAction::Lead4: {
            const size_t continuations = ActionFor(c) == ByteAction::Lead3 ? 2 : 3;
            if (!ContinuationsFollow(text, i, continuations)) {
                AppendLatin1Letter(&out, c);
                break;
            }
            out.append(text, i, continuations + 1);
            i += continuations;
            break;
        }
        }
    }
    return out;
}

std::u16string UTF8ToWide(const std::string& text)
{
    const std::string clean = SanitizeUTF8(text);
    std::u16string out;
    out.reserve(clean.size());
    size_t i = 0;
    while (i < clean.size()) {
        const Lead lead = LeadOf(static_cast<uint8_t>(clean[i]));
        // Repaired text holds whole sequences only; stop rather than read past a broken one.
        if (lead.length == 0 || clean.size() - i < lead.length)
            break;
        uint32_t codePoint = static_cast<uint8_t>(clean[i]) & lead.payloadMask;
        for (size_t k = 1; k < lead.length; ++k)
            codePoint = (codePoint << 6) | (static_cast<uint8_t>(clean[i + k]) & 0x3F);
        i += lead.length;
        if (codePoint <= 0xFFFF) {
            out.push_back(static_cast<char16_t>(codePoint));
        } else {
            out.push_back(static_cast<char16_t>(0xD7C0 + (codePoint >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (codePoint & 0x3FF)));
        }
    }
    return out;
}
