// Replies built in memory, for code that reads a finished response without a request behind it.
#pragma once

#include "corservices/core/http/HttpBinaryEntity.h"

#include <corservices/core/http/HttpResponse.h>
#include <corservices/core/memory/Allocation.h>

#include <algorithm>
#include <cstdint>
#include <string>

namespace cstest {

// A response with `status`, no headers and `body` (no entity when the body is empty).
inline corservices::HttpResponse responseWithBody(std::uint32_t status, const std::string& body)
{
    using namespace corservices;
    SmartPtr<HttpEntity> entity;
    if (!body.empty()) {
        entity = SmartPtr<HttpEntity>(newObject<HttpBinaryEntity>(CORSERVICES_HERE));
        const HttpEntityBuffer view = entity->getWriteBuffer(0, static_cast<std::uint32_t>(body.size()));
        std::copy(body.begin(), body.end(), view.m_data);
    }
    return HttpResponse(status, HttpHeader(), entity);
}

}  // namespace cstest
