// The verify callback runs for each certificate of the chain; the pin test is made once, at the leaf (depth 0),
// after OpenSSL has accepted the whole chain and the host name.
#include "corservices/core/network/OpenSSLCertificateValidator.h"

#include "corservices/core/http/URLInfo.h"

#include <openssl/sha.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <algorithm>

namespace corservices {

namespace {

// Ties a validator to the TLS context it serves and turns a missing pinned key into a failed
// verification. installInto() stores the object in a slot of the context, with a reference of its
// own, and registers verifyCallback(), which finds its way from the certificate store to the SSL
// object, its context and back to the validator. The callback compares key digests of the verified
// chain with the pinned ones and leaves a mismatch in an atomic flag that can be read after the
// handshake.
void releaseValidator(void*, void* validator, CRYPTO_EX_DATA*, int, long, void*)
{
    if (validator)
        static_cast<OpenSSLCertificateValidator*>(validator)->decRefCount();
}

// The slot of a TLS context that holds its validator; the context's end releases the validator.
int validatorIndex()
{
    // Reserved once per process, on first use; a refusal (-1) is kept too, so later installs fail
    // as well.
    static const int index = SSL_CTX_get_ex_new_index(0, nullptr, nullptr, nullptr, &releaseValidator);
    return index;
}

bool spkiDigest(X509* certificate, TlsTrustSettings::PinningKey& digest)
{
    X509_PUBKEY* key = X509_get_X509_PUBKEY(certificate);
    const int length = key ? i2d_X509_PUBKEY(key, nullptr) : -1;
    if (length <= 0)
        return false;
    Vector<unsigned char> der(static_cast<std::size_t>(length));
    // i2d_X509_PUBKEY moves the pointer it is given past the bytes written, so it gets a copy and
    // der still points at the start for the hash.
    unsigned char* out = der.data();
    if (i2d_X509_PUBKEY(key, &out) != length)
        return false;
    SHA256(der.data(), der.size(), digest.data());
    return true;
}

}  // namespace

OpenSSLCertificateValidator::OpenSSLCertificateValidator(const String& url,
                                                         const Vector<TlsTrustSettings::PinningKey>& pinningKeys)
    : m_pinningKeys(pinningKeys), m_validationEnabled(false), m_pinMismatch(false)
{
    const URLInfo info(url);
    const String& scheme = info.getScheme();
    m_validationEnabled = (scheme == "https" || scheme == "wss") && !m_pinningKeys.empty();
}

bool OpenSSLCertificateValidator::installInto(ssl_ctx_st* context)
{
    const int index = validatorIndex();
    if (index < 0)
        return false;
    // The reference is taken before the context can hold the pointer, because releaseValidator()
    // drops one when the context is freed; a refused store gives it back here.
    incRefCount();
    if (SSL_CTX_set_ex_data(context, index, this) != 1) {
        decRefCount();
        return false;
    }
    SSL_CTX_set_verify(context, SSL_VERIFY_PEER, &OpenSSLCertificateValidator::verifyCallback);
    return true;
}

bool OpenSSLCertificateValidator::isChainPinned(stack_st_X509* chain) const
{
    const int count = chain ? sk_X509_num(chain) : 0;
    for (int i = 0; i < count; ++i) {
        TlsTrustSettings::PinningKey digest;
        if (spkiDigest(sk_X509_value(chain, i), digest) &&
            std::find(m_pinningKeys.begin(), m_pinningKeys.end(), digest) != m_pinningKeys.end())
            return true;
    }
    return false;
}

int OpenSSLCertificateValidator::verifyCallback(int preverified, x509_store_ctx_st* store)
{
    // A failure OpenSSL has already found is passed on unchanged, so a pinned key cannot rescue a
    // bad chain.
    if (!preverified || X509_STORE_CTX_get_error_depth(store) != 0)
        return preverified;
    auto* ssl = static_cast<SSL*>(X509_STORE_CTX_get_ex_data(store, SSL_get_ex_data_X509_STORE_CTX_idx()));
    auto* validator = ssl ? static_cast<OpenSSLCertificateValidator*>(
                                SSL_CTX_get_ex_data(SSL_get_SSL_CTX(ssl), validatorIndex()))
                          : nullptr;
    if (!validator || !validator->isValidationEnabled())
        return 1;
    if (validator->isChainPinned(X509_STORE_CTX_get0_chain(store)))
        return 1;
    validator->m_pinMismatch.store(true);
    // Without an error code of its own the refusal would leave the verify result at X509_V_OK, and
    // the handshake's log line would lose its reason.
    X509_STORE_CTX_set_error(store, X509_V_ERR_APPLICATION_VERIFICATION);
    return 0;
}

}  // namespace corservices
