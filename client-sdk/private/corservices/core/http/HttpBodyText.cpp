// Text is read from held bytes only: a stream's bytes belong to the host.
#include "corservices/core/http/HttpBodyText.h"

#include "corservices/core/http/HttpBinaryEntity.h"
#include "corservices/core/types/Utf8Validation.h"

#include <cstring>

namespace corservices {

String readBodyText(const HttpEntity* body, bool& isText)
{
    isText = false;
    if (!body || body->getKind() != HttpEntity::Binary)
        return String();
    const auto& binary = static_cast<const HttpBinaryEntity&>(*body);
    const std::uint32_t size = binary.getContentLength();
    if (size == 0)
        return String();
    const unsigned char* data = binary.getData();
    if (std::memchr(data, 0, size) != nullptr || !isValidUtf8(data, size))
        return String();
    isText = true;
    return String(reinterpret_cast<const char*>(data), size);
}

}  // namespace corservices
