// The storage of a connection's large messages, used again: a message read and let go gives its bytes back here,
// and the next large message is received into them instead of into fresh memory the system must map and fault
// in page by page. Small messages cost less to allocate than to share a lock for, so they never come here.
// Shared by the stream that receives and the buffers handed to readers on any thread, which may outlive it.
#pragma once

#include "corservices/core/locks/CriticalSection.h"

#include <corservices/core/containers/Vector.h>
#include <corservices/core/memory/RefCountedObject.h>

#include <cstddef>

namespace corservices {

class WebSocketBufferPool : public RefCountedObject {
public:
    // Messages of at least this many bytes are received into kept storage.
    static constexpr std::size_t kPooledFrom = std::size_t(64) << 10;

    WebSocketBufferPool();
    WebSocketBufferPool(const WebSocketBufferPool&) = delete;
    WebSocketBufferPool& operator=(const WebSocketBufferPool&) = delete;

    // Empty storage for a message of `size` bytes: kept storage when some is, else nothing reserved.
    Vector<unsigned char> take(std::size_t size);
    // Keeps the storage of a message that was let go, up to a bound on what is kept; the rest is freed.
    void give(Vector<unsigned char>&& bytes);

private:
    CriticalSection m_lock;
    Vector<Vector<unsigned char>> m_spare;
    std::size_t m_spareBytes;
};

}  // namespace corservices
