// The characters of a UTF-8 text, as the desktop hands typed text over.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace platform::window {

// The code points of `text` in order. A malformed sequence (a stray continuation byte, a sequence
// cut short, an overlong form, a surrogate, a value past U+10FFFF) is dropped, byte by byte, and
// decoding goes on at the next byte that can start a character.
std::vector<uint32_t> DecodeUtf8(std::string_view text);

}  // namespace platform::window
