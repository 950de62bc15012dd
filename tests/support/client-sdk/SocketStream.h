// One accepted loopback connection of a test server, plain or TLS, with blocking reads and writes, over a socket
// its listener owns. Stopping the server shuts the socket down, which ends any read or write blocked on it.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>

typedef struct ssl_st SSL;
typedef struct ssl_ctx_st SSL_CTX;

namespace cstest {

struct TestCertificate;

// A server-side TLS context presenting `certificate` and its chain; freed with SSL_CTX_free.
SSL_CTX* makeServerTlsContext(const TestCertificate& certificate);

class SocketStream {
public:
    // With a TLS context, the TLS handshake is made by handshake().
    SocketStream(int fd, SSL_CTX* tls);
    ~SocketStream();
    SocketStream(const SocketStream&) = delete;
    SocketStream& operator=(const SocketStream&) = delete;

    // False when the peer failed the TLS handshake (it refused the certificate) or went away.
    bool handshake();
    // The name the client asked for (TLS SNI); empty without TLS or without the extension.
    std::string serverName() const;
    // Up to `size` bytes; 0 when the peer closed, negative on error.
    long read(char* data, std::size_t size);
    // Whether a read would find bytes (or the peer's end) within `timeout`.
    bool waitReadable(std::chrono::milliseconds timeout);
    bool writeAll(const char* data, std::size_t size);
    bool writeAll(const std::string& text) { return writeAll(text.data(), text.size()); }
    // Ends the connection at once without a TLS goodbye: what the client sees as a dropped connection.
    void drop();
    int fd() const { return m_fd; }

private:
    int m_fd;
    SSL* m_ssl;
};

}  // namespace cstest
