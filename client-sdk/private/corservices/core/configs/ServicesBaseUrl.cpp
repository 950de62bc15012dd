// The services' host names are settings of a deployment; these are the library's defaults.
#include "corservices/core/configs/ServicesBaseUrl.h"

#include "corservices/core/configs/ServicesDeployment.h"
#include "corservices/core/http/URLInfo.h"
#include "corservices/core/log/LogStatement.h"

#include <corservices/core/configs/Environment.h>
#include <corservices/core/helpers/InstancesManager.h>

#include <string>

namespace corservices {

namespace {

// No separator follows {env} because the prefixes bring their own dash: "uat-" gives a host
// starting "uat-services", prod's empty prefix one starting "services".
constexpr const char* kSecureTemplate = "https://{env}services.corservices.example/{version}";

}  // namespace

String builtInServicesBaseUrl()
{
    return withForcedPlainHttp(kSecureTemplate);
}

// May run while no library instance exists; the built-in template then serves. An instance without
// its own host ends in builtInServicesBaseUrl as well, which must not call back here.
String servicesBaseUrl()
{
    const InstancesManager* instance = InstancesManager::getInstanceNoCheck();
    return instance ? instance->getServicesDeployment().getBaseUrlTemplate() : builtInServicesBaseUrl();
}

String withForcedPlainHttp(const String& url)
{
    const URLInfo info(url);
    // URLs with a scheme other than "https" leave here unchanged and unlogged, even while plain
    // HTTP is forced.
    if (!Environment::s_forceNonSecure || info.getScheme() != "https")
        return url;
    if (!info.isLoopback()) {
        CORSERVICES_LOG(LogLevel::Warning, LogCategory::Core,
                        "Plain HTTP is forced only for hosts on this machine; kept TLS for "
                            << URLInfo::getLoggableUrl(url));
        return url;
    }
    // Only the scheme's five characters are replaced; port and path stay.
    return "http" + url.truncateFrom(std::char_traits<char>::length("https"));
}

}  // namespace corservices
