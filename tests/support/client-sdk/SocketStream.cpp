// Plain sockets with MSG_NOSIGNAL, TLS through OpenSSL's server side on the same descriptor.
#include "tests/support/client-sdk/SocketStream.h"

#include "tests/support/client-sdk/TestCertificateAuthority.h"

#include <openssl/ssl.h>

#include <poll.h>
#include <sys/socket.h>

#include <stdexcept>

namespace cstest {

SSL_CTX* makeServerTlsContext(const TestCertificate& certificate)
{
    SSL_CTX* context = SSL_CTX_new(TLS_server_method());
    if (!context || SSL_CTX_use_certificate_chain_file(context, certificate.certificateFile.c_str()) != 1 ||
        SSL_CTX_use_PrivateKey_file(context, certificate.keyFile.c_str(), SSL_FILETYPE_PEM) != 1) {
        SSL_CTX_free(context);
        throw std::runtime_error("cannot load the test server's certificate");
    }
    return context;
}

SocketStream::SocketStream(int fd, SSL_CTX* tls) : m_fd(fd), m_ssl(nullptr)
{
    if (tls) {
        m_ssl = SSL_new(tls);
        SSL_set_fd(m_ssl, fd);
    }
}

SocketStream::~SocketStream()
{
    if (!m_ssl)
        return;
    SSL_shutdown(m_ssl);
    SSL_free(m_ssl);
}

bool SocketStream::handshake()
{
    return !m_ssl || SSL_accept(m_ssl) == 1;
}

std::string SocketStream::serverName() const
{
    const char* name = m_ssl ? SSL_get_servername(m_ssl, TLSEXT_NAMETYPE_host_name) : nullptr;
    return name ? name : "";
}

long SocketStream::read(char* data, std::size_t size)
{
    if (m_ssl) {
        const int got = SSL_read(m_ssl, data, static_cast<int>(size));
        return got > 0 ? got : (SSL_get_error(m_ssl, got) == SSL_ERROR_ZERO_RETURN ? 0 : -1);
    }
    return recv(m_fd, data, size, 0);
}

bool SocketStream::waitReadable(std::chrono::milliseconds timeout)
{
    if (m_ssl && SSL_pending(m_ssl) > 0)
        return true;
    pollfd entry{m_fd, POLLIN, 0};
    return poll(&entry, 1, static_cast<int>(timeout.count())) > 0;
}

bool SocketStream::writeAll(const char* data, std::size_t size)
{
    while (size > 0) {
        const long sent = m_ssl ? SSL_write(m_ssl, data, static_cast<int>(size)) : send(m_fd, data, size, MSG_NOSIGNAL);
        if (sent <= 0)
            return false;
        data += sent;
        size -= static_cast<std::size_t>(sent);
    }
    return true;
}

void SocketStream::drop()
{
    if (m_ssl) {
        SSL_free(m_ssl);
        m_ssl = nullptr;
    }
    shutdown(m_fd, SHUT_RDWR);
}

}  // namespace cstest
