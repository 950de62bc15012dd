// The services' host names are settings of a deployment; these are the library's defaults.
#include "corservices/core/configs/ServicesBaseUrl.h"

#include "corservices/core/configs/ServicesDeployment.h"

#include <corservices/core/configs/Environment.h>
#include <corservices/core/helpers/InstancesManager.h>

namespace corservices {

namespace {

constexpr const char* kSecureTemplate = "https://{env}services.corservices.example/{version}";
constexpr const char* kNonSecureTemplate = "http://uat-services-plain.corservices.example/{version}";

}  // namespace

String builtInServicesBaseUrl()
{
    return String(Environment::s_forceNonSecure ? kNonSecureTemplate : kSecureTemplate);
}

String servicesBaseUrl()
{
    const InstancesManager* instance = InstancesManager::getInstanceNoCheck();
    return instance ? instance->getServicesDeployment().getBaseUrlTemplate() : builtInServicesBaseUrl();
}

}  // namespace corservices
