// While it lives, the engine's TLS trusts the tests' run-time certificate authority besides the
// system's store, so the engine's HTTPS clients accept the certificates of the loopback HTTPS
// server (cstest::LoopbackHttpServer with a certificate of cstest::TestPki).
#pragma once

namespace testsupport {

class TestAuthorityTrust {
public:
    TestAuthorityTrust();
    ~TestAuthorityTrust();
    TestAuthorityTrust(const TestAuthorityTrust&) = delete;
    TestAuthorityTrust& operator=(const TestAuthorityTrust&) = delete;
};

}  // namespace testsupport
