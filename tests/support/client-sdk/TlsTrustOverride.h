// Puts the library's TLS trust settings of a test in force for the object's lifetime: the test CA as the only
// authority, "localhost" as the services' own domain, and the given pinned keys. Make it before the library
// instance starts (its HTTP engine copies the settings then) and let it go after.
#pragma once

#include "corservices/core/network/TlsTrustSettings.h"

#include "tests/support/client-sdk/TestCertificateAuthority.h"

#include <string>
#include <vector>

namespace cstest {

class TlsTrustOverride {
public:
    explicit TlsTrustOverride(const std::vector<Pin>& pins, const std::string& officialDomain = "localhost");
    ~TlsTrustOverride();
    TlsTrustOverride(const TlsTrustOverride&) = delete;
    TlsTrustOverride& operator=(const TlsTrustOverride&) = delete;

private:
    std::string m_domain;
    std::string m_caFile;
    std::vector<corservices::TlsTrustSettings::PinningKey> m_pins;
    corservices::TlsTrustSettings m_settings;
};

}  // namespace cstest
