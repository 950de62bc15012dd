// The session state of a facade.
#include "corservices/services/authentication/SessionManager.h"

#include "corservices/core/chrono/ClockSteady.h"
#include "corservices/core/errors/SdkAssert.h"
#include "corservices/core/locks/LockLevels.h"
#include "corservices/core/log/LogStatement.h"
#include "corservices/core/log/RemoteLoggerCustom.h"
#include "corservices/core/log/RemoteLoggerSdk.h"
#include "corservices/core/memory/MakeOwned.h"
#include "corservices/services/authentication/jobs/JobExtendSession.h"
#include "corservices/services/authentication/jobs/JobInitWebsocket.h"
#include "corservices/services/facade/FacadeInternal.h"

#include <corservices/core/helpers/InstancesManager.h>
#include <corservices/core/locks/ScopedCS.h>
#include <corservices/core/memory/Allocation.h>
#include <corservices/services/authentication/AuthenticationClient.h>

namespace corservices {

namespace {

// The first session creation of a facade is never in a rest period.
constexpr std::uint64_t kLongAgoNanoseconds = 1000ull * 1000000000ull;

template <class T>
SmartPtr<T> sharedCopy(const T& value)
{
    return SmartPtr<T>(makeOwned<T>(value));
}

}  // namespace

SessionManager::SessionManager(FacadeInternal& facade)
    : m_facade(facade),
      m_webSocketResult("SessionManager async #2"),
      m_webSocketJobManager(1, "AuthenticationClient-InitWebSocket"),
      m_lastFailureTime(ClockSteady::getTimeNano() - kLongAgoNanoseconds),
      m_sessionLock("SessionManager::m_sessionLock", LockLevels::Unchecked),
      m_configInfo(sharedCopy(ConfigInfo())),
      m_extendJobManager(1, "AuthenticationClient-ExtendSession"),
      m_extendResult("SessionManager async #1"),
      m_eventSystemStopped(false),
      m_store(facade),
      m_club(facade),
      m_profile(facade)
{
    m_sharedSessionInfo = sharedCopy(m_sessionInfo);
}

SessionManager::~SessionManager() = default;

SessionInfo SessionManager::getSessionInfo() const
{
    ScopedCS hold(m_sessionLock);
    return m_sessionInfo;
}

SmartPtr<SessionInfo> SessionManager::getSharedSessionInfo() const
{
    ScopedCS hold(m_sessionLock);
    return m_sharedSessionInfo;
}

void SessionManager::publishSessionInfo()
{
    // The copy is taken and published under one hold, so that two threads publishing at once cannot leave the
    // older session as the snapshot; the snapshot it replaces is released after the lock is left.
    SmartPtr<SessionInfo> previous;
    {
        ScopedCS hold(m_sessionLock);
        previous = m_sharedSessionInfo;
        m_sharedSessionInfo = sharedCopy(m_sessionInfo);
    }
}

void SessionManager::setSessionInfo(const SessionInfo& sessionInfo, bool restartExtension)
{
    CORSERVICES_CHECK(!sessionInfo.isDefault(), "An invalid SessionInfo has been passed",
                      "sessionInfo.m_data->m_playerCredentials.isValid()");
    {
        ScopedCS hold(m_sessionLock);
        SessionInfo installed = sessionInfo;
        installed.setConfigured(m_sessionInfo.isConfigured());
        m_sessionInfo = installed;
        const ProfileId profileId = installed.getProfileId();
        if (profileId.isValid())
            m_boundProfileId = profileId;
    }
    publishSessionInfo();
    m_facade.getAuthenticationClient().pushNotification(
        AuthenticationNotification(AuthenticationNotificationType::SessionInfoUpdated));
    if (restartExtension)
        restartExtendSessionJob();
}

void SessionManager::resetSessionInfo()
{
    {
        ScopedCS hold(m_sessionLock);
        m_sessionInfo = SessionInfo(m_sessionInfo.isConfigured());
    }
    publishSessionInfo();
}

void SessionManager::invalidateSession()
{
    resetSessionInfo();
    AsyncResultInternal<void*> extension;
    {
        ScopedCS hold(m_sessionLock);
        extension = m_extendResult;
    }
    if (extension.isProcessing())
        extension.cancel();
}

void SessionManager::setSessionExpiry(std::uint64_t steadyMilliseconds)
{
    SessionInfo session = getSessionInfo();
    CORSERVICES_CHECK(session.isValid(), "State failure", "m_sessionInfo.isValid()");
    session.setExpirationTime(steadyMilliseconds);
    restartExtendSessionJob();
}

bool SessionManager::hasValidSessionInfoInternal() const
{
    return getSessionInfo().isValid();
}

ProfileId SessionManager::getBoundProfileId() const
{
    ScopedCS hold(m_sessionLock);
    return m_boundProfileId;
}

SmartPtr<PlayerCredentials> SessionManager::getPlayerCredentials() const
{
    ScopedCS hold(m_sessionLock);
    return m_playerCredentials;
}

void SessionManager::setPlayerCredentials(const PlayerCredentials& credentials)
{
    const SmartPtr<PlayerCredentials> copy = sharedCopy(credentials);
    ScopedCS hold(m_sessionLock);
    m_playerCredentials = copy;
}

void SessionManager::restartExtendSessionJob()
{
    const SessionInfo session = getSessionInfo();
    if (!getFeatureSwitchInternal().isEnabled(FeatureSwitchId::ExtendSession) || !session.isValid())
        return;
    AsyncResultInternal<void*> result("restartExtendSessionJob");
    {
        ScopedCS hold(m_sessionLock);
        m_extendResult.cancel();
        m_extendResult = result;
    }
    const std::uint64_t now = ClockSteady::getTimeMilli();
    const std::uint64_t deadline = session.getExpirationTime();
    const std::uint64_t remaining = deadline > now ? deadline - now : 0;
    m_extendJobManager.launch(result, SmartPtr<Job>(newObject<JobExtendSession>(CORSERVICES_HERE, result, m_facade, remaining)));
}

void SessionManager::reportSessionExtensionFailure()
{
    m_facade.getAuthenticationClient().pushNotification(
        AuthenticationNotification(AuthenticationNotificationType::SessionExtensionFailure));
}

bool SessionManager::isReady() const
{
    return getSessionInfo().isConfigured();
}

SmartPtr<ConfigInfo> SessionManager::getConfigInfo() const
{
    ScopedCS hold(m_sessionLock);
    return m_configInfo;
}

void SessionManager::replaceConfigInfo(const ConfigInfo& config)
{
    const SmartPtr<ConfigInfo> replacement = sharedCopy(config);
    SmartPtr<ConfigInfo> previous;
    {
        ScopedCS hold(m_sessionLock);
        previous = m_configInfo;
        m_configInfo = replacement;
    }
}

void SessionManager::setConfig(const ConfigInfo& config)
{
    replaceConfigInfo(config);
    getFeatureSwitchDirect().updateFromConfig(config);
    const RemoteLogsConfig& logs = config.m_sdk.m_remoteLogs;
    RemoteLoggerSdk& sdkLogger = m_facade.getRemoteLoggerInstance();
    sdkLogger.setLogLevel(logs.m_corservicesLogLevel);
    sdkLogger.setTextMaxLength(static_cast<std::uint32_t>(logs.m_corservicesMaxTextLength));
    RemoteLoggerCustom& customLogger = m_facade.getRemoteLoggerCustom();
    customLogger.setLogLevel(logs.m_prodLogLevel);
    customLogger.setTextMaxLength(static_cast<std::uint32_t>(logs.m_prodMaxTextLength));
    customLogger.setUrl(logs.m_remoteLogCustomUrl);
    customLogger.setRetryConfig(config.m_custom.m_httpParam.toRetryConfig());
    getSessionInfo().setConfigured(true);
    publishSessionInfo();
}

void SessionManager::resetConfig()
{
    replaceConfigInfo(ConfigInfo());
    getSessionInfo().setConfigured(false);
    publishSessionInfo();
}

FeatureSwitch& SessionManager::getFeatureSwitch()
{
    checkReady();
    return m_featureSwitch;
}

const FeatureSwitch& SessionManager::getFeatureSwitch() const
{
    checkReady();
    return m_featureSwitch;
}

void SessionManager::checkReady() const
{
    CORSERVICES_CHECK(isReady(),
                      "Accessing configuration before it is ready? The program must wait for CreateSession "
                      "AsyncResult to return success.",
                      "isReady()");
}

void SessionManager::setFeatureSwitch(const FeatureSwitch& featureSwitch)
{
    m_featureSwitch = featureSwitch;
}

Environment::Enum SessionManager::getEnvironment() const
{
    const SessionInfo session = getSessionInfo();
    if (session.isValid())
        return session.getEnvironmentCode();
    if (const InstancesManager* instance = InstancesManager::getInstanceNoCheck())
        return instance->getEnvironment();
    CORSERVICES_LOG(LogLevel::Error, LogCategory::Core,
                    "Failed to find the current environment. Returning default value (PROD).");
    return Environment::Prod;
}

void SessionManager::startCreateSessionRestPeriod()
{
    m_lastFailureTime.store(ClockSteady::getTimeNano());
}

std::uint64_t SessionManager::getNanosecondsSinceLastFailure() const
{
    return ClockSteady::getTimeNano() - m_lastFailureTime.load();
}

void SessionManager::initWebSocketOnLogin()
{
    launchWebSocketJob(true);
}

void SessionManager::initWebSocketOnResume()
{
    launchWebSocketJob(false);
}

void SessionManager::launchWebSocketJob(bool onLogin)
{
    AsyncResultInternal<void*> result(onLogin ? "WebSocketInit/Login" : "WebSocketInit/Resume");
    const ConfigInfoSdk sdk = getConfigInfo()->m_sdk;
    JobInitWebsocket* job =
        onLogin ? newObject<JobInitWebsocket>(CORSERVICES_HERE, result, m_facade, sdk,
                                              m_facade.getAuthenticationClient().getSessionNotificationParams())
                : newObject<JobInitWebsocket>(CORSERVICES_HERE, result, m_facade, sdk);
    // A login's connection is the new session's: an opening still under way (a resume's, with the previous
    // session's parameters) would hold the only slot and leave the new session without one. A resume's opening
    // leaves one under way alone, which opens with the parameters the resume would take.
    if (onLogin)
        m_webSocketJobManager.cancelProcessing();
    m_webSocketJobManager.launch(result, SmartPtr<Job>(job));
    ScopedCS hold(m_sessionLock);
    m_webSocketResult = result;
}

}  // namespace corservices
