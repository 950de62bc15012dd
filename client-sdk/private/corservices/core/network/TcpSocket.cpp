// Connecting address by address, and reads and writes that report "nothing now" rather than block.
#include "corservices/core/network/TcpSocket.h"

#include "corservices/core/network/SocketWait.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace corservices {

// Opens a non-blocking connection and maps the results of recv and send to the socket family's
// terms: a positive count, 0 for try later, -1 with an error. connect() walks the resolved
// addresses and leaves each try to connectTo(), which replaces the handle of the try before. After
// a failed connect the last handle may still be open until close() or the destructor ends it.
TcpSocket::~TcpSocket()
{
    TcpSocket::close();
}

SocketError::Enum TcpSocket::connect(const HostAddress& host, const SocketWait& wait)
{
    if (host.getErrorCode() != SocketError::NoError)
        return host.getErrorCode();
    // The result when the host carries no error but its address list is empty.
    SocketError::Enum error = SocketError::HostNotFound;
    for (const HostAddress::Address& address : host.getAddresses()) {
        error = connectTo(address, wait);
        // Other errors move on to the next address. A canceled or expired wait ends the loop,
        // since the addresses share it and the next one would fail at once.
        if (error == SocketError::NoError || error == SocketError::Canceled || error == SocketError::TimedOut)
            break;
    }
    return error;
}

SocketError::Enum TcpSocket::connectTo(const HostAddress::Address& address, const SocketWait& wait)
{
    close();
    m_handle = ::socket(address.family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_TCP);
    if (m_handle < 0)
        return SocketError::fromErrno(errno);
    const int on = 1;
    ::setsockopt(m_handle, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));
    if (::connect(m_handle, reinterpret_cast<const sockaddr*>(&address.storage), address.length) == 0)
        return SocketError::NoError;
    if (errno != EINPROGRESS)
        return SocketError::fromErrno(errno);
    const SocketError::Enum waited = wait.waitFor(m_handle, POLLOUT);
    if (waited != SocketError::NoError)
        return waited;
    // Writable only means that the attempt is over, not that it succeeded. SO_ERROR holds the
    // outcome: 0 becomes NoError, ECONNREFUSED becomes ConnectionRefused.
    int pending = 0;
    socklen_t length = sizeof(pending);
    if (::getsockopt(m_handle, SOL_SOCKET, SO_ERROR, &pending, &length) != 0)
        return SocketError::fromErrno(errno);
    return SocketError::fromErrno(pending);
}

long TcpSocket::read(void* data, std::size_t size, SocketError::Enum& error)
{
    const ssize_t got = ::recv(m_handle, data, size, 0);
    if (got > 0)
        return got;
    // For a stream, 0 bytes means the peer has ended its side. A request for 0 bytes can look the
    // same, so size must be above zero.
    if (got == 0) {
        error = SocketError::Closed;
        return -1;
    }
    // An interrupted call moved nothing either, so it is reported like an empty socket and the
    // caller tries again.
    if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)
        return 0;
    error = SocketError::fromErrno(errno);
    return -1;
}

long TcpSocket::write(const void* data, std::size_t size, SocketError::Enum& error)
{
    const ssize_t sent = ::send(m_handle, data, size, MSG_NOSIGNAL);
    if (sent >= 0)
        return sent;
    if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)
        return 0;
    error = SocketError::fromErrno(errno);
    return -1;
}

short TcpSocket::getPollEvents(bool wantWrite) const
{
    return static_cast<short>(POLLIN | (wantWrite ? POLLOUT : 0));
}

void TcpSocket::close()
{
    if (m_handle < 0)
        return;
    ::close(m_handle);
    // Marks the handle as gone, so a second close cannot hit a number the system has since given
    // to something else.
    m_handle = -1;
}

}  // namespace corservices
