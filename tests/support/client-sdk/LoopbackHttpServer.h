// An HTTP/1.1 server on 127.0.0.1 for the services tests and benchmarks, plain or over TLS with a certificate of
// the run-time test CA. Routes map a path to scripted replies (status, fields, body, framing, delays, pieces,
// dropped, hanging or held connections) or to a handler; every request is recorded (method, target, fields, exact
// body bytes, TLS server name). Connections are kept alive between requests.
#pragma once

#include "tests/support/client-sdk/LoopbackListener.h"
#include "tests/support/client-sdk/TestCertificateAuthority.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

typedef struct ssl_ctx_st SSL_CTX;

namespace cstest {

class SocketStream;

using HeaderFields = std::vector<std::pair<std::string, std::string>>;

struct ReceivedRequest {
    std::string method;
    std::string target;
    HeaderFields headers;
    std::string body;
    // The TLS server name the client sent; empty over plain HTTP.
    std::string serverName;
    // The connection it came on: the server numbers them from 1 as it takes them.
    std::size_t connection = 0;

    // The target without its query.
    std::string path() const;
    bool hasHeader(const std::string& name) const;
    // The value of the field (any letter case), or the empty text.
    std::string header(const std::string& name) const;
};

// A reply the server holds back until the test releases it: a call the test keeps busy stays busy however long the
// test takes to make its next call. One hold may hold several replies; released, it lets every one go, now and
// later.
class ReplyHold {
public:
    void release();
    // Lets every reply go as a connection dropped without it, now and later: a try broken off once sent.
    void cut();
    bool isCut() const;
    // True once `count` replies have waited on the hold (each counts once it waits, released or not), false when
    // `timeout` passed first.
    bool waitForHeld(std::size_t count, std::chrono::milliseconds timeout) const;

private:
    friend class LoopbackHttpServer;
    friend class LoopbackWebSocketServer;

    // Counts the reply held and waits until the hold is released: true then, false once `listener` stops.
    bool holdUntilReleased(const LoopbackListener& listener);

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    bool m_released = false;
    bool m_cut = false;
    std::size_t m_held = 0;
};

// Reads one request's line and fields (up to the blank line) from `stream`, `pending` holding what was read before
// and keeping what follows; false when the connection ended first or the line is not a request line.
bool readRequestHead(SocketStream& stream, std::string& pending, ReceivedRequest& request);

struct ScriptedResponse {
    enum class Framing {
        ContentLength,
        Chunked,
        // No length: the body ends when the server closes the connection.
        UntilClose,
    };

    int status = 200;
    HeaderFields headers;
    std::string body;
    Framing framing = Framing::ContentLength;
    // A Content-Length other than the body's, for a reply that lies about its length; negative: the true one.
    long declaredLength = -1;
    std::chrono::milliseconds delayBeforeHeaders{0};
    // The body goes in pieces of this many bytes with a pause between them; 0: at once.
    std::size_t pieceSize = 0;
    std::chrono::milliseconds pauseBetweenPieces{0};
    // The connection is dropped after this many body bytes; negative: never.
    long dropAfterBodyBytes = -1;
    // No reply at all: the server waits until the client goes away or the server stops.
    bool hang = false;
    // The connection is dropped without a reply.
    bool dropWithoutReply = false;
    // Set: the reply waits for the hold's release (or the server's stop) before anything else.
    std::shared_ptr<ReplyHold> hold;

    static ScriptedResponse withBody(int status, std::string body);
};

class LoopbackHttpServer {
public:
    using Handler = std::function<ScriptedResponse(const ReceivedRequest&)>;

    // Plain HTTP; connections to its port are refused until open() when `start` says so.
    explicit LoopbackHttpServer(LoopbackListener::Start start = LoopbackListener::Start::Listening);
    // HTTPS with `certificate` (and its chain).
    explicit LoopbackHttpServer(const TestCertificate& certificate);
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    std::uint16_t port() const { return m_listener->port(); }
    // "http://" or "https://", then `host`, the port and `path`.
    std::string url(const std::string& path, const std::string& host = "127.0.0.1") const;

    // Requests for `path` get the replies in turn, the last one again for every later request; routing a path
    // again starts its count over. Paths without a route get 404.
    void route(const std::string& path, std::vector<ScriptedResponse> replies);
    void route(const std::string& path, Handler handler);

    std::vector<ReceivedRequest> requests() const;
    // The requests of `method` for `path`.
    std::vector<ReceivedRequest> requestsOf(const std::string& method, const std::string& path) const;
    std::size_t hits(const std::string& path) const;
    // True once `count` requests have come in, false when `timeout` passed first.
    bool waitForRequests(std::size_t count, std::chrono::milliseconds timeout) const;
    // Connections the client closed while the server still owed them a reply.
    std::size_t closedDuringReply() const;
    bool waitForClosedDuringReply(std::size_t count, std::chrono::milliseconds timeout) const;
    // TLS handshakes the client broke off (it refused the certificate).
    std::size_t failedHandshakes() const;

    // Starts taking the connections of a server made refusing them.
    void open();
    // Ends every connection and joins the server's threads; the destructor does it too.
    void stop();

private:
    // Replies are shared, not copied, per request: a benchmark's body may be tens of megabytes.
    using SharedResponse = std::shared_ptr<const ScriptedResponse>;

    struct Route {
        std::vector<SharedResponse> replies;
        Handler handler;
        std::size_t hits = 0;
    };

    void serve(int fd);
    bool readRequest(SocketStream& stream, std::string& pending, ReceivedRequest& request);
    SharedResponse answer(const ReceivedRequest& request);
    // False when the connection must end after this reply.
    bool reply(SocketStream& stream, const ScriptedResponse& response);
    void noteClosedDuringReply();

    SSL_CTX* m_tls;
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    std::map<std::string, Route> m_routes;
    std::vector<ReceivedRequest> m_requests;
    std::size_t m_connections;
    std::size_t m_closedDuringReply;
    std::size_t m_failedHandshakes;
    std::unique_ptr<LoopbackListener> m_listener;
};

}  // namespace cstest
