// The host's HTTP settings of the library: the proxy, whether it is ignored, and the limits on what a reply may
// bring (replies are outside data). The default has no proxy and the library's safe limits.
#pragma once

#include <corservices/Export.h>
#include <corservices/core/http/HttpProxyConfig.h>

#include <cstdint>

namespace corservices {

struct CORSERVICES_API HttpConfig {
    static constexpr std::uint32_t DEFAULT_MAX_RESPONSE_BODY_BYTES = 16u * 1024u * 1024u;
    static constexpr std::uint32_t DEFAULT_MAX_RESPONSE_HEADER_BYTES = 64u * 1024u;

    HttpConfig()
        : m_proxyIgnored(false),
          m_maxResponseBodyBytes(DEFAULT_MAX_RESPONSE_BODY_BYTES),
          m_maxResponseHeaderBytes(DEFAULT_MAX_RESPONSE_HEADER_BYTES)
    {
    }
    explicit HttpConfig(const HttpProxyConfig& proxyConfig) : HttpConfig() { m_proxyConfig = proxyConfig; }

    HttpProxyConfig m_proxyConfig;
    // Set: no request uses a proxy, neither this one nor one named by the environment.
    bool m_proxyIgnored;
    // A reply body kept in memory beyond this fails its request (streamed bodies go to the host's buffers and
    // are not bounded here).
    std::uint32_t m_maxResponseBodyBytes;
    // The status line and header lines of one reply together.
    std::uint32_t m_maxResponseHeaderBytes;
};

}  // namespace corservices
