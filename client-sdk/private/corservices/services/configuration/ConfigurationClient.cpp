// The readings of the session's configuration, and its request.
#include <corservices/services/configuration/ConfigurationClient.h>

#include "corservices/core/errors/FatalError.h"
#include "corservices/core/errors/SdkAssert.h"
#include "corservices/core/locks/CriticalSection.h"
#include "corservices/core/locks/LockLevels.h"
#include "corservices/core/log/LogStatement.h"
#include "corservices/core/memory/MakeOwned.h"
#include "corservices/core/tasks/AsyncResultInternal.h"
#include "corservices/core/tasks/JobManager.h"
#include "corservices/services/FacadeInterface.h"
#include "corservices/services/authentication/SessionManager.h"
#include "corservices/services/configuration/ConfigurationHelper.h"
#include "corservices/services/configuration/jobs/JobRequestConfig.h"
#include "corservices/services/facade/FacadeInternal.h"

#include <corservices/core/helpers/InstancesManager.h>
#include <corservices/core/locks/ScopedCS.h>
#include <corservices/core/memory/Allocation.h>
#include <corservices/services/authentication/AuthenticationClient.h>

namespace corservices {

namespace {

ApplicationId chooseApplicationId(const ApplicationId& given)
{
    if (given.isValid())
        return given;
    const InstancesManager* instance = InstancesManager::getInstanceNoCheck();
    return instance ? instance->getApplicationId() : ApplicationId();
}

}  // namespace

ConfigurationClient::ConfigurationClient(FacadeInternal& facade, const ApplicationId& applicationId)
    : m_jobManager(makeOwned<JobManager>(1, "ConfigurationClient-RequestConfig")),
      m_facade(facade),
      m_session(facade.getManager()),
      m_applicationId(chooseApplicationId(applicationId)),
      m_lock(makeOwned<CriticalSection>("ConfigurationClient::ConfigurationClient", LockLevels::Innermost))
{
    CORSERVICES_LOG(LogLevel::Debug, LogCategory::Configuration, "ConfigurationClient construction.");
}

ConfigurationClient::~ConfigurationClient()
{
    CORSERVICES_LOG(LogLevel::Debug, LogCategory::Configuration, "ConfigurationClient destruction.");
    deleteObject(m_jobManager, CORSERVICES_HERE);
    deleteObject(m_lock, CORSERVICES_HERE);
}

void ConfigurationClient::checkReady(const char* operation) const
{
    const bool ready = m_session.isReady();
    if (ready)
        return;
    const String message = String(operation) +
                           ": Trying to access configuration before it is ready. The program must wait for "
                           "CreateSession AsyncResult to return success.";
    CORSERVICES_CHECK(ready, message.getUtf8(), "m_session.isReady()");
}

SmartPtr<ConfigInfo> ConfigurationClient::readConfig(const char* operation) const
{
    checkReady(operation);
    ScopedCS hold(*m_lock);
    return m_session.getConfigInfo();
}

const ApplicationId& ConfigurationClient::getApplicationId() const
{
    checkReady("getApplicationId");
    return m_applicationId;
}

bool ConfigurationClient::isReady() const
{
    return m_session.isReady();
}

String ConfigurationClient::getPlatformConfig(const String& key) const
{
    return ConfigurationHelper::getPlatformConfig(*readConfig("getPlatformConfig"), key);
}

String ConfigurationClient::getClubGameCode() const
{
    const SmartPtr<ConfigInfo> config = readConfig("getClubGameCode");
    for (const char* key : {"clubGameCode", "vantapassGameCode"}) {
        const auto found = config->m_platformConfigs.find(String(key));
        if (found != config->m_platformConfigs.end())
            return found->second;
    }
    return String();
}

String ConfigurationClient::getClubServicesUrl(const String& name) const
{
    return ConfigurationHelper::lookUp(readConfig("getClubServicesUrl")->m_clubServices, name,
                                       "ClubServices not found: ");
}

String ConfigurationClient::getStormUrl(const String& key) const
{
    return ConfigurationHelper::lookUp(readConfig("getStormUrl")->m_stormUrls, key, "Couldn't find URL key ");
}

String ConfigurationClient::getResourceUrl(const String& name, unsigned int version) const
{
    const SmartPtr<ConfigInfo> config = readConfig("getResourceUrl");
    return ConfigurationHelper::getResourceUrl(*config, name, m_facade.getAuthenticationClient().getDetectedEnvironment(),
                                               version);
}

bool ConfigurationClient::getCustomFeatureSwitch(const String& name) const
{
    const SmartPtr<ConfigInfo> config = readConfig("getCustomFeatureSwitch");
    const auto found = config->m_custom.m_featuresSwitches.find(name);
    if (found != config->m_custom.m_featuresSwitches.end())
        return found->second;
    CORSERVICES_LOG(LogLevel::Warning, LogCategory::Configuration,
                    "Could not find custom the feature swicth in the section." << name);
    return true;
}

String ConfigurationClient::getCustomResource(const String& name) const
{
    return ConfigurationHelper::lookUp(readConfig("getCustomResource")->m_custom.m_resources, name,
                                       "Could not find the custom resource in the section.");
}

StringKeyMap<String> ConfigurationClient::getRelatedPopulations() const
{
    return readConfig("getRelatedPopulations")->m_relatedPopulations;
}

ConfigInfoSdk ConfigurationClient::getConfigInfoSdk() const
{
    return readConfig("getConfigInfoSdk")->m_sdk;
}

ConfigInfoCustom ConfigurationClient::getConfigInfoCustom() const
{
    return readConfig("getConfigInfoCustom")->m_custom;
}

const FeatureSwitch& ConfigurationClient::getFeatureSwitch() const
{
    return m_session.getFeatureSwitch();
}

const FeatureSwitch& ConfigurationClient::getSwitchCurrent() const
{
    return m_session.getFeatureSwitch();
}

AsyncResult<ConfigInfo> ConfigurationClient::retrieveConfig()
{
    AsyncResultInternal<ConfigInfo> result("ConfigurationClient::requestConfig");
    const FacadeInterface view(m_facade);
    m_jobManager->launch(result, SmartPtr<Job>(newObject<JobRequestConfig>(CORSERVICES_HERE, result, view, nullptr)));
    return result;
}

void ConfigurationClient::setConfig(const ConfigInfo& config)
{
    ScopedCS hold(*m_lock);
    m_session.setConfig(config);
}

void ConfigurationClient::setFeatureSwitch(const FeatureSwitch& featureSwitch)
{
    m_session.setFeatureSwitch(featureSwitch);
}

}  // namespace corservices
