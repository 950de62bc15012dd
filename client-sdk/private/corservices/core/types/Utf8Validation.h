// Strict UTF-8 as RFC 3629 defines it: no overlong forms, no surrogates, nothing above U+10FFFF, no sequence cut
// short. For outside bytes that must be text before they are shown or handed on as text, whole or as they arrive
// in pieces.
#pragma once

#include <cstdint>

namespace corservices {

bool isValidUtf8(const unsigned char* bytes, std::uint64_t length);

// Checks text that arrives in pieces, so that a bad byte is found as soon as it arrives; a sequence may be cut
// between two pieces.
class Utf8Validator {
public:
    // False from the first byte that no valid text can hold on.
    bool feed(const unsigned char* bytes, std::uint64_t length);
    // Everything fed so far is valid and ends on a whole character.
    bool isComplete() const { return m_valid && m_pending == 0; }

private:
    bool m_valid = true;
    // Continuation bytes the current sequence still needs, and the range the next one must fall in.
    unsigned char m_pending = 0;
    unsigned char m_nextFirst = 0x80;
    unsigned char m_nextLast = 0xBF;
};

}  // namespace corservices
