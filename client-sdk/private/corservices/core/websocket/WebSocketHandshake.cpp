// Building the upgrade request and judging the answer; the fields the library sets itself cannot be overridden by
// the caller's headers.
#include "corservices/core/websocket/WebSocketHandshake.h"

#include "corservices/core/crypto/Sha1.h"
#include "corservices/core/http/URLInfo.h"
#include "corservices/core/websocket/WebSocketProtocol.h"

#include <corservices/core/encoding/Base64.h>

#include <openssl/rand.h>

namespace corservices {

namespace {

// The caller's headers are checked against these names without regard to letter case, so "host" is
// dropped like "Host". The last two are never written by buildRequest: check turns down an answer
// that names an extension or a subprotocol, so a caller must not be able to ask for one.
constexpr const char* kOwnFields[] = {"Host", "Upgrade", "Connection", "Sec-WebSocket-Key", "Sec-WebSocket-Version",
                                      "User-Agent", "Sec-WebSocket-Extensions", "Sec-WebSocket-Protocol"};

bool isOwnField(const String& name)
{
    for (const char* own : kOwnFields) {
        if (name.isEqualCaseInsensitive(own))
            return true;
    }
    return false;
}

// Whether the comma-separated field value holds `token` (any letter case).
bool hasToken(const String& value, const char* token)
{
    // A value such as "keep-alive, Upgrade" splits into two parts, and the second matches only
    // once its leading space is trimmed.
    for (const String& part : value.splitText(",", String::npos)) {
        if (part.trim().isEqualCaseInsensitive(token))
            return true;
    }
    return false;
}

// Either character alone counts, so a lone "\n" is caught as well as the full "\r\n" pair.
bool hasLineBreak(const String& text)
{
    return text.findSubstringCase("\r") != String::npos || text.findSubstringCase("\n") != String::npos;
}

String hostField(const URLInfo& url)
{
    const String name = URLInfo::bracketedHost(url.getHost());
    // The default depends on the scheme: wss with 443 gives the bare name and wss with 8443 adds
    // ":8443", while ws with 443 keeps its port because the default there is 80.
    const std::uint16_t defaultPort = url.getScheme() == "wss" ? 443 : 80;
    if (url.getPort() == 0 || url.getPort() == defaultPort)
        return name;
    return name + ":" + String::getText(static_cast<unsigned int>(url.getPort()));
}

}  // namespace

String WebSocketHandshake::makeKey()
{
    Vector<unsigned char> nonce(16);
    // RAND_bytes returns 1 only on success. Any other result gives an empty key, which the caller
    // has to test for before building a request.
    if (RAND_bytes(nonce.data(), static_cast<int>(nonce.size())) != 1)
        return String();
    return String(Base64::encode(nonce));
}

String WebSocketHandshake::computeAccept(const String& key)
{
    Sha1 digest;
    digest.add(key.getUtf8(), key.getLength());
    // 36 is the length of the GUID text without its terminating zero. The key goes in as its
    // Base64 text, not as the 16 bytes behind it.
    digest.add(WebSocketProtocol::kAcceptGuid, 36);
    Vector<unsigned char> bytes(Sha1::DigestSize);
    digest.getHash(bytes.data());
    return String(Base64::encode(bytes));
}

String WebSocketHandshake::buildRequest(const URLInfo& url, const String& key, const HttpHeader& headers)
{
    String request = "GET " + url.getRequestTarget() + " HTTP/1.1\r\n";
    request += "Host: " + hostField(url) + "\r\n";
    request += "Upgrade: websocket\r\nConnection: Upgrade\r\n";
    request += "Sec-WebSocket-Key: " + key + "\r\nSec-WebSocket-Version: 13\r\n";
    request += "User-Agent: corservices/" CORSERVICES_VERSION_TEXT "\r\n";
    for (const auto& [name, value] : headers) {
        // A field that could end the head early or smuggle another is left out.
        if (isOwnField(name) || hasLineBreak(name) || hasLineBreak(value) || name.isEmpty())
            continue;
        request += name + ": " + value + "\r\n";
    }
    return request + "\r\n";
}

WebSocketHandshake::Verdict WebSocketHandshake::check(std::uint32_t status, const HttpHeader& headers,
                                                      const String& key)
{
    // The status is judged before any field, so a 403 is Refused whatever its headers hold, and
    // Invalid is kept for a 101.
    if (status != 101)
        return Verdict::Refused;
    if (!hasToken(headers.getValue("Upgrade"), "websocket") || !hasToken(headers.getValue("Connection"), "Upgrade"))
        return Verdict::Invalid;
    if (headers.contains("Sec-WebSocket-Extensions") || headers.contains("Sec-WebSocket-Protocol"))
        return Verdict::Invalid;
    return headers.getValue("Sec-WebSocket-Accept").trim() == computeAccept(key) ? Verdict::Accepted
                                                                                  : Verdict::Invalid;
}

}  // namespace corservices
