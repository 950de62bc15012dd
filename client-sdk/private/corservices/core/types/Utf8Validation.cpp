// One pass over the bytes with the ranges of RFC 3629's table: the second byte's range depends on the lead byte.
#include "corservices/core/types/Utf8Validation.h"

#include <cstring>

namespace corservices {

namespace {

struct Utf8SequenceRule {
    unsigned char leadFirst;
    unsigned char leadLast;
    unsigned char length;
    unsigned char secondFirst;
    unsigned char secondLast;
};

constexpr Utf8SequenceRule kUtf8SequenceRules[] = {
    {0xC2, 0xDF, 2, 0x80, 0xBF}, {0xE0, 0xE0, 3, 0xA0, 0xBF}, {0xE1, 0xEC, 3, 0x80, 0xBF},
    {0xED, 0xED, 3, 0x80, 0x9F}, {0xEE, 0xEF, 3, 0x80, 0xBF}, {0xF0, 0xF0, 4, 0x90, 0xBF},
    {0xF1, 0xF3, 4, 0x80, 0xBF}, {0xF4, 0xF4, 4, 0x80, 0x8F},
};

const Utf8SequenceRule* findUtf8SequenceRule(unsigned char lead)
{
    for (const Utf8SequenceRule& rule : kUtf8SequenceRules) {
        if (lead >= rule.leadFirst && lead <= rule.leadLast)
            return &rule;
    }
    return nullptr;
}

constexpr std::uint64_t kAsciiWord = sizeof(std::uint64_t);

bool asciiOnly(const unsigned char* bytes)
{
    std::uint64_t word;
    std::memcpy(&word, bytes, sizeof(word));
    return (word & 0x8080808080808080ull) == 0;
}

}  // namespace

bool isValidUtf8(const unsigned char* bytes, std::uint64_t length)
{
    Utf8Validator validator;
    return validator.feed(bytes, length) && validator.isComplete();
}

bool Utf8Validator::feed(const unsigned char* bytes, std::uint64_t length)
{
    for (std::uint64_t at = 0; at < length && m_valid; ++at) {
        // Between sequences, eight bytes of plain ASCII at a time: most text is nothing else.
        if (m_pending == 0) {
            while (length - at >= kAsciiWord && asciiOnly(bytes + at))
                at += kAsciiWord;
            if (at == length)
                break;
        }
        const unsigned char byte = bytes[at];
        if (m_pending > 0) {
            m_valid = byte >= m_nextFirst && byte <= m_nextLast;
            --m_pending;
            m_nextFirst = 0x80;
            m_nextLast = 0xBF;
            continue;
        }
        if (byte < 0x80)
            continue;
        const Utf8SequenceRule* rule = findUtf8SequenceRule(byte);
        if (!rule) {
            m_valid = false;
            break;
        }
        m_pending = static_cast<unsigned char>(rule->length - 1);
        m_nextFirst = rule->secondFirst;
        m_nextLast = rule->secondLast;
    }
    return m_valid;
}

}  // namespace corservices
