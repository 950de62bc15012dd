// Base64 of a text's UTF-8 bytes, for the tokens and Basic credentials the library writes itself.
#pragma once

#include <corservices/core/containers/Vector.h>
#include <corservices/core/encoding/Base64.h>
#include <corservices/core/types/String.h>

namespace corservices {

inline String base64OfText(const String& text)
{
    const char* utf8 = text.getUtf8();
    return String(Base64::encode(Vector<unsigned char>(utf8, utf8 + text.getLength())));
}

}  // namespace corservices
