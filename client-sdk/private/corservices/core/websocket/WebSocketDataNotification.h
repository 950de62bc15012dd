// One received message waiting in its connection's queue until it is read.
#pragma once

#include "corservices/core/websocket/WebSocketBuffer.h"

#include <corservices/core/memory/RefCountedObject.h>
#include <corservices/core/memory/SmartPtr.h>

namespace corservices {

// An entry holds a smart pointer to the buffer, so copying an entry shares the received bytes
// instead of duplicating them.
class WebSocketDataNotification : public RefCountedObject {
public:
    WebSocketDataNotification() = default;
    explicit WebSocketDataNotification(const SmartPtr<WebSocketBuffer>& buffer) : m_buffer(buffer) {}
    // The base is default-constructed, not copied: the new object is counted on its own, whatever
    // references `other` has.
    WebSocketDataNotification(const WebSocketDataNotification& other) : RefCountedObject(), m_buffer(other.m_buffer) {}
    WebSocketDataNotification& operator=(const WebSocketDataNotification& other)
    {
        RefCountedObject::operator=(other);
        m_buffer = other.m_buffer;
        return *this;
    }

    SmartPtr<WebSocketBuffer> m_buffer;
};

}  // namespace corservices
