// The body of a request that sends none.
#pragma once

#include "corservices/core/http/HttpEntity.h"

namespace corservices {

class HttpEmptyEntity : public HttpEntity {
public:
    std::uint32_t getContentLength() const override { return 0; }
    Kind getKind() const override { return Empty; }
    HttpEntityBuffer getReadBuffer(std::uint32_t, std::uint32_t) override { return HttpEntityBuffer(); }
    HttpEntityBuffer getWriteBuffer(std::uint32_t, std::uint32_t) override { return HttpEntityBuffer(); }
    std::uint32_t getAvailableSize(std::uint32_t) override { return 0; }
};

}  // namespace corservices
