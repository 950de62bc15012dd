// Each stage maps its failure to the HTTP layer's code of the same meaning, so that callers of both engines read
// one set of codes.
#include "corservices/core/websocket/WebSocketConnector.h"

#include "corservices/core/chrono/ClockSteady.h"
#include "corservices/core/http/HttpEngineConfig.h"
#include "corservices/core/http/HttpErrors.h"
#include "corservices/core/http/URLInfo.h"
#include "corservices/core/log/LogStatement.h"
#include "corservices/core/network/HostAddress.h"
#include "corservices/core/network/ProxyTunnel.h"
#include "corservices/core/network/ResponseHeadReader.h"
#include "corservices/core/network/SocketWait.h"
#include "corservices/core/network/TcpSocket.h"
#include "corservices/core/network/TlsSocket.h"
#include "corservices/core/websocket/WebSocketHandshake.h"

#include <corservices/core/memory/Allocation.h>

#include <algorithm>

namespace corservices {

namespace {

using Outcome = WebSocketConnector::Outcome;

// The fields not set here keep their defaults, so `socket` stays null and a caller can tell from
// `code` alone that it got nothing to own.
Outcome failure(Errors::ErrorCode code, const String& message)
{
    Outcome outcome;
    outcome.code = code;
    outcome.message = message;
    return outcome;
}

// The code of a socket failure at a stage whose own failures get `stageCode`.
Errors::ErrorCode codeOf(SocketError::Enum error, Errors::ErrorCode stageCode)
{
    // A cancel, a time-out, an unresolved host and a TLS failure keep their own codes at whatever
    // stage they occur; other errors take the stage's. A time-out while the upgrade request is
    // sent thus gives TIMED_OUT, not TRANSFER_FAILED.
    switch (error) {
    case SocketError::Canceled:
        return Errors::CANCELED;
    case SocketError::TimedOut:
        return HttpErrors::TIMED_OUT;
    case SocketError::HostNotFound:
        return HttpErrors::NAME_RESOLUTION_FAILED;
    case SocketError::TlsFailure:
        return HttpErrors::TLS_FAILED;
    default:
        return stageCode;
    }
}

// The same text goes to the log and to the caller, so the URL enters it only in its loggable form.
Outcome socketFailure(SocketError::Enum error, Errors::ErrorCode stageCode, const char* stage, const String& url)
{
    const String message =
        String("Websocket ") + stage + " failed for " + URLInfo::getLoggableUrl(url) + ": " + SocketError::getString(error);
    CORSERVICES_LOG(LogLevel::Error, LogCategory::Websocket, message);
    return failure(codeOf(error, stageCode), message);
}

// Reads the body of a refusal, as much as it says it has up to the limit, while the deadline allows.
String readRefusalBody(const ResponseHeadReader& reader, Socket& socket, const SocketWait& wait)
{
    // The head reader may have read past the end of the head. Those bytes are the start of the
    // body and must come before anything still to be read from the socket.
    const Vector<unsigned char>& first = reader.getRemainder();
    String body(reinterpret_cast<const char*>(first.data()), first.size());
    // Without a Content-Length the end of the body is not known here, so what has already arrived
    // is returned rather than waiting for more until the deadline.
    if (!reader.getHeaders().contains("Content-Length"))
        return body;
    // With a length of 5000 within the limit and 300 bytes in the remainder, the loop asks for at
    // most 4096 bytes and, if it gets them all, then for the last 604.
    const std::uint64_t length = std::min<std::uint64_t>(
        String::convertToUInt64(reader.getHeaders().getValue("Content-Length")), WebSocketHandshake::kMaxRefusalBodyBytes);
    char buffer[4096];
    while (body.getLength() < length) {
        std::size_t got = 0;
        // A failed read ends the body, not the report of the refusal: the caller still gets the
        // status and whatever text came before.
        if (wait.readSome(socket, buffer, std::min<std::uint64_t>(sizeof(buffer), length - body.getLength()), got) !=
            SocketError::NoError)
            break;
        body.appendText(buffer, got);
    }
    // The remainder was taken whole and can already be longer than `length`, so the surplus is cut
    // here.
    return body.getLength() > length ? body.truncateTo(length) : body;
}

// Works on a socket that is already connected (and past TLS for "wss") and never deletes it: on a
// failure connect() does that.
Outcome upgrade(Socket& socket, const URLInfo& url, const WebSocketConnectionOptions& options, const SocketWait& wait)
{
    // Kept until the answer is checked, since the answer is judged against the very key that was
    // sent.
    const String key = WebSocketHandshake::makeKey();
    if (key.isEmpty())
        return failure(HttpErrors::TRANSFER_FAILED, "No random bytes for the websocket key");
    const String request = WebSocketHandshake::buildRequest(url, key, options.m_headers);
    SocketError::Enum error = wait.writeAll(socket, request.getUtf8(), request.getLength());
    if (error != SocketError::NoError)
        return socketFailure(error, HttpErrors::TRANSFER_FAILED, "upgrade request", options.m_url);
    ResponseHeadReader reader(ResponseHeadReader::kDefaultMaxHeadBytes);
    // NoError only says that no socket failure occurred. Whether a whole HTTP head came is told by
    // the reader's state, tested below.
    error = reader.readFrom(socket, wait);
    if (error != SocketError::NoError)
        return socketFailure(error, HttpErrors::TRANSFER_FAILED, "upgrade answer", options.m_url);
    const String loggable = URLInfo::getLoggableUrl(options.m_url);
    if (reader.getState() != ResponseHeadReader::Complete) {
        CORSERVICES_LOG(LogLevel::Error, LogCategory::Websocket, "Websocket upgrade answer of " << loggable
                                                                                                << " is not HTTP");
        return failure(HttpErrors::TRANSFER_FAILED, "Websocket upgrade answer is not HTTP");
    }
    switch (WebSocketHandshake::check(reader.getStatusCode(), reader.getHeaders(), key)) {
    case WebSocketHandshake::Verdict::Accepted: {
        Outcome outcome;
        // The server may send frames right behind its answer, and the head reader has then already
        // taken them off the socket. They are handed on because no later read would bring them
        // again.
        outcome.firstBytes = reader.getRemainder();
        return outcome;
    }
    case WebSocketHandshake::Verdict::Refused: {
        const String message = "Websocket upgrade refused with HTTP status " +
                               String::getText(static_cast<unsigned int>(reader.getStatusCode()));
        CORSERVICES_LOG(LogLevel::Error, LogCategory::Websocket, message << " by " << loggable);
        Outcome outcome = failure(HttpErrors::HTTP_ERROR_STATUS, message);
        outcome.status = reader.getStatusCode();
        // Has to be read now: connect() deletes the socket as soon as this failure is returned.
        outcome.body = readRefusalBody(reader, socket, wait);
        return outcome;
    }
    case WebSocketHandshake::Verdict::Invalid:
        break;
    }
    CORSERVICES_LOG(LogLevel::Error, LogCategory::Websocket,
                    "Websocket upgrade answer of " << loggable << " does not accept our key");
    return failure(HttpErrors::TRANSFER_FAILED, "Websocket upgrade answer does not accept our key");
}

}  // namespace

// Each stage runs only while `outcome` still reads SUCCESS, and all of them meet at one exit that
// either deletes the socket or hands it over. A new stage should set `outcome` on failure rather
// than return, or the socket would leak.
WebSocketConnector::Outcome WebSocketConnector::connect(const WebSocketConnectionOptions& options,
                                                        const HttpEngineConfig& config,
                                                        const std::atomic<bool>* cancel)
{
    const URLInfo url(options.m_url);
    const bool secure = url.getScheme() == "wss";
    // Checked before anything is allocated, so this return has nothing to clean up.
    if ((!secure && url.getScheme() != "ws") || url.getHost().isEmpty()) {
        CORSERVICES_LOG(LogLevel::Error, LogCategory::Websocket,
                        "Not a websocket URL: " << URLInfo::getLoggableUrl(options.m_url));
        return failure(HttpErrors::INVALID_REQUEST, "Not a websocket URL");
    }
    const std::uint16_t port = url.getPort() != 0 ? url.getPort() : (secure ? 443 : 80);
    // The deadline is one point in time shared by all stages: of 15000 ms, a connect that took
    // 6000 leaves 9000 for tunnel, TLS and upgrade together.
    const SocketWait wait(ClockSteady::getTimeMilli() + options.m_timeoutMsec, cancel);
    const HttpProxyConfig& proxy = config.m_httpConfig.m_proxyConfig;
    const bool viaProxy = !config.m_httpConfig.m_proxyIgnored && !proxy.isEmpty();

    TcpSocket* tcp = newObject<TcpSocket>(CORSERVICES_HERE);
    if (!tcp)
        return failure(HttpErrors::CONNECTION_FAILED, "No memory for a websocket connection");
    // Whatever `socket` points to is what the exit below deletes or hands over: the TCP socket for
    // now, the TLS one once it exists.
    Socket* socket = tcp;
    Outcome outcome;
    {
        // With a proxy the TCP connection goes to the proxy's own host and port; the target is
        // named only when the tunnel is opened.
        const HostAddress address(viaProxy ? proxy.m_host.getUtf8() : url.getHost().getUtf8(),
                                  viaProxy ? proxy.m_port : port);
        SocketError::Enum error = tcp->connect(address, wait);
        std::uint32_t proxyStatus = 0;
        // The tunnel is asked for on the bare TCP socket, before TLS, so that the later handshake
        // runs through it with the target itself.
        if (error == SocketError::NoError && viaProxy)
            error = ProxyTunnel::open(*tcp, proxy, url.getHost(), port, wait, proxyStatus);
        if (error != SocketError::NoError) {
            // Stays 0 unless the tunnel step sets it, so a plain connect failure logs only the
            // general line from socketFailure().
            if (proxyStatus != 0) {
                CORSERVICES_LOG(LogLevel::Error, LogCategory::Websocket,
                                "The proxy refused a tunnel to " << URLInfo::getLoggableUrl(options.m_url)
                                                                 << " with HTTP status " << proxyStatus);
            }
            outcome = socketFailure(error, HttpErrors::CONNECTION_FAILED, "connection", options.m_url);
        }
    }
    if (outcome.code == Errors::SUCCESS && secure) {
        TlsSocket* tls = newObject<TlsSocket>(CORSERVICES_HERE, tcp);
        if (!tls) {
            outcome = failure(HttpErrors::TLS_FAILED, "No memory for a websocket connection");
        } else {
            // From here the exit deletes the TLS object, built on `tcp`, and not `tcp` by itself.
            // Had its allocation failed, `socket` would still be `tcp`, and that would be deleted.
            socket = tls;
            const SocketError::Enum error = tls->handshake(config, options.m_url, url.getHost(), wait);
            if (error != SocketError::NoError)
                outcome = failure(codeOf(error, HttpErrors::TLS_FAILED), "Websocket TLS handshake failed");
        }
    }
    if (outcome.code == Errors::SUCCESS)
        outcome = upgrade(*socket, url, options, wait);
    if (outcome.code != Errors::SUCCESS) {
        deleteObject(socket, CORSERVICES_HERE);
        return outcome;
    }
    outcome.socket = socket;
    return outcome;
}

}  // namespace corservices
