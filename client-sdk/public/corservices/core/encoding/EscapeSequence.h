// Escaping of text placed inside a JSON string, and the removal of control and quoting characters from a text.
#pragma once

#include <corservices/Export.h>
#include <corservices/core/containers/BasicString.h>

namespace corservices {

namespace EscapeSequence {

// The text ready to stand between the quotes of a JSON string (without the quotes): '"' and '\' get a backslash,
// 8, 9, 10, 12 and 13 their short escapes, every other byte below 0x20 the form \u00xx; everything else, UTF-8
// bytes included, is copied. A null text gives the empty text.
CORSERVICES_API const BasicString<char> addEscapeCharacters(const char* text);

// The text without any of the bytes 7-13, '"', '\'', '?' and '\\', wherever they stand; the others keep their
// order. A null text gives the empty text.
CORSERVICES_API const BasicString<char> removeEscapeCharacters(const char* text);

}  // namespace EscapeSequence

}  // namespace corservices
