// The base of the library's TCP socket family (plain and TLS): a non-blocking socket read and written by one thread
// at a time, whose waits are the caller's (poll on getHandle() for the events getPollEvents names). The base itself
// has no connection: its operations do nothing and answer 0 or false, and its destructor closes nothing.
#pragma once

#include "corservices/core/network/SocketError.h"

#include <corservices/core/memory/RootObject.h>

#include <cstddef>

namespace corservices {

class Socket : public RootObject {
public:
    Socket();
    // Runs this class's own close, which does nothing here: each kind closes what it opened in its own destructor.
    virtual ~Socket();
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;

    // Up to `size` bytes: the count moved; 0 when nothing can move now (wait for getPollEvents); negative when
    // the socket failed or the peer closed, with the reason in `error` (Closed for an orderly end).
    virtual long read(void* data, std::size_t size, SocketError::Enum& error);
    virtual long write(const void* data, std::size_t size, SocketError::Enum& error);
    // The poll events to wait for before reading can go on, or writing too when `wantWrite`.
    virtual short getPollEvents(bool wantWrite) const;
    // Ends the connection; later calls do nothing.
    virtual void close();
    // Says goodbye to the peer where the protocol has a goodbye of its own (TLS), once and without waiting.
    virtual void sendCloseNotify();

    // The system handle to poll; -1 when there is none.
    int getHandle() const { return m_handle; }
    SocketError::Enum getLastError() const { return m_lastError; }

protected:
    int m_handle;
    SocketError::Enum m_lastError;
};

}  // namespace corservices
