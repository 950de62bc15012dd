// Resource URLs and platform values of a configuration.
#include "corservices/services/configuration/ConfigurationHelper.h"

#include "corservices/core/log/LogStatement.h"

#include <corservices/services/configuration/ConfigurationClient.h>

namespace corservices {

String ConfigurationHelper::getResourceUrl(const ConfigInfo& config, const String& name, Environment::Enum environment,
                                           std::uint32_t version)
{
    const auto found = config.m_resources.find(name);
    if (found == config.m_resources.end()) {
        CORSERVICES_LOG(LogLevel::Warning, LogCategory::Configuration, "Resource not found: " << name);
        return String();
    }
    const ConfigInfoResource& resource = found->second;
    const String url = resource.m_url.replace("{env}", Environment::getUrlPrefix(environment));
    const std::int64_t configured = resource.m_version;
    if (configured > static_cast<std::int64_t>(version)) {
        CORSERVICES_LOG(LogLevel::Info, LogCategory::Configuration,
                        "The version provided by the Configuration Service for '"
                            << name << "' is higher than the version supported by this SDK. Using the SDK version.\n"
                            << "Update your CorServices client SDK to take advantage of the new version.");
    } else if (configured != 0 && configured < static_cast<std::int64_t>(version)) {
        CORSERVICES_LOG(LogLevel::Info, LogCategory::Configuration,
                        "The version provided by the Configuration Service for '"
                            << name << "' is lower than the version supported by this SDK. Using the SDK version.\n"
                            << "Contact CorServices to update the configuration.");
    }
    return url.replace("{version}", String::formatText("v%u", version));
}

String ConfigurationHelper::lookUp(const Map<String, String>& values, const String& key, const char* missingText)
{
    const auto found = values.find(key);
    if (found != values.end())
        return found->second;
    CORSERVICES_LOG(LogLevel::Warning, LogCategory::Configuration, missingText << key);
    return String();
}

String ConfigurationHelper::getPlatformConfig(const ConfigInfo& config, const String& key)
{
    return lookUp(config.m_platformConfigs, key, "Platform configuration not found: ");
}

SpaceId ConfigurationHelper::getFinalSpaceId(const ConfigurationClient& client, const SpaceId& spaceId)
{
    if (spaceId != SpaceId())
        return spaceId;
    return SpaceId(client.getPlatformConfig("spaceId"));
}

}  // namespace corservices
