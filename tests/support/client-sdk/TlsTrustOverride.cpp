// The test's trust settings, kept alive by the override while they are in force.
#include "tests/support/client-sdk/TlsTrustOverride.h"

#include "tests/support/client-sdk/TestPki.h"

namespace cstest {

TlsTrustOverride::TlsTrustOverride(const std::vector<Pin>& pins, const std::string& officialDomain)
    : m_domain(officialDomain), m_caFile(TestPki::get().authority.rootFile()), m_pins(pins.begin(), pins.end())
{
    m_settings = corservices::TlsTrustSettings{m_domain.c_str(), m_caFile.c_str(), m_pins.data(), m_pins.size()};
    corservices::TlsTrustSettings::replace(&m_settings);
}

TlsTrustOverride::~TlsTrustOverride()
{
    corservices::TlsTrustSettings::replace(nullptr);
}

}  // namespace cstest
