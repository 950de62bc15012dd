// Name resolution through getaddrinfo, every address kept so that a connect can go on to the next one.
#include "corservices/core/network/HostAddress.h"

#include <netdb.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace corservices {

namespace {

SocketError::Enum resolverError(int code)
{
    switch (code) {
    case EAI_SYSTEM:
        return SocketError::fromErrno(errno);
    case EAI_MEMORY:
        return SocketError::NoResources;
    default:
        return SocketError::HostNotFound;
    }
}

}  // namespace

HostAddress::HostAddress(const char* name, std::uint16_t port) : m_errorCode(SocketError::NoError)
{
    if (name == nullptr || *name == '\0') {
        m_errorCode = SocketError::HostNotFound;
        return;
    }
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_ADDRCONFIG | AI_NUMERICSERV;
    char service[8];
    std::snprintf(service, sizeof(service), "%u", static_cast<unsigned>(port));
    addrinfo* found = nullptr;
    const int code = ::getaddrinfo(name, service, &hints, &found);
    if (code != 0) {
        m_errorCode = resolverError(code);
        return;
    }
    for (const addrinfo* entry = found; entry; entry = entry->ai_next) {
        if (entry->ai_addrlen > sizeof(sockaddr_storage))
            continue;
        Address address{};
        std::memcpy(&address.storage, entry->ai_addr, entry->ai_addrlen);
        address.length = entry->ai_addrlen;
        address.family = entry->ai_family;
        m_addresses.push_back(address);
    }
    ::freeaddrinfo(found);
    if (m_addresses.empty())
        m_errorCode = SocketError::HostNotFound;
}

}  // namespace corservices
