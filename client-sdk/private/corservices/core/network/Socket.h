// The base of the library's TCP socket family (plain and TLS): a non-blocking socket read and written by one thread
// at a time, whose waits are the caller's (poll on getHandle() for the events getPollEvents names). Each kind closes
// what it opened in its own destructor.
#pragma once

#include "corservices/core/network/SocketError.h"

#include <corservices/core/memory/RootObject.h>

#include <cstddef>

namespace corservices {

class Socket : public RootObject {
public:
    Socket() : m_handle(-1) {}
    virtual ~Socket() = default;
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;

    // Up to `size` bytes: the count moved; 0 when nothing can move now (wait for getPollEvents); negative when
    // the socket failed or the peer closed, with the reason in `error` (Closed for an orderly end).
    virtual long read(void* data, std::size_t size, SocketError::Enum& error) = 0;
    virtual long write(const void* data, std::size_t size, SocketError::Enum& error) = 0;
    // The poll events to wait for before reading can go on, or writing too when `wantWrite`.
    virtual short getPollEvents(bool wantWrite) const = 0;
    // Ends the connection; later calls do nothing.
    virtual void close() = 0;
    // Says goodbye to the peer where the protocol has a goodbye of its own (TLS), once and without waiting; plain
    // TCP has none.
    virtual void sendCloseNotify() {}

    // The system handle to poll; -1 when there is none.
    int getHandle() const { return m_handle; }

protected:
    int m_handle;
};

}  // namespace corservices
