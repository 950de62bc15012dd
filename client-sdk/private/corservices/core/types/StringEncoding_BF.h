// The workers behind the library's text conversions (StringEncoding): the library's own, not exported.
#pragma once

#include <corservices/core/containers/BasicString.h>

namespace corservices {

// The workers: each clears its output, reserves as many elements as the input has, converts and says whether the
// whole input converted.
namespace StringEncoding_BF {

bool convertUtf16ToUtf8(const BasicString<char16_t>& utf16, BasicString<char>& utf8);
// Takes one-, two- and three-byte sequences (lead bytes 0x00-0x7F, 0xC2-0xDF, 0xE0-0xEF); the bytes after a lead
// byte are taken as they come. Anything else, or a sequence cut off by the end of the text, is reported and ends
// the conversion with false.
bool convertUtf8ToUtf16(const BasicString<char>& utf8, BasicString<char16_t>& result);

}  // namespace StringEncoding_BF

}  // namespace corservices
