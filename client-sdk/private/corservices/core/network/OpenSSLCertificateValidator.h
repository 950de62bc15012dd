// The pin check of one TLS connection, added to OpenSSL's own chain and host-name verification (which stay on for
// every host). It applies to https and wss URLs for which pinned keys are given (those of the library's own
// services): the verified chain must hold a certificate whose SubjectPublicKeyInfo digest is one of them.
#pragma once

#include "corservices/core/network/TlsTrustSettings.h"

#include <corservices/core/containers/Vector.h>
#include <corservices/core/memory/RefCountedObject.h>
#include <corservices/core/types/String.h>

#include <atomic>

struct ssl_ctx_st;
struct x509_store_ctx_st;
struct stack_st_X509;

namespace corservices {

class OpenSSLCertificateValidator : public RefCountedObject {
public:
    OpenSSLCertificateValidator(const String& url, const Vector<TlsTrustSettings::PinningKey>& pinningKeys);

    // Whether the pin check applies to this connection.
    bool isValidationEnabled() const { return m_validationEnabled; }
    // Hangs the pin check on a TLS context whose peer verification is on; the context keeps a reference to this
    // validator for as long as it lives. False when OpenSSL refused.
    bool installInto(ssl_ctx_st* context);
    // Whether a handshake failed because no certificate of its chain had a pinned key.
    bool hasPinMismatch() const { return m_pinMismatch.load(); }
    // Whether a certificate of the verified chain has a pinned key.
    bool isChainPinned(stack_st_X509* chain) const;

private:
    static int verifyCallback(int preverified, x509_store_ctx_st* store);

    Vector<TlsTrustSettings::PinningKey> m_pinningKeys;
    bool m_validationEnabled;
    std::atomic<bool> m_pinMismatch;
};

}  // namespace corservices
