// A TLS connection over a connected TCP socket (OpenSSL, TLS 1.2 at least): the peer's chain is verified against the
// configured certificate authorities and its name against the host asked for, on every host; the services' own
// hosts must also present a pinned key. Reads and writes never block; a read may have to wait for the socket to
// be writable and the other way round, which getPollEvents tells.
#pragma once

#include "corservices/core/network/OpenSSLCertificateValidator.h"
#include "corservices/core/network/Socket.h"

#include <corservices/core/memory/SmartPtr.h>
#include <corservices/core/types/String.h>

struct ssl_st;
struct ssl_ctx_st;

namespace corservices {

class HttpEngineConfig;
class SocketWait;
class TcpSocket;

class TlsSocket : public Socket {
public:
    // Takes the connection over; it goes with this socket.
    explicit TlsSocket(TcpSocket* transport);
    ~TlsSocket() override;

    // The handshake for `url`, whose host is `host`, with the trust settings of `config`. TlsFailure when the peer
    // is refused or the handshake breaks down (logged with the reason).
    SocketError::Enum handshake(const HttpEngineConfig& config, const String& url, const String& host,
                                const SocketWait& wait);

    long read(void* data, std::size_t size, SocketError::Enum& error) override;
    long write(const void* data, std::size_t size, SocketError::Enum& error) override;
    short getPollEvents(bool wantWrite) const override;
    // Frees the connection without a TLS goodbye, which only sendCloseNotify writes.
    void close() override;
    // Writes the TLS goodbye once, if the socket takes it now; never waits.
    void sendCloseNotify() override;

private:
    bool setUp(const HttpEngineConfig& config, const String& url, const String& host);
    // What an OpenSSL call that moved nothing means: 0 when it must wait (noting for what), -1 with the reason.
    long settle(int result, SocketError::Enum& error);

    TcpSocket* m_transport;
    ssl_ctx_st* m_context;
    ssl_st* m_ssl;
    SmartPtr<OpenSSLCertificateValidator> m_validator;
    bool m_waitsForWrite;
    bool m_closeNotifySent;
};

}  // namespace corservices
