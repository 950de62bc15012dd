// A message's bytes, moved in once and read in place; a received message's storage goes back to its connection.
#include "corservices/core/websocket/WebSocketBuffer.h"

#include "corservices/core/websocket/WebSocketBufferPool.h"

#include <utility>

namespace corservices {

WebSocketBuffer::WebSocketBuffer() : m_kind(WebSocketFrame::Binary) {}

WebSocketBuffer::WebSocketBuffer(WebSocketFrame::Enum kind, Vector<unsigned char>&& bytes)
    : m_kind(kind), m_bytes(std::move(bytes))
{
}

WebSocketBuffer::WebSocketBuffer(WebSocketFrame::Enum kind, Vector<unsigned char>&& bytes,
                                 const SmartPtr<WebSocketBufferPool>& pool)
    : m_kind(kind), m_bytes(std::move(bytes)), m_pool(pool)
{
}

WebSocketBuffer::~WebSocketBuffer()
{
    if (m_pool.isValid())
        m_pool->give(std::move(m_bytes));
}

}  // namespace corservices
