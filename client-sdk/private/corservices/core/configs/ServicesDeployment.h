// Where the services of one library instance are, and what their connections trust. By default the built-in
// deployment: the built-in base URL template and the built-in trust settings. A host that names its own services
// host (SystemConfig::m_servicesConfig) gets the base URL of that host, its host name as the services' own domain
// (the only place session credentials go) and its CA file, without the built-in pins; those trust settings are in
// force while the instance lives.
#pragma once

#include "corservices/core/network/TlsTrustSettings.h"

#include <corservices/core/configs/ServicesConfig.h>
#include <corservices/core/memory/RootObject.h>
#include <corservices/core/types/String.h>

namespace corservices {

class ServicesDeployment : public RootObject {
public:
    explicit ServicesDeployment(const ServicesConfig& config);
    ~ServicesDeployment();
    ServicesDeployment(const ServicesDeployment&) = delete;
    ServicesDeployment& operator=(const ServicesDeployment&) = delete;

    // The template of the built-in resources' URLs, "{env}" and "{version}" still in it. While the host forces
    // non-secure access, the built-in deployment's plain-HTTP acceptance host instead.
    String getBaseUrlTemplate() const;
    // The base URL of the mobile game-configuration service (its path "/profile/"): on the host's own services
    // host when it names one.
    String getMobileCloudBaseUrl() const;

private:
    BasicString<char> m_host;
    BasicString<char> m_domain;
    BasicString<char> m_caFile;
    TlsTrustSettings m_trust;
    const TlsTrustSettings* m_previousTrust;
};

}  // namespace corservices
