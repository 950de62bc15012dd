// Where the library's HTTP requests and websocket connections go through a proxy: its host and port, and the
// credentials it asks for. An empty host means no proxy.
#pragma once

#include <corservices/Export.h>
#include <corservices/core/types/String.h>

#include <cstdint>

namespace corservices {

struct CORSERVICES_API HttpProxyConfig {
    HttpProxyConfig() : m_port(0) {}
    HttpProxyConfig(const String& host, std::uint16_t port, const String& user, const String& password)
        : m_host(host), m_port(port), m_user(user), m_password(password)
    {
    }

    bool isEmpty() const { return m_host.isEmpty(); }

    String m_host;
    std::uint16_t m_port;
    String m_user;
    // Never logged.
    String m_password;
};

}  // namespace corservices
