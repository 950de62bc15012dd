// A body that passes through the buffers the host lends to a stream: read from them by an upload, written into
// them by a download.
#pragma once

#include "corservices/core/http/HttpEntity.h"
#include "corservices/core/http/HttpStreamContextData.h"

#include <corservices/core/memory/SmartPtr.h>

#include <cstdint>

namespace corservices {

class HttpStreamEntity : public HttpEntity {
public:
    // `contentLength`: the bytes an upload sends; 0 for a download, whose length comes with the reply.
    HttpStreamEntity(const SmartPtr<HttpStreamContextData>& stream, std::uint32_t contentLength);

    std::uint32_t getContentLength() const override { return m_contentLength; }
    Kind getKind() const override { return Stream; }
    HttpEntityBuffer getReadBuffer(std::uint32_t offset, std::uint32_t size) override;
    HttpEntityBuffer getWriteBuffer(std::uint32_t offset, std::uint32_t size) override;
    std::uint32_t getAvailableSize(std::uint32_t offset) override;

    HttpStreamContextData& getStream() const { return *m_stream; }

private:
    SmartPtr<HttpStreamContextData> m_stream;
    const std::uint32_t m_contentLength;
};

}  // namespace corservices
