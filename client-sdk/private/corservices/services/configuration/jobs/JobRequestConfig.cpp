// The configuration request: its URL, its steps and the platform and space check.
#include "corservices/services/configuration/jobs/JobRequestConfig.h"

#include "corservices/core/errors/DefaultCSErrorHandler.h"
#include "corservices/core/errors/LibraryErrors.h"
#include "corservices/core/http/URLInfo.h"
#include "corservices/core/log/SecretMask.h"
#include "corservices/services/configuration/ConfigurationHelper.h"

#include <corservices/core/helpers/InstancesManager.h>
#include <corservices/core/http/HttpGet.h>

namespace corservices {

namespace {

constexpr Errors::ErrorCode kConfigurationError = 1024;
constexpr const char* kPlatform = "PC";

String withApplicationId(const String& url)
{
    const InstancesManager* instance = InstancesManager::getInstanceNoCheck();
    if (url.isEmpty() || !instance)
        return url;
    return url.replace("{applicationId}", URLInfo::encodePathSegment(instance->getApplicationId()));
}

}  // namespace

JobRequestConfig::JobRequestConfig(AsyncResultInternal<ConfigInfo>& result, const FacadeInterface& facade,
                                   const SessionInfo* customSessionInfo)
    : JobCorservicesCall<ConfigInfo>(result, facade,
                                     Job::Step(&JobRequestConfig::requestConfig, "JobRequestConfig::requestConfig"),
                                     kInitialWaitMilliseconds),
      m_hasCustomSession(customSessionInfo != nullptr),
      m_customSessionInfo(customSessionInfo ? *customSessionInfo : SessionInfo()),
      m_json("{}")
{
}

String JobRequestConfig::getConfigurationUrl(const FacadeInterface& facade)
{
    return withApplicationId(facade.getHardcodedResourceUrl(ResourceId::Applications));
}

String JobRequestConfig::getConfigurationUrlForEnvironment(Environment::Enum environment)
{
    const ResourceId::Enum id = ResourceId::Applications;
    return withApplicationId(ConfigurationHelper::getResourceUrl(ConfigInfo(), ResourceId::getName(id), environment,
                                                                 ResourceId::getVersion(id)));
}

bool JobRequestConfig::failOnInvalidCustomSession(Errors::ErrorCode code, const char* text)
{
    if (!m_hasCustomSession || m_customSessionInfo.isValid())
        return false;
    log(LogLevel::Error, LogCategory::Configuration, text);
    reportError(ErrorDetails(code, text, CORSERVICES_HERE));
    return true;
}

void JobRequestConfig::requestConfig()
{
    if (failOnInvalidCustomSession(LibraryErrors::kBadReply, "External Session is null. Cannot request configuration"))
        return;
    const String url = m_hasCustomSession ? getConfigurationUrlForEnvironment(m_customSessionInfo.getEnvironmentCode())
                                          : getConfigurationUrl(*this);
    const HttpGet request(url, hasValidSession() ? getRestHeaders() : getCommonHeaders());
    getAsyncResultRest() = sendRequest(request, LogCategory::Configuration, "JobRequestConfig", 2);
    waitAsyncRest(&JobRequestConfig::parseJSON, "JobRequestConfig::parseJSON", request,
                  newObject<DefaultCSErrorHandler>(CORSERVICES_HERE, LogCategory::Configuration));
}

void JobRequestConfig::parseJSON()
{
    const String body = getAsyncResultRest().getResult().getBodyAsString();
    m_json = Json(body);
    if (!m_json.isValid()) {
        log(LogLevel::Warning, LogCategory::Configuration, quoteMasked(body));
        log(LogLevel::Warning, LogCategory::Configuration, "Unexpected JSON object");
        reportError(ErrorDetails(LibraryErrors::kBadReply, "Unexpected JSON object", CORSERVICES_HERE));
        return;
    }
    setToWaiting(kInitialWaitMilliseconds);
    setStep(&JobRequestConfig::processRequest, "JobRequestConfig::processRequest");
}

void JobRequestConfig::processRequest()
{
    ConfigInfo config;
    if (!ConfigInfo::parseJson(config, m_json)) {
        reportError(
            ErrorDetails(LibraryErrors::kBadReply, "Unexpected JSON object for configuration", CORSERVICES_HERE));
        return;
    }
    if (m_hasCustomSession) {
        CORSERVICES_CHECK(m_customSessionInfo.isValid(), "Internal error: ExternalSession shall not be NULL at this point.",
                          "m_customSessionInfo != 0");
        if (failOnInvalidCustomSession(kConfigurationError,
                                       "Internal error: ExternalSession shall not be NULL at this point."))
            return;
        checkPlatformAndSpace(config, m_customSessionInfo.getSpaceId());
    } else if (hasValidSession()) {
        checkPlatformAndSpace(config, getSessionInfo().getSpaceId());
    }
    log(LogLevel::Debug, LogCategory::Authentication,
        String::formatText("JobRequestConfig succeeded in %llu ns.", static_cast<unsigned long long>(m_chrono.getElapsed())));
    reportSuccess(ErrorDetails(Errors::SUCCESS, "OK", CORSERVICES_HERE), config);
}

void JobRequestConfig::checkPlatformAndSpace(const ConfigInfo& config, const SpaceId& loginSpaceId)
{
    const auto platform = config.m_platformConfigs.find(String("platform"));
    CORSERVICES_CHECK(platform != config.m_platformConfigs.end(), "Platform key not found, SDK is not sync with server",
                      "it != configInfo.m_platformConfigs.end()");
    if (platform != config.m_platformConfigs.end() && !platform->second.isEqualCaseInsensitive(kPlatform)) {
        CORSERVICES_LOG(LogLevel::Warning, LogCategory::Configuration,
                        "The provided applicationId is defined for a " << platform->second << " platform. This is a "
                                                                        << kPlatform << " SDK. Some services might not work.");
    }
    const auto space = config.m_platformConfigs.find(String("spaceId"));
    CORSERVICES_CHECK(space != config.m_platformConfigs.end(), "Space Id key not found, SDK is not sync with server",
                      "it != configInfo.m_platformConfigs.end()");
    if (space == config.m_platformConfigs.end())
        return;
    if (SpaceId(space->second) != loginSpaceId) {
        CORSERVICES_LOG(LogLevel::Warning, LogCategory::Configuration,
                        "The SDK is using a space different from the default one "
                            << "for this application. It is using the spaceId found in the configuration ("
                            << space->second << ") instead of the spaceId received at login (" << loginSpaceId << ").");
    }
}

}  // namespace corservices
