// The environment names of sessions replies.
#include "corservices/services/authentication/SessionEnvironment.h"

#include "corservices/core/log/LogStatement.h"

#include <corservices/core/helpers/InstancesManager.h>

namespace corservices {

namespace {

struct EnvironmentName {
    const char* name;
    Environment::Enum environment;
    Environment::Enum chinaEnvironment;
};

constexpr EnvironmentName kEnvironmentNames[] = {
    {"DEV", Environment::Dev, Environment::DevCn},         {"UAT", Environment::Uat, Environment::UatCn},
    {"CERT", Environment::Cert, Environment::CertCn},      {"PreProd", Environment::Cert, Environment::CertCn},
    {"CERT2", Environment::Cert2, Environment::Cert2Cn},   {"PreProd2", Environment::Cert2, Environment::Cert2Cn},
    {"LT", Environment::Lt, Environment::LtCn},            {"Prod", Environment::Prod, Environment::ProdCn},
};

}  // namespace

Environment::Enum parseSessionEnvironment(const String& text)
{
    const InstancesManager* instance = InstancesManager::getInstanceNoCheck();
    const bool china = instance && instance->getEnvironment() == Environment::AutomaticCn;
    for (const EnvironmentName& entry : kEnvironmentNames) {
        if (text.isEqualCaseInsensitive(entry.name))
            return china ? entry.chinaEnvironment : entry.environment;
    }
    CORSERVICES_LOG(LogLevel::Error, LogCategory::Authentication,
                    "Resolving environment falls down to default (using dev). Couldn't figure out environment from: "
                        << text);
    return Environment::Dev;
}

}  // namespace corservices
