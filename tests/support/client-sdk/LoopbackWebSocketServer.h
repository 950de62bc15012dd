// A websocket server on 127.0.0.1 for the services tests and benchmarks, plain ("ws") or over TLS ("wss") with a
// certificate of the run-time test CA. It checks each upgrade request and answers it as scripted (accept, a wrong
// accept key, no upgrade field, a refusal with a status and body, or no answer at all), computing the accept key
// with OpenSSL on its own. After an accepted upgrade it runs the test's session script, which sends frames of any
// shape (fragmented, masked, reserved bits, oversized, broken text) and reads the client's; then it keeps reading,
// answering pings and echoing a close; meanwhile it sends what the test pushes. Every client frame is recorded with
// its mask.
#pragma once

#include "tests/support/client-sdk/LoopbackHttpServer.h"
#include "tests/support/client-sdk/LoopbackListener.h"
#include "tests/support/client-sdk/TestCertificateAuthority.h"

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

typedef struct ssl_ctx_st SSL_CTX;

namespace cstest {

class SocketStream;

struct ClientFrame {
    int opcode = 0;
    bool fin = false;
    bool masked = false;
    std::array<unsigned char, 4> maskKey{};
    // Unmasked.
    std::string payload;

    // The code of a close frame; 1005 when it has none.
    std::uint16_t closeCode() const;
};

// The server's side of one accepted websocket connection, handed to a session script.
class WebSocketPeer {
public:
    WebSocketPeer(SocketStream& stream, std::string pending, class LoopbackWebSocketServer& server);

    // One frame as given: `firstByteBits` are or-ed into the first byte (the reserved bits), `masked` masks it as
    // only a client may.
    bool sendFrame(int opcode, const std::string& payload, bool fin = true, unsigned char firstByteBits = 0,
                   bool masked = false);
    bool sendText(const std::string& text) { return sendFrame(0x1, text); }
    bool sendBinary(const std::string& bytes) { return sendFrame(0x2, bytes); }
    bool sendPing(const std::string& payload) { return sendFrame(0x9, payload); }
    bool sendClose(std::uint16_t code);
    bool sendRaw(const std::string& bytes);
    // `bytes` in pieces of `pieceSize` with `pause` after each, as a slow peer sends them: frames reach the client
    // cut anywhere.
    bool sendRawInPieces(const std::string& bytes, std::size_t pieceSize, std::chrono::milliseconds pause);
    // The client's next frame (recorded too); false when none came in time or the connection ended.
    bool readFrame(ClientFrame& frame, std::chrono::milliseconds timeout);
    // Ends the connection without a close frame.
    void drop();
    bool isDropped() const { return m_dropped; }
    // The client's end of the connection is gone.
    bool hasEnded() const { return m_ended; }

private:
    SocketStream& m_stream;
    std::string m_pending;
    LoopbackWebSocketServer& m_server;
    bool m_dropped;
    bool m_ended;
};

struct HandshakeScript {
    enum class Kind {
        Accept,
        WrongAcceptKey,
        // 101 without the Upgrade field.
        NoUpgradeField,
        // `status` with `body`.
        Refuse,
        // No answer until the client goes away or the server stops.
        Stall,
    };

    Kind kind = Kind::Accept;
    int status = 503;
    std::string body;
};

class LoopbackWebSocketServer {
public:
    using Session = std::function<void(WebSocketPeer&)>;

    LoopbackWebSocketServer();
    explicit LoopbackWebSocketServer(const TestCertificate& certificate);
    ~LoopbackWebSocketServer();
    LoopbackWebSocketServer(const LoopbackWebSocketServer&) = delete;
    LoopbackWebSocketServer& operator=(const LoopbackWebSocketServer&) = delete;

    std::uint16_t port() const { return m_listener->port(); }
    // "ws://" or "wss://", then `host`, the port and `path`.
    std::string url(const std::string& path, const std::string& host = "127.0.0.1") const;

    // For the connections that come from now on.
    void setHandshake(const HandshakeScript& script);
    // The answer to the next upgrade (as scripted) waits for the hold given back; later ones are answered at once.
    std::shared_ptr<ReplyHold> holdNextHandshake();
    void setSession(Session session);
    // Sends `text` as a text frame on every connection open now, each from its own thread between two reads, once
    // its session script returned (within a read's pause): the server side of a service that tells its clients.
    void pushText(const std::string& text);
    // Ends every connection open now without a close frame, as a lost network does, each from its own thread
    // within a read's pause.
    void dropConnections();

    // Every upgrade request, and whether it was a valid one (method, version 13, a 16-byte key, upgrade fields).
    std::vector<ReceivedRequest> handshakes() const;
    std::vector<bool> handshakeValidity() const;
    bool waitForAcceptedConnections(std::size_t count, std::chrono::milliseconds timeout) const;
    bool waitForHandshakes(std::size_t count, std::chrono::milliseconds timeout) const;
    // Every frame the clients sent, in order.
    std::vector<ClientFrame> frames() const;
    // True once a recorded frame matches, false when `timeout` passed first.
    bool waitForFrame(const std::function<bool(const ClientFrame&)>& match, std::chrono::milliseconds timeout) const;

    void stop();

    // The peer's: a frame came in.
    void recordFrame(const ClientFrame& frame);

private:
    void serve(int fd);
    void runAccepted(SocketStream& stream, std::string pending);

    SSL_CTX* m_tls;
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    HandshakeScript m_handshake;
    // The hold of the next upgrade's answer, given to it as it comes.
    std::shared_ptr<ReplyHold> m_nextHandshakeHold;
    Session m_session;
    std::vector<ReceivedRequest> m_handshakes;
    std::vector<bool> m_valid;
    std::vector<ClientFrame> m_frames;
    // Everything pushed, in order; each connection sends what was pushed after it was accepted.
    std::vector<std::string> m_pushed;
    // How many times the open connections were dropped; each connection drops itself when it changed.
    std::size_t m_drops = 0;
    std::size_t m_accepted;
    std::unique_ptr<LoopbackListener> m_listener;
};

// The accept key of `key`, computed with OpenSSL.
std::string websocketAcceptKey(const std::string& key);
// The bytes of one frame: `firstByteBits` are or-ed into the first byte (the reserved bits), `masked` masks the
// payload with a fixed key, as a client sends it.
std::string websocketFrameBytes(int opcode, const std::string& payload, bool fin = true,
                                unsigned char firstByteBits = 0, bool masked = false);

}  // namespace cstest
