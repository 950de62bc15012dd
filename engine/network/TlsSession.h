// The TLS client side of one connection, over bytes its owner carries: what arrives from the server
// goes in through AddReceived, what must go to the server comes out through TakeOutgoing. The
// engine's socket thus keeps its own non-blocking reads and writes for TLS as for plain TCP, and
// the handshake advances a step at a time as bytes arrive, never waiting.
//
// The handshake checks the server's certificate chain against the trusted authorities and the
// certificate against the host the connection was made for (a DNS name, also sent as the server
// name, or an IP address). A failed check ends the session with the reason; nothing ever falls
// back to plain bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

typedef struct ssl_st SSL;
typedef struct ssl_ctx_st SSL_CTX;
typedef struct bio_st BIO;

class TlsSession {
public:
    enum class Status {
        kHandshaking,
        kOpen,
        // The server ended TLS with its close notice: no more bytes come.
        kClosed,
        kHandshakeFailed,
        // The records broke off before the server's close notice, or made no sense.
        kBroken,
    };

    // Starts the handshake (its first bytes wait in TakeOutgoing); kHandshakeFailed at once without
    // a context or when the host cannot be set as the name to check.
    TlsSession(SSL_CTX* context, const std::string& host);
    ~TlsSession();
    TlsSession(const TlsSession&) = delete;
    TlsSession& operator=(const TlsSession&) = delete;

    // Bytes from the server.
    void AddReceived(const uint8_t* bytes, size_t count);
    // The server closed the connection: once the bytes before it are read, the session ends, as
    // kClosed when they held the close notice and kBroken otherwise.
    void SetPeerClosed();
    // Advances the handshake while it runs, then appends what the server sent to `plain` while it
    // holds fewer than `limit` bytes.
    void Receive(std::vector<uint8_t>& plain, size_t limit);
    // Once the handshake is done, encrypts `plain` for the server and empties it.
    void Send(std::vector<uint8_t>& plain);
    // Appends the bytes waiting to go to the server to `out`.
    void TakeOutgoing(std::vector<uint8_t>& out);

    Status GetStatus() const { return m_status; }
    // Whether bytes from the server are still taken: the handshake runs or the session is open.
    bool IsRunning() const { return m_status == Status::kHandshaking || m_status == Status::kOpen; }
    // Why the session failed, for the log.
    const std::string& GetFailureText() const { return m_failureText; }

private:
    bool SetExpectedPeer(const std::string& host);
    void Handshake();
    // The failure of an operation whose result was `result`; false when it only waits for bytes.
    bool Failed(int result);
    void Fail(Status status, const std::string& text);
    std::string HandshakeFailureText() const;

    SSL* m_ssl = nullptr;
    BIO* m_in = nullptr;
    BIO* m_out = nullptr;
    Status m_status = Status::kHandshaking;
    bool m_peerClosed = false;
    std::string m_failureText;
};
