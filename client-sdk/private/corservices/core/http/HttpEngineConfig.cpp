// A copy of the trust settings, so that the engine's connections never depend on settings changed later.
#include "corservices/core/http/HttpEngineConfig.h"

namespace corservices {

HttpEngineConfig::HttpEngineConfig(const HttpConfig& httpConfig, const TlsTrustSettings& trust,
                                   const Vector<TlsTrustSettings::PinningKey>& pinningKeys)
    : m_httpConfig(httpConfig),
      m_caFile(trust.m_caFile),
      m_officialDomain(trust.m_officialDomain),
      m_pinningKeys(pinningKeys)
{
}

Vector<TlsTrustSettings::PinningKey> HttpEngineConfig::getSslPinningKeys(const String& url) const
{
    return isOfficialUrl(url) ? m_pinningKeys : Vector<TlsTrustSettings::PinningKey>();
}

}  // namespace corservices
