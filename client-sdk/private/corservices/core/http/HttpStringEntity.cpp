// Text bodies stop at their first zero byte, as a C text would.
#include "corservices/core/http/HttpStringEntity.h"

#include <cstring>

namespace corservices {

void HttpStringEntity::setBody(const String& text)
{
    const char* bytes = text.getUtf8();
    assign(bytes, static_cast<std::uint32_t>(std::strlen(bytes)));
}

}  // namespace corservices
