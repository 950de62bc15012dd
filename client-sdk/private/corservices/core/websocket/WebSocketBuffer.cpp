// A message's bytes, moved in once and read in place.
#include <corservices/core/websocket/WebSocketBuffer.h>

#include <utility>

namespace corservices {

WebSocketBuffer::WebSocketBuffer() : m_kind(WebSocketFrame::Binary) {}

WebSocketBuffer::WebSocketBuffer(WebSocketFrame::Enum kind, Vector<unsigned char>&& bytes)
    : m_kind(kind), m_bytes(std::move(bytes))
{
}

WebSocketBuffer::~WebSocketBuffer() = default;

}  // namespace corservices
