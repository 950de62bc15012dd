// Reads and writes of a stream body go to the lent buffer that holds the offset.
#include "corservices/core/http/HttpStreamEntity.h"

#include <algorithm>
#include <limits>

namespace corservices {

HttpStreamEntity::HttpStreamEntity(const SmartPtr<HttpStreamContextData>& stream, std::uint32_t contentLength)
    : m_stream(stream), m_contentLength(contentLength)
{
    m_stream->setContentLength(contentLength);
}

HttpEntityBuffer HttpStreamEntity::getReadBuffer(std::uint32_t offset, std::uint32_t size)
{
    return m_stream->getBufferView(offset, size);
}

HttpEntityBuffer HttpStreamEntity::getWriteBuffer(std::uint32_t offset, std::uint32_t size)
{
    return m_stream->getBufferView(offset, size);
}

std::uint32_t HttpStreamEntity::getAvailableSize(std::uint32_t offset)
{
    return static_cast<std::uint32_t>(
        std::min<std::uint64_t>(m_stream->getAvailableSize(offset), std::numeric_limits<std::uint32_t>::max()));
}

}  // namespace corservices
