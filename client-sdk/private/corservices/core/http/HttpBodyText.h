// Whether a body reads as text (UTF-8 without zero bytes), the test behind the printers and getBodyAsString.
#pragma once

#include <corservices/core/types/String.h>

namespace corservices {

class HttpEntity;

// The body as text; `isText` tells whether it read as text (the result is then the empty text). A null, empty or
// streamed body is empty text.
String readBodyText(const HttpEntity* body, bool& isText);

}  // namespace corservices
