// The settings one HTTP engine runs with, fixed when it starts: the host's HTTP settings (proxy, limits) and
// what its TLS connections trust. Shared through HttpEngineConfigHandle.
#pragma once

#include "corservices/core/network/TlsTrustSettings.h"

#include <corservices/core/containers/Vector.h>
#include <corservices/core/http/HttpConfig.h>
#include <corservices/core/memory/RefCountedObject.h>
#include <corservices/core/types/String.h>

namespace corservices {

class HttpEngineConfig : public RefCountedObject {
public:
    // No proxy, the default limits, the system's certificate authorities and no pinned key.
    HttpEngineConfig() = default;
    // The host's settings, the certificate authorities and services' domain of `trust`, and the keys pinned
    // for that domain.
    HttpEngineConfig(const HttpConfig& httpConfig, const TlsTrustSettings& trust,
                     const Vector<TlsTrustSettings::PinningKey>& pinningKeys);

    // The keys pinned for `url`: all of them for a URL of the services' own domain, none for any other.
    Vector<TlsTrustSettings::PinningKey> getSslPinningKeys(const String& url) const;
    // Whether `url` names a host of the services' own domain.
    bool isOfficialUrl(const String& url) const { return isUrlInDomain(url, m_officialDomain.getUtf8()); }
    bool acceptsCredentials(const String& url) const { return mayCarryCredentials(url, m_officialDomain.getUtf8()); }

    HttpConfig m_httpConfig;
    // Empty: the system's store.
    String m_caFile;
    String m_officialDomain;
    Vector<TlsTrustSettings::PinningKey> m_pinningKeys;
};

}  // namespace corservices
