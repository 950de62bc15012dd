// The certificates of one test run, made once when first asked for: the trusted test CA, an untrusted ("rogue")
// CA, and the server certificates of the TLS cases.
#pragma once

#include "tests/support/client-sdk/TestCertificateAuthority.h"

namespace cstest {

struct TestPki {
    TestCertificateAuthority& authority;
    TestCertificateAuthority& rogueAuthority;
    // DNS:localhost: the services' own server.
    TestCertificate services;
    // IP:127.0.0.1: a server of another domain (storage).
    TestCertificate storage;
    TestCertificate wrongName;
    TestCertificate expired;
    // DNS:localhost and IP:127.0.0.1, issued by the rogue CA.
    TestCertificate rogue;

    static const TestPki& get();
};

}  // namespace cstest
