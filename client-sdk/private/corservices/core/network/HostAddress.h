// The addresses of one host name, in the order the resolver gives them (IPv6 and IPv4), with the port to connect
// to, or why the name did not resolve. Resolving blocks: it runs on the websocket's name-resolution thread.
#pragma once

#include "corservices/core/network/SocketError.h"

#include <corservices/core/containers/Vector.h>

#include <sys/socket.h>

#include <cstdint>

namespace corservices {

class HostAddress {
public:
    struct Address {
        sockaddr_storage storage;
        socklen_t length;
        int family;
    };

    // A null or empty name, and one the resolver does not know, give HostNotFound and no address.
    HostAddress(const char* name, std::uint16_t port);

    const Vector<Address>& getAddresses() const { return m_addresses; }
    SocketError::Enum getErrorCode() const { return m_errorCode; }

private:
    Vector<Address> m_addresses;
    SocketError::Enum m_errorCode;
};

}  // namespace corservices
