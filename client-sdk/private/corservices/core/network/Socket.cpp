// The do-nothing operations of the socket family's base.
#include "corservices/core/network/Socket.h"

namespace corservices {

// Gives the base its neutral behaviour: no handle, reads and writes that fail with -1 and Unknown,
// no events to poll for, and closing or saying goodbye without any effect.
Socket::Socket() : m_handle(-1), m_lastError(SocketError::NoError) {}

Socket::~Socket()
{
    Socket::close();
}

long Socket::read(void*, std::size_t, SocketError::Enum& error)
{
    error = SocketError::Unknown;
    return -1;
}

long Socket::write(void const*, std::size_t, SocketError::Enum& error)
{
    error = SocketError::Unknown;
    return -1;
}

short Socket::getPollEvents(bool) const
{
    return 0;
}

void Socket::close() {}

void Socket::sendCloseNotify() {}

}  // namespace corservices
