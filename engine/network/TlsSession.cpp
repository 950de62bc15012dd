// The TLS client side of a connection, through OpenSSL over two memory buffers.
#include "engine/network/TlsSession.h"

#include <arpa/inet.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <algorithm>
#include <climits>

namespace {

// The reason OpenSSL gave for the last failed operation.
std::string TlsErrorQueueText()
{
    // Peeking leaves the entry in the queue; Fail empties the queue after this text has been
    // copied.
    const unsigned long code = ERR_peek_last_error();
    const char* reason = code != 0 ? ERR_reason_error_string(code) : nullptr;
    return reason ? reason : "a TLS error";
}

}  // namespace

// Each early return goes through Fail, so a half-built session leaves kHandshaking and the other
// methods do no TLS work on it.
TlsSession::TlsSession(SSL_CTX* context, const std::string& host)
{
    ERR_clear_error();
    m_ssl = context ? SSL_new(context) : nullptr;
    m_in = BIO_new(BIO_s_mem());
    m_out = BIO_new(BIO_s_mem());
    // The buffers are not yet tied to m_ssl, so they are freed here. Nulling them turns
    // AddReceived, SetPeerClosed and TakeOutgoing into no-ops, while an m_ssl that was made is
    // left to the destructor.
    if (!m_ssl || !m_in || !m_out) {
        BIO_free(m_in);
        BIO_free(m_out);
        m_in = m_out = nullptr;
        Fail(Status::kHandshakeFailed, "TLS could not be set up");
        return;
    }
    // An empty input asks for more bytes rather than ending the stream, until the server closes.
    BIO_set_mem_eof_return(m_in, -1);
    SSL_set_bio(m_ssl, m_in, m_out);
    SSL_set_connect_state(m_ssl);
    // Partial writes let SSL_write return after one record, which is why Send loops. The moving
    // buffer matters because a retry may find the same bytes at another address, after Send's
    // erase or a regrown vector.
    SSL_set_mode(m_ssl, SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
    // This must come before the handshake: the name is checked, and sent, while it runs.
    if (!SetExpectedPeer(host)) {
        Fail(Status::kHandshakeFailed, "the host name cannot be checked");
        return;
    }
    // The input is still empty, so this first call writes the opening message to m_out and then
    // waits for bytes.
    Handshake();
}

TlsSession::~TlsSession()
{
    // The buffers belong to the session once set.
    if (m_ssl)
        SSL_free(m_ssl);
}

bool TlsSession::SetExpectedPeer(const std::string& host)
{
    // The parsed bytes are not used, only whether parsing worked; the larger address type has room
    // for either family. An IP address is matched against the certificate's addresses and is not
    // sent as a server name.
    in6_addr address{};
    X509_VERIFY_PARAM* check = SSL_get0_param(m_ssl);
    if (inet_pton(AF_INET, host.c_str(), &address) == 1 || inet_pton(AF_INET6, host.c_str(), &address) == 1)
        return X509_VERIFY_PARAM_set1_ip_asc(check, host.c_str()) == 1;
    // A wildcard stands for one whole label ("*.example.org"), never part of one.
    X509_VERIFY_PARAM_set_hostflags(check, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
    return SSL_set1_host(m_ssl, host.c_str()) == 1 && SSL_set_tlsext_host_name(m_ssl, host.c_str()) == 1;
}

void TlsSession::AddReceived(const uint8_t* bytes, size_t count)
{
    if (m_in && count > 0)
        BIO_write(m_in, bytes, static_cast<int>(std::min<size_t>(count, INT_MAX)));
}

void TlsSession::SetPeerClosed()
{
    m_peerClosed = true;
    if (m_in)
        BIO_set_mem_eof_return(m_in, 0);
}

void TlsSession::Handshake()
{
    // SSL_get_error also looks at the thread's error queue, so an entry left by another connection
    // would make a mere wait for bytes look like a failure.
    ERR_clear_error();
    const int result = SSL_do_handshake(m_ssl);
    if (result == 1) {
        m_status = Status::kOpen;
        return;
    }
    // The text is built before Fail runs, and so before the queue it may come from is cleared.
    if (Failed(result))
        Fail(Status::kHandshakeFailed, HandshakeFailureText());
}

void TlsSession::Receive(std::vector<uint8_t>& plain, size_t limit)
{
    if (m_status == Status::kHandshaking)
        Handshake();
    uint8_t chunk[16384];
    while (m_status == Status::kOpen && plain.size() < limit) {
        ERR_clear_error();
        // Asking for no more than the room left keeps `plain` within `limit`: with a limit of
        // 65536 and 60000 bytes held, at most 5536 are read.
        const int got = SSL_read(m_ssl, chunk, static_cast<int>(std::min(sizeof(chunk), limit - plain.size())));
        if (got > 0) {
            plain.insert(plain.end(), chunk, chunk + got);
            continue;
        }
        // The close notice has to be recognised first, since Failed would count it as a failure.
        if (SSL_get_error(m_ssl, got) == SSL_ERROR_ZERO_RETURN)
            m_status = Status::kClosed;
        else if (Failed(got))
            Fail(Status::kBroken, m_peerClosed ? "the server closed the connection without ending TLS" : TlsErrorQueueText());
        return;
    }
}

// Bytes not taken stay at the front of `plain` for the next call; during the handshake that is all
// of them.
void TlsSession::Send(std::vector<uint8_t>& plain)
{
    size_t taken = 0;
    while (m_status == Status::kOpen && taken < plain.size()) {
        ERR_clear_error();
        const int put = SSL_write(m_ssl, plain.data() + taken, static_cast<int>(std::min<size_t>(plain.size() - taken, INT_MAX)));
        if (put <= 0) {
            if (Failed(put))
                Fail(Status::kBroken, TlsErrorQueueText());
            break;
        }
        taken += static_cast<size_t>(put);
    }
    plain.erase(plain.begin(), plain.begin() + static_cast<std::ptrdiff_t>(taken));
}

void TlsSession::TakeOutgoing(std::vector<uint8_t>& out)
{
    const size_t pending = m_out ? BIO_ctrl_pending(m_out) : 0;
    if (pending == 0)
        return;
    const size_t start = out.size();
    out.resize(start + pending);
    // `out` is grown by the pending count, then cut back to what was really read; a failed read
    // leaves it at its old length.
    const int got = BIO_read(m_out, out.data() + start, static_cast<int>(std::min<size_t>(pending, INT_MAX)));
    out.resize(start + static_cast<size_t>(std::max(got, 0)));
}

// Call this straight after the operation, before anything else touches m_ssl or the error queue.
bool TlsSession::Failed(int result)
{
    const int error = SSL_get_error(m_ssl, result);
    return error != SSL_ERROR_WANT_READ && error != SSL_ERROR_WANT_WRITE;
}

void TlsSession::Fail(Status status, const std::string& text)
{
    m_status = status;
    m_failureText = text;
    ERR_clear_error();
}

std::string TlsSession::HandshakeFailureText() const
{
    // A refused certificate is the most telling reason, so it goes first. The result is also
    // X509_V_OK when the server sent no certificate, and then the later reasons apply.
    const long verified = SSL_get_verify_result(m_ssl);
    if (verified != X509_V_OK)
        return std::string("the server's certificate was refused: ") + X509_verify_cert_error_string(verified);
    if (m_peerClosed)
        return "the server closed the connection during the handshake";
    return TlsErrorQueueText();
}
