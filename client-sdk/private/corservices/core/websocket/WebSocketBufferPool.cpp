// A reader that keeps up lets go of each message before the next is whole, so a few spare buffers serve a steady
// stream; a burst that is not read yet allocates as before.
#include "corservices/core/websocket/WebSocketBufferPool.h"

#include "corservices/core/locks/LockLevels.h"
#include "corservices/core/locks/ScopedCS.h"

#include <utility>

namespace corservices {

namespace {

constexpr std::size_t kMaxSpareBuffers = 4;
constexpr std::size_t kMaxSpareBytes = std::size_t(16) << 20;

}  // namespace

WebSocketBufferPool::WebSocketBufferPool()
    : m_lock("WebSocketBufferPool::m_lock", LockLevels::Unchecked), m_spareBytes(0)
{
}

Vector<unsigned char> WebSocketBufferPool::take(std::size_t size)
{
    Vector<unsigned char> bytes;
    if (size < kPooledFrom)
        return bytes;
    ScopedCS hold(m_lock);
    if (!m_spare.empty()) {
        bytes = std::move(m_spare.back());
        m_spare.pop_back();
        m_spareBytes -= bytes.capacity();
    }
    return bytes;
}

void WebSocketBufferPool::give(Vector<unsigned char>&& bytes)
{
    const std::size_t capacity = bytes.capacity();
    if (capacity < kPooledFrom)
        return;
    bytes.clear();
    ScopedCS hold(m_lock);
    if (m_spare.size() < kMaxSpareBuffers && m_spareBytes + capacity <= kMaxSpareBytes) {
        m_spareBytes += capacity;
        m_spare.push_back(std::move(bytes));
    }
}

}  // namespace corservices
