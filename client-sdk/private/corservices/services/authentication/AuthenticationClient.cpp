// The session operations of a facade: the checks of a creation, its rest period, and the jobs.
#include <corservices/services/authentication/AuthenticationClient.h>

#include "corservices/core/helpers/RuntimeRandom.h"
#include "corservices/core/locks/CriticalSection.h"
#include "corservices/core/locks/LockLevels.h"
#include "corservices/core/log/LogStatement.h"
#include "corservices/core/memory/MakeOwned.h"
#include "corservices/core/notifications/NotificationSourceImpl.h"
#include "corservices/core/tasks/AsyncResultInternal.h"
#include "corservices/core/tasks/JobManager.h"
#include "corservices/services/FacadeInterface.h"
#include "corservices/services/authentication/SessionManager.h"
#include "corservices/services/authentication/jobs/JobDeleteSession.h"
#include "corservices/services/authentication/jobs/JobGetExternalSessionInfo.h"
#include "corservices/services/authentication/jobs/JobLogin.h"
#include "corservices/services/event/EventClientImpl.h"
#include "corservices/services/facade/FacadeInternal.h"

#include <corservices/core/locks/ScopedCS.h>
#include <corservices/core/memory/Allocation.h>

namespace corservices {

template class NotificationSource<AuthenticationNotification>;

namespace {

constexpr std::uint16_t kLoginJobs = 2;
constexpr std::uint16_t kDeleteJobs = 1;
constexpr Errors::ErrorCode kInvalidCredentials = 256;
constexpr Errors::ErrorCode kOtherPlayer = 277;
constexpr Errors::ErrorCode kCreationInProgress = 278;
constexpr Errors::ErrorCode kRestPeriod = 280;
constexpr Errors::ErrorCode kEventSystemStopped = 2821;

AsyncResult<void*> completed(AsyncResultInternal<void*>& result, Errors::ErrorCode code, const String& message)
{
    result.setToComplete(ErrorDetails(code, message, CORSERVICES_HERE));
    return result;
}

}  // namespace

AuthenticationClient::AuthenticationClient(FacadeInternal& facade)
    : m_loginJobManager(makeOwned<JobManager>(kLoginJobs, "AuthenticationClient-Login")),
      m_deleteJobManager(makeOwned<JobManager>(kDeleteJobs, "AuthenticationClient-DeleteSession")),
      m_facade(facade),
      m_createSessionLock(makeOwned<CriticalSection>("AuthenticationClient::createSession", LockLevels::Session)),
      m_restRandomFactor(drawRestFactor()),
      m_parametersLock(makeOwned<CriticalSection>("AuthenticationClient::m_parametersLock", LockLevels::Unchecked))
{
}

AuthenticationClient::~AuthenticationClient()
{
    deleteObject(m_loginJobManager, CORSERVICES_HERE);
    deleteObject(m_deleteJobManager, CORSERVICES_HERE);
    deleteObject(m_parametersLock, CORSERVICES_HERE);
    deleteObject(m_createSessionLock, CORSERVICES_HERE);
}

float AuthenticationClient::drawRestFactor()
{
    return static_cast<float>(runtimeRandom()) / static_cast<float>(kRuntimeRandomMaximum);
}

ListenerHandler<AuthenticationNotification> AuthenticationClient::createNotificationListener()
{
    return m_notificationSource.createListener();
}

void AuthenticationClient::pushNotification(const AuthenticationNotification& notification)
{
    m_notificationSource.getInternal().pushNotification(notification);
}

SessionInfo AuthenticationClient::getSessionInfo() const
{
    return m_facade.getManager().getSessionInfo();
}

Environment::Enum AuthenticationClient::getDetectedEnvironment() const
{
    return m_facade.getManager().getEnvironment();
}

bool AuthenticationClient::hasValidSessionInfo() const
{
    const SessionManager& manager = m_facade.getManager();
    return manager.isReady() && manager.hasValidSessionInfoInternal();
}

bool AuthenticationClient::isLoginProcessing() const
{
    ScopedCS hold(*m_parametersLock);
    return m_loginResult.isProcessing();
}

SessionConfig::NotificationParams AuthenticationClient::getSessionNotificationParams() const
{
    ScopedCS hold(*m_parametersLock);
    return m_sessionNotificationParams;
}

void AuthenticationClient::reportSessionExtensionFailure()
{
    m_facade.getManager().reportSessionExtensionFailure();
}

void AuthenticationClient::restartExtendSessionJob()
{
    m_facade.getManager().restartExtendSessionJob();
}

AsyncResult<void*> AuthenticationClient::createSession(const PlayerCredentialsBase& credentialsBase,
                                                       const SessionConfig& config)
{
    AsyncResultInternal<void*> result("AuthenticationClient::login with PlayerCredentials");
    SessionManager& manager = m_facade.getManager();
    // The host's credentials are always the library's own credentials; anything else cannot be logged in with.
    const auto* credentials = dynamic_cast<const PlayerCredentials*>(&credentialsBase);
    if (!credentials)
        return completed(result, kInvalidCredentials, "Login failed because of invalid input arguments.");

    if (!config.m_eventsParms.m_previousEventSessions.isEmpty() && manager.isEventSystemStopped()) {
        return completed(result, kEventSystemStopped,
                         "m_previousEventSessions was set despite EventClient::popUnsentEventsEndOfGame() has been "
                         "called. The event system is stopped once this function is called, so the previous event "
                         "session is refused.");
    }
    const SmartPtr<PlayerCredentials> bound = manager.getPlayerCredentials();
    if (bound.isValid() && credentials->compare(*bound) == 1) {
        const char* text = "The given credentials do not match those of the player binded to the current facade. "
                           "Instantiate another facade to create a session with a new player";
        CORSERVICES_LOG(LogLevel::Error, LogCategory::Authentication, text);
        return completed(result, kOtherPlayer, text);
    }
    if (hasValidSessionInfo()) {
        const char* text = "The session is already created. You must do a deleteSession before creating a new session.";
        CORSERVICES_LOG(LogLevel::Warning, LogCategory::Authentication, text);
        return completed(result, Errors::SUCCESS, text);
    }
    const std::uint64_t restNanoseconds =
        manager.getConfigInfo()->m_sdk.getCreateSessionRestPeriod(m_restRandomFactor.load()).getCount() * 1000000u;
    if (manager.getNanosecondsSinceLastFailure() < restNanoseconds) {
        const char* text = "The session creation is in a rest period after a failed attempt.";
        CORSERVICES_LOG(LogLevel::Error, LogCategory::Authentication, text);
        return completed(result, kRestPeriod, text);
    }

    ScopedCS hold(*m_createSessionLock);
    if (isLoginProcessing()) {
        const char* text = "A session creation is currently in progress";
        CORSERVICES_LOG(LogLevel::Error, LogCategory::Authentication, text);
        return completed(result, kCreationInProgress, text);
    }
    manager.getStore().setInitialProducts(config.m_primaryStoreParams.m_inventoryItems);
    EventClientImpl& events = m_facade.getEventClient().getEventClientImpl();
    events.setEventsParms(config.m_eventsParms);
    if (!config.m_eventsParms.m_previousEventSessions.isEmpty())
        events.queueUnsentEvents(config.m_eventsParms.m_previousEventSessions);
    {
        ScopedCS holdParameters(*m_parametersLock);
        m_sessionNotificationParams = config.m_notificationParams;
    }
    if (config.m_dynamicPopulationCustomParams.hasCustomParams()) {
        CORSERVICES_LOG(LogLevel::Debug, LogCategory::Population,
                        "Dynamic Population Custom Params were provided in SessionConfig.");
    }
    m_loginJobManager->launch(result, SmartPtr<Job>(newObject<JobLogin>(CORSERVICES_HERE, result, m_facade, *credentials,
                                                                        config.m_dynamicPopulationCustomParams)));
    {
        ScopedCS holdParameters(*m_parametersLock);
        m_loginResult = result;
    }
    m_restRandomFactor.store(drawRestFactor());
    return result;
}

AsyncResult<void*> AuthenticationClient::deleteSession()
{
    AsyncResultInternal<void*> result("AuthenticationClient::deleteSession");
    if (hasValidSessionInfo()) {
        const FacadeInterface view(m_facade);
        m_deleteJobManager->launch(result, SmartPtr<Job>(newObject<JobDeleteSession>(CORSERVICES_HERE, result, view)));
        return result;
    }
    m_facade.getManager().invalidateSession();
    CORSERVICES_LOG(LogLevel::Warning, LogCategory::Authentication,
                    "Delete session unnecessary (invalid session info), i.e. the player is not logged in to CorServices.");
    return completed(result, Errors::SUCCESS, "Delete session unnecessary (invalid session info).");
}

AsyncResult<ExternalSessionInfo> AuthenticationClient::getExternalSessionInfo(const CredentialsExternalToken& token)
{
    AsyncResultInternal<ExternalSessionInfo> result("AuthenticationClient::getExternalSessionInfo");
    const FacadeInterface view(m_facade);
    m_loginJobManager->launch(result,
                              SmartPtr<Job>(newObject<JobGetExternalSessionInfo>(CORSERVICES_HERE, result, view, token)));
    return result;
}

}  // namespace corservices
