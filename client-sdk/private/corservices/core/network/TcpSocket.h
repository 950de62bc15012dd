// A plain TCP connection of the library: non-blocking from the start, connected to the first address of a host that
// accepts within the deadline, written without SIGPIPE.
#pragma once

#include "corservices/core/network/HostAddress.h"
#include "corservices/core/network/Socket.h"

namespace corservices {

class SocketWait;

class TcpSocket : public Socket {
public:
    TcpSocket() = default;
    ~TcpSocket() override;

    // Tries the addresses in order, each until it accepts or refuses, all within the wait's deadline. The error
    // of the last address tried when none accepts.
    SocketError::Enum connect(const HostAddress& host, const SocketWait& wait);

    long read(void* data, std::size_t size, SocketError::Enum& error) override;
    long write(const void* data, std::size_t size, SocketError::Enum& error) override;
    short getPollEvents(bool wantWrite) const override;
    void close() override;

private:
    SocketError::Enum connectTo(const HostAddress::Address& address, const SocketWait& wait);
};

}  // namespace corservices
