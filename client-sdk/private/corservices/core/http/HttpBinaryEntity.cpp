// The in-memory body: one array block from the host, grown by doubling so that a body written in pieces costs
// linear time.
#include "corservices/core/http/HttpBinaryEntity.h"

#include <corservices/core/memory/Allocation.h>

#include <algorithm>
#include <cstring>
#include <limits>

namespace corservices {

HttpBinaryEntity::HttpBinaryEntity() : m_data(nullptr), m_size(0), m_capacity(0) {}

HttpBinaryEntity::~HttpBinaryEntity()
{
    release();
}

HttpEntityBuffer HttpBinaryEntity::getReadBuffer(std::uint32_t offset, std::uint32_t size)
{
    if (offset >= m_size || size == 0)
        return HttpEntityBuffer();
    return HttpEntityBuffer{m_data + offset, std::min(size, m_size - offset)};
}

HttpEntityBuffer HttpBinaryEntity::getWriteBuffer(std::uint32_t offset, std::uint32_t size)
{
    const std::uint64_t end = std::uint64_t(offset) + size;
    if (size == 0 || end > std::numeric_limits<std::uint32_t>::max())
        return HttpEntityBuffer();
    if (end > m_capacity && !reserve(std::max<std::uint64_t>(end, std::uint64_t(m_capacity) * 2)))
        return HttpEntityBuffer();
    m_size = std::max(m_size, static_cast<std::uint32_t>(end));
    return HttpEntityBuffer{m_data + offset, size};
}

void HttpBinaryEntity::assign(const char* bytes, std::uint32_t length)
{
    release();
    if (length == 0)
        return;
    m_data = allocateArray<unsigned char>(length, DefaultAlignment, LibraryCategory, CORSERVICES_HERE);
    if (!m_data)
        failOutOfMemory(length, CORSERVICES_HERE);
    std::memcpy(m_data, bytes, length);
    m_size = length;
    m_capacity = length;
}

bool HttpBinaryEntity::reserve(std::uint64_t capacity)
{
    capacity = std::min<std::uint64_t>(capacity, std::numeric_limits<std::uint32_t>::max());
    unsigned char* grown = allocateArray<unsigned char>(capacity, DefaultAlignment, LibraryCategory, CORSERVICES_HERE);
    if (!grown)
        return false;
    if (m_size != 0)
        std::memcpy(grown, m_data, m_size);
    deleteArray(m_data, CORSERVICES_HERE);
    m_data = grown;
    m_capacity = static_cast<std::uint32_t>(capacity);
    return true;
}

void HttpBinaryEntity::release()
{
    deleteArray(m_data, CORSERVICES_HERE);
    m_data = nullptr;
    m_size = 0;
    m_capacity = 0;
}

}  // namespace corservices
