// One pass over the bytes with the ranges of RFC 3629's table: the second byte's range depends on the lead byte.
#include "corservices/core/types/Utf8Validation.h"

namespace corservices {

namespace {

struct SequenceRule {
    unsigned char leadFirst;
    unsigned char leadLast;
    unsigned char length;
    unsigned char secondFirst;
    unsigned char secondLast;
};

constexpr SequenceRule kRules[] = {
    {0xC2, 0xDF, 2, 0x80, 0xBF}, {0xE0, 0xE0, 3, 0xA0, 0xBF}, {0xE1, 0xEC, 3, 0x80, 0xBF},
    {0xED, 0xED, 3, 0x80, 0x9F}, {0xEE, 0xEF, 3, 0x80, 0xBF}, {0xF0, 0xF0, 4, 0x90, 0xBF},
    {0xF1, 0xF3, 4, 0x80, 0xBF}, {0xF4, 0xF4, 4, 0x80, 0x8F},
};

const SequenceRule* findRule(unsigned char lead)
{
    for (const SequenceRule& rule : kRules) {
        if (lead >= rule.leadFirst && lead <= rule.leadLast)
            return &rule;
    }
    return nullptr;
}

}  // namespace

bool isValidUtf8(const unsigned char* bytes, std::uint64_t length)
{
    std::uint64_t at = 0;
    while (at < length) {
        const unsigned char lead = bytes[at];
        if (lead < 0x80) {
            ++at;
            continue;
        }
        const SequenceRule* rule = findRule(lead);
        if (!rule || length - at < rule->length)
            return false;
        if (bytes[at + 1] < rule->secondFirst || bytes[at + 1] > rule->secondLast)
            return false;
        for (unsigned k = 2; k < rule->length; ++k) {
            if (bytes[at + k] < 0x80 || bytes[at + k] > 0xBF)
                return false;
        }
        at += rule->length;
    }
    return true;
}

}  // namespace corservices
