// The UTF-8 reader of the Latin-1 conversion: UTF-8 as first published (RFC 2279), with sequences of up to six
// bytes and nothing validated, so that malformed input still yields a code point, which the conversion turns into
// '#' unless it is below 256. The reader takes outside text: it never reads past the end it is given.
#pragma once

#include <cstdint>

namespace corservices {

// What utf8DecodeCodePoint gives for a sequence the end of the text cuts short: no Latin-1 character.
inline constexpr std::uint32_t Utf8CutOffSequence = 0xFFFFFFFFu;

// The number of bytes, 1 to 6, of the sequence that the byte at `lead` starts. Bit 0x40 is not looked at, so a
// continuation byte met where a lead byte is expected is measured by the same tests (0x80-0x9F give 2).
template <class Iterator>
unsigned utf8SequenceLength(Iterator lead)
{
    const auto byte = static_cast<unsigned char>(*lead);
    if (byte < 0x80) {
        return 1;
    }
    if ((byte & 0x20) == 0) {
        return 2;
    }
    if ((byte & 0x10) == 0) {
        return 3;
    }
    if ((byte & 0x08) == 0) {
        return 4;
    }
    return (byte & 0x04) != 0 ? 6 : 5;
}

// The code point of the sequence that starts at `position`, which is left on the last byte read (the caller steps
// past it). A following byte is taken as 10xxxxxx whatever it is: one below 0x80 makes its term negative and so
// sets every higher bit, one from 0xC0 up spills into the next 6-bit group. A sequence cut short by `end` gives
// Utf8CutOffSequence with `position` on the text's last byte.
template <class Iterator>
std::uint32_t utf8DecodeCodePoint(Iterator& position, Iterator end)
{
    const unsigned length = utf8SequenceLength(position);
    if (length == 1) {
        return static_cast<unsigned char>(*position);
    }
    if (end - position < static_cast<decltype(end - position)>(length)) {
        position = end - 1;
        return Utf8CutOffSequence;
    }
    const unsigned shift = 6 * (length - 1);
    std::uint32_t codePoint = std::uint32_t(static_cast<unsigned char>(*position) & (0xFFu >> (length + 1)))
                              << shift;
    for (unsigned k = 1; k < length; ++k) {
        ++position;
        const int term = int(static_cast<unsigned char>(*position)) - 0x80;
        codePoint |= std::uint32_t(term) << (6 * (length - 1 - k));
    }
    return codePoint;
}

}  // namespace corservices
