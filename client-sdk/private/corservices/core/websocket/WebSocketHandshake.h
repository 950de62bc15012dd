// The opening handshake of a websocket client (RFC 6455, section 4): the upgrade request with a fresh key, and the
// check of the server's answer. Only "101" with the upgrade fields and the accept key derived from our key opens
// the connection; no extension and no subprotocol is asked for, so a server that names one is refused.
#pragma once

#include <corservices/core/http/HttpHeader.h>
#include <corservices/core/types/String.h>

#include <cstdint>

namespace corservices {

class URLInfo;

class WebSocketHandshake {
public:
    enum class Verdict {
        Accepted,
        // Any status but 101: the server refused the upgrade.
        Refused,
        // A 101 whose fields do not make a websocket connection of ours.
        Invalid,
    };

    // What is kept of a refusal's body, for the service error it may carry.
    static constexpr std::uint32_t kMaxRefusalBodyBytes = 64 * 1024;

    // Base64 of 16 bytes from the system's secure random source; empty when it has none to give.
    static String makeKey();
    // Base64 of the SHA-1 of the key followed by the protocol's GUID.
    static String computeAccept(const String& key);
    // The request for `url` (scheme ws or wss): the request line, Host, the upgrade fields, the key, the version,
    // the library's User-Agent, then `headers` (which may not replace any of those).
    static String buildRequest(const URLInfo& url, const String& key, const HttpHeader& headers);
    static Verdict check(std::uint32_t status, const HttpHeader& headers, const String& key);
};

}  // namespace corservices
