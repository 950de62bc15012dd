// The tunnel a websocket connection takes through the configured HTTP proxy: "CONNECT host:port", with Basic
// credentials when the proxy has a user, and any 2xx answer opens it. The proxy sees only the target's host and
// port; TLS to the target runs inside the tunnel and verifies the target, never the proxy.
#pragma once

#include "corservices/core/network/SocketError.h"

#include <corservices/core/http/HttpProxyConfig.h>
#include <corservices/core/types/String.h>

#include <cstdint>

namespace corservices {

class Socket;
class SocketWait;

class ProxyTunnel {
public:
    // Asks the proxy connected on `socket` for a tunnel to `host`:`port`. ConnectionRefused, with the proxy's
    // status in `status`, when it answers anything but 2xx (407 when it wants other credentials).
    static SocketError::Enum open(Socket& socket, const HttpProxyConfig& proxy, const String& host, std::uint16_t port,
                                  const SocketWait& wait, std::uint32_t& status);
    // The request line and fields, for tests of what goes on the wire.
    static String buildRequest(const HttpProxyConfig& proxy, const String& host, std::uint16_t port);
};

}  // namespace corservices
