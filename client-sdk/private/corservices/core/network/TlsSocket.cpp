// One OpenSSL context per connection: the pin check hangs on the context and applies to one URL.
#include "corservices/core/network/TlsSocket.h"

#include "corservices/core/http/HttpEngineConfig.h"
#include "corservices/core/http/URLInfo.h"
#include "corservices/core/log/LogStatement.h"
#include "corservices/core/network/SocketWait.h"
#include "corservices/core/network/TcpSocket.h"

#include <corservices/core/memory/Allocation.h>

#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <arpa/inet.h>
#include <poll.h>

namespace corservices {

namespace {

// Runs a TLS client session over the handle of a connected TcpSocket. handshake() has setUp()
// build the context, the trust settings and the session, then drives SSL_connect with polls in
// between; read() and write() work only once that session exists. When OpenSSL cannot go on,
// settle() turns its reason into the family's result and notes in m_waitsForWrite which direction
// is awaited, which getPollEvents() passes to the caller. The context, the session and the
// transport belong to this object and end in close().
bool isAddressLiteral(const char* host)
{
    unsigned char address[16];
    return inet_pton(AF_INET, host, address) == 1 || inet_pton(AF_INET6, host, address) == 1;
}

// The reason of the last OpenSSL failure of this thread, for the log; the error queue is emptied.
String takeTlsErrorText()
{
    char text[256] = "";
    unsigned long code = 0;
    // Takes entries until the queue is empty and keeps the last one; an empty queue gives an empty
    // text.
    while (const unsigned long next = ERR_get_error())
        code = next;
    if (code != 0)
        ERR_error_string_n(code, text, sizeof(text));
    return String(text);
}

}  // namespace

TlsSocket::TlsSocket(TcpSocket* transport)
    : m_transport(transport), m_context(nullptr), m_ssl(nullptr), m_waitsForWrite(false), m_closeNotifySent(false)
{
    // The handle is copied once, so the transport must be connected before it is passed in.
    // Without a handle, handshake() fails before any set-up.
    m_handle = transport ? transport->getHandle() : -1;
}

TlsSocket::~TlsSocket()
{
    TlsSocket::close();
}

// The order matters: SSL_new copies the verify mode and callback from the context, so trust and
// pin check must be in place before the session is made. On false, what was built so far stays in
// the members until close() frees it.
bool TlsSocket::setUp(const HttpEngineConfig& config, const String& url, const String& host)
{
    m_context = SSL_CTX_new(TLS_client_method());
    if (!m_context)
        return false;
    SSL_CTX_set_min_proto_version(m_context, TLS1_2_VERSION);
    // A configured CA file takes the place of the system's authorities and is not added to them.
    const bool authorities = config.m_caFile.isEmpty()
                                 ? SSL_CTX_set_default_verify_paths(m_context) == 1
                                 : SSL_CTX_load_verify_locations(m_context, config.m_caFile.getUtf8(), nullptr) == 1;
    if (!authorities)
        return false;
    m_validator = SmartPtr<OpenSSLCertificateValidator>(
        newObject<OpenSSLCertificateValidator>(CORSERVICES_HERE, url, config.getSslPinningKeys(url)));
    if (!m_validator.isValid())
        return false;
    if (m_validator->isValidationEnabled()) {
        if (!m_validator->installInto(m_context))
            return false;
    } else {
        // The peer is verified here too; only the pin callback is left out.
        SSL_CTX_set_verify(m_context, SSL_VERIFY_PEER, nullptr);
    }
    m_ssl = SSL_new(m_context);
    // From here OpenSSL reads and writes the handle itself; the transport object only keeps it
    // open and closes it later.
    if (!m_ssl || SSL_set_fd(m_ssl, m_handle) != 1)
        return false;
    // A write that has to wait is tried again with what is left of the same frame, which may have moved.
    SSL_set_mode(m_ssl, SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
    const char* name = host.getUtf8();
    if (isAddressLiteral(name))
        return X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(m_ssl), name) == 1;
    // The first call tells the server which name is wanted, the second makes verification demand
    // that name. Chain verification alone would accept a valid certificate of another host.
    return SSL_set_tlsext_host_name(m_ssl, name) == 1 && SSL_set1_host(m_ssl, name) == 1;
}

SocketError::Enum TlsSocket::handshake(const HttpEngineConfig& config, const String& url, const String& host,
                                       const SocketWait& wait)
{
    // SSL_get_error looks at this thread's error queue, so an entry left by earlier work could
    // make a plain wait look like a failure.
    ERR_clear_error();
    if (m_handle < 0 || !setUp(config, url, host)) {
        CORSERVICES_LOG(LogLevel::Error, LogCategory::Websocket,
                        "TLS set-up for " << URLInfo::getLoggableUrl(url) << " failed: " << takeTlsErrorText());
        return SocketError::TlsFailure;
    }
    for (;;) {
        const int result = SSL_connect(m_ssl);
        if (result == 1)
            return SocketError::NoError;
        const int reason = SSL_get_error(m_ssl, result);
        if (reason != SSL_ERROR_WANT_READ && reason != SSL_ERROR_WANT_WRITE)
            break;
        // The direction comes from OpenSSL and not from the step: a handshake may have to flush
        // its own data before it can read on.
        const SocketError::Enum waited = wait.waitFor(m_handle, reason == SSL_ERROR_WANT_WRITE ? POLLOUT : POLLIN);
        if (waited != SocketError::NoError)
            return waited;
    }
    // A verify error names the cause better than the queue does, so it is preferred in the log;
    // X509_V_OK means that the handshake failed for another reason.
    const long verify = SSL_get_verify_result(m_ssl);
    if (m_validator->hasPinMismatch()) {
        CORSERVICES_LOG(LogLevel::Error, LogCategory::Websocket,
                        "No certificate of the chain presented for " << URLInfo::getLoggableUrl(url)
                                                                     << " has a pinned key");
    }
    CORSERVICES_LOG(LogLevel::Error, LogCategory::Websocket,
                    "TLS handshake with " << URLInfo::getLoggableUrl(url) << " failed: "
                                          << (verify != X509_V_OK ? X509_verify_cert_error_string(verify)
                                                                  : takeTlsErrorText().getUtf8()));
    // The queue is still filled when the verify text was logged, because takeTlsErrorText() did
    // not run then.
    ERR_clear_error();
    return SocketError::TlsFailure;
}

// Must follow directly on the failed call, since SSL_get_error depends on its result and on the
// thread's error queue. Returns 0 when the call can be repeated after a wait, and -1 with `error`
// set when the session cannot go on.
long TlsSocket::settle(int result, SocketError::Enum& error)
{
    const int reason = SSL_get_error(m_ssl, result);
    if (reason == SSL_ERROR_WANT_READ) {
        m_waitsForWrite = false;
        return 0;
    }
    if (reason == SSL_ERROR_WANT_WRITE) {
        // A read can end here too, when TLS has data of its own to send. getPollEvents(false) then
        // asks for POLLOUT as well as POLLIN; without it the caller could wait for input that does
        // not come.
        m_waitsForWrite = true;
        return 0;
    }
    if (reason == SSL_ERROR_ZERO_RETURN)
        error = SocketError::Closed;
    else if (reason == SSL_ERROR_SYSCALL)
        error = SocketError::ConnectionReset;
    else
        error = SocketError::TlsFailure;
    // Leaves nothing behind that would mislead SSL_get_error after the next call on this thread.
    ERR_clear_error();
    return -1;
}

long TlsSocket::read(void* data, std::size_t size, SocketError::Enum& error)
{
    if (!m_ssl) {
        error = SocketError::NotConnected;
        return -1;
    }
    // Drops the need noted by an earlier call; settle() sets it again if this one has to wait for
    // writing.
    m_waitsForWrite = false;
    std::size_t got = 0;
    const int result = SSL_read_ex(m_ssl, data, size, &got);
    if (result == 1)
        return static_cast<long>(got);
    return settle(result, error);
}

long TlsSocket::write(const void* data, std::size_t size, SocketError::Enum& error)
{
    if (!m_ssl) {
        error = SocketError::NotConnected;
        return -1;
    }
    m_waitsForWrite = false;
    std::size_t sent = 0;
    const int result = SSL_write_ex(m_ssl, data, size, &sent);
    if (result == 1)
        return static_cast<long>(sent);
    return settle(result, error);
}

short TlsSocket::getPollEvents(bool wantWrite) const
{
    return static_cast<short>(POLLIN | (wantWrite || m_waitsForWrite ? POLLOUT : 0));
}

void TlsSocket::sendCloseNotify()
{
    if (!m_ssl || m_closeNotifySent)
        return;
    // Set before the attempt and whatever its result, so a goodbye that could not be sent is not
    // tried again.
    m_closeNotifySent = true;
    SSL_shutdown(m_ssl);
    ERR_clear_error();
}

// Ends the layers from the top down: the session first, as it uses the handle, then the context,
// and the transport last. Freeing the session does not close the handle, because SSL_set_fd leaves
// it with its owner. Handshake failures do not come here by themselves; the caller or the
// destructor does the freeing.
void TlsSocket::close()
{
    if (m_ssl) {
        // Without a goodbye the session must not be resumed; nothing reuses it anyway.
        SSL_set_quiet_shutdown(m_ssl, 1);
        SSL_free(m_ssl);
        m_ssl = nullptr;
    }
    if (m_context) {
        SSL_CTX_free(m_context);
        m_context = nullptr;
    }
    deleteObject(m_transport, CORSERVICES_HERE);
    m_handle = -1;
}

}  // namespace corservices
