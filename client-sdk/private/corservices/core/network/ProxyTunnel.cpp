// One request, one reply head; the proxy must send nothing after its head until the target talks.
#include "corservices/core/network/ProxyTunnel.h"

#include "corservices/core/encoding/Base64Text.h"
#include "corservices/core/http/URLInfo.h"
#include "corservices/core/network/ResponseHeadReader.h"
#include "corservices/core/network/SocketWait.h"

namespace corservices {

// Builds the CONNECT request and carries out the exchange on a socket that is already connected to
// the proxy. open() sends the whole request, lets a ResponseHeadReader collect the answer and
// judges its status; both steps share the caller's SocketWait, and so one deadline and one cancel
// flag.
String ProxyTunnel::buildRequest(const HttpProxyConfig& proxy, const String& host, std::uint16_t port)
{
    const String target = URLInfo::bracketedHost(host) + ":" + String::getText(static_cast<unsigned int>(port));
    String request = "CONNECT " + target + " HTTP/1.1\r\nHost: " + target + "\r\n";
    if (!proxy.m_user.isEmpty()) {
        request += "Proxy-Authorization: Basic " + base64OfText(proxy.m_user + ":" + proxy.m_password) + "\r\n";
    }
    return request + "\r\n";
}

SocketError::Enum ProxyTunnel::open(Socket& socket, const HttpProxyConfig& proxy, const String& host,
                                    std::uint16_t port, const SocketWait& wait, std::uint32_t& status)
{
    // Stays 0 when writing or reading fails, which tells a broken exchange from a proxy that
    // answered.
    status = 0;
    const String request = buildRequest(proxy, host, port);
    const SocketError::Enum written = wait.writeAll(socket, request.getUtf8(), request.getLength());
    if (written != SocketError::NoError)
        return written;
    ResponseHeadReader reader(ResponseHeadReader::kDefaultMaxHeadBytes);
    const SocketError::Enum read = reader.readFrom(socket, wait);
    if (read != SocketError::NoError)
        return read;
    status = reader.getStatusCode();
    // readFrom() also returns NoError for a refused head, so the state has to be tested. Bytes
    // after the head are already out of the socket, where a TLS handshake on the same handle would
    // miss them.
    if (reader.getState() != ResponseHeadReader::Complete || status < 200 || status > 299 ||
        !reader.getRemainder().empty())
        return SocketError::ConnectionRefused;
    return SocketError::NoError;
}

}  // namespace corservices
