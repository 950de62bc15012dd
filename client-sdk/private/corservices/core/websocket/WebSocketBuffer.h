// The bytes of one websocket message (or of one frame the library sends), shared through SmartPtr<WebSocketBuffer>
// between the connection that received it and whoever reads it, and the kind of message they make.
#pragma once

#include "corservices/core/websocket/WebSocketFrame.h"

#include <corservices/Export.h>
#include <corservices/core/containers/Vector.h>
#include <corservices/core/memory/RefCountedObject.h>
#include <corservices/core/memory/SmartPtr.h>

#include <cstdint>

namespace corservices {

class WebSocketBufferPool;

class WebSocketBuffer : public RefCountedObject {
public:
    // Empty, of kind Binary.
    WebSocketBuffer();
    // Takes the bytes over; `bytes` is left empty.
    WebSocketBuffer(WebSocketFrame::Enum kind, Vector<unsigned char>&& bytes);
    ~WebSocketBuffer() override;
    // The library's side: takes the bytes over and gives their storage back to `pool` when the buffer goes.
    CORSERVICES_INTERNAL WebSocketBuffer(WebSocketFrame::Enum kind, Vector<unsigned char>&& bytes,
                                         const SmartPtr<WebSocketBufferPool>& pool);

    WebSocketFrame::Enum getKind() const { return m_kind; }
    const unsigned char* getData() const { return m_bytes.data(); }
    std::uint64_t getSize() const { return m_bytes.size(); }
    const Vector<unsigned char>& getBytes() const { return m_bytes; }
    Vector<unsigned char>& getBytes() { return m_bytes; }

private:
    WebSocketFrame::Enum m_kind;
    Vector<unsigned char> m_bytes;
    SmartPtr<WebSocketBufferPool> m_pool;
};

}  // namespace corservices
