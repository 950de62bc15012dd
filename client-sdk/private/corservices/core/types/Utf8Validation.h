// Strict UTF-8 as RFC 3629 defines it: no overlong forms, no surrogates, nothing above U+10FFFF, no sequence cut
// short. For outside bytes that must be text before they are shown or handed on as text.
#pragma once

#include <cstdint>

namespace corservices {

bool isValidUtf8(const unsigned char* bytes, std::uint64_t length);

}  // namespace corservices
