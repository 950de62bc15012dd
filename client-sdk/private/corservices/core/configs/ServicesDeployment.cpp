// The deployment of an instance: the built-in one, or the host's services host.
#include "corservices/core/configs/ServicesDeployment.h"

#include "corservices/core/configs/ServicesBaseUrl.h"

namespace corservices {

namespace {

constexpr const char* kBuiltInMobileCloudBaseUrl = "https://mobile-config.corservices.example/profile/";
constexpr const char* kMobileCloudPath = "/profile/";

// The host name of "host" or "host:port".
BasicString<char> hostName(const BasicString<char>& hostAndPort)
{
    const std::size_t colon = hostAndPort.rfind(':');
    return colon == BasicString<char>::npos ? hostAndPort : hostAndPort.substr(0, colon);
}

}  // namespace

// m_domain is built from m_host, so m_host must stay declared before it. For "host:8443" the
// domain is "host", while the URLs keep the port.
ServicesDeployment::ServicesDeployment(const ServicesConfig& config)
    : m_host(config.m_servicesHost.getUtf8()),
      m_domain(hostName(m_host)),
      m_caFile(config.m_caFile.getUtf8()),
      m_trust{},
      m_previousTrust(nullptr)
{
    // Without a host of its own the deployment leaves the trust settings alone, and
    // m_previousTrust stays null.
    if (m_host.empty())
        return;
    // Holds pointers into m_domain and m_caFile, so these strings must not change while the
    // settings are in force.
    m_trust = TlsTrustSettings{m_domain.c_str(), m_caFile.empty() ? nullptr : m_caFile.c_str(), nullptr, 0};
    m_previousTrust = &TlsTrustSettings::get();
    TlsTrustSettings::replace(&m_trust);
}

// Runs before the members are destroyed, so the earlier settings are back before the strings
// behind m_trust go. Deployments with own hosts must end in reverse order of creation, as each
// restores what it found.
ServicesDeployment::~ServicesDeployment()
{
    if (m_previousTrust)
        TlsTrustSettings::replace(m_previousTrust);
}

// The host's own template is "https" whatever Environment::s_forceNonSecure says; only the
// built-in one passes through withForcedPlainHttp.
String ServicesDeployment::getBaseUrlTemplate() const
{
    if (m_host.empty())
        return builtInServicesBaseUrl();
    return String(("https://{env}" + m_host + "/{version}").c_str());
}

// A finished base without {env} or {version}, so the environment does not alter the host name.
String ServicesDeployment::getMobileCloudBaseUrl() const
{
    if (m_host.empty())
        return String(kBuiltInMobileCloudBaseUrl);
    return String(("https://" + m_host + kMobileCloudPath).c_str());
}

}  // namespace corservices
