// A text body: the bytes of a String up to its first zero byte.
#pragma once

#include "corservices/core/http/HttpBinaryEntity.h"

#include <corservices/core/types/String.h>

namespace corservices {

class HttpStringEntity : public HttpBinaryEntity {
public:
    explicit HttpStringEntity(const String& text) { setBody(text); }

    void setBody(const String& text);
};

}  // namespace corservices
