// Base64 of RFC 4648 (standard alphabet, '=' padding, no line breaks): access tokens, authorization headers,
// request signatures and the websocket handshake key.
#pragma once

#include <corservices/Export.h>
#include <corservices/core/containers/BasicString.h>
#include <corservices/core/containers/Vector.h>

namespace corservices {

namespace Base64 {

CORSERVICES_API BasicString<char> encode(const Vector<unsigned char>& bytes);

// Reads characters from the start while they belong to the alphabet and are not '='; the first other character
// ends the input. A final group of two or three characters gives one or two bytes, a single one none. Callers
// depend on the early end (a signing key is the decoding of two Base64 texts run together), so it stays; when
// anything other than '=' padding is left behind, that is logged.
CORSERVICES_API Vector<unsigned char> decode(const BasicString<char>& text);

}  // namespace Base64

}  // namespace corservices
