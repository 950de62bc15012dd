// Conversions between the library's UTF-8 text and the other text forms at its edges: UTF-16 (16-bit units) and
// "ANSI", which here always means ISO-8859-1 (Latin-1) and never a code page of the system. Each function returns
// a new string and leaves its input alone; none keeps state.
#pragma once

#include <corservices/Export.h>
#include <corservices/core/containers/BasicString.h>

namespace corservices {

namespace StringEncoding {

// Each 16-bit unit on its own: a character outside the Basic Multilingual Plane, given as two surrogates, becomes
// two three-byte sequences.
CORSERVICES_API BasicString<char> getUtf8FromUtf16(const BasicString<char16_t>& utf16);
// Stops at the first byte it cannot convert (reported as a failed check) and returns the units converted so far.
CORSERVICES_API BasicString<char16_t> getUtf16FromUtf8(const BasicString<char>& utf8);
CORSERVICES_API BasicString<char> getUtf8FromAnsi(const BasicString<char>& ansi);
// Code points above 255 (and malformed or cut-off sequences) become '#'.
CORSERVICES_API BasicString<char> getAnsiFromUtf8(const BasicString<char>& utf8);
CORSERVICES_API BasicString<char16_t> getUtf16FromAnsi(const BasicString<char>& ansi);
CORSERVICES_API BasicString<char> getAnsiFromUtf16(const BasicString<char16_t>& utf16);

}  // namespace StringEncoding

}  // namespace corservices
