// The steps of one facade's resume after a suspension.
#include "corservices/services/authentication/suspendedMode/JobResumeSingleFacade.h"

#include "corservices/core/log/LogStatement.h"
#include "corservices/core/log/RemoteLoggerHelper.h"
#include "corservices/services/authentication/SessionManager.h"
#include "corservices/services/authentication/jobs/JobDetectLink.h"
#include "corservices/services/event/EventClientImpl.h"
#include "corservices/services/facade/FacadeInternal.h"
#include "corservices/services/notification/ConnectionClient.h"

#include <corservices/core/memory/Allocation.h>
#include <corservices/services/authentication/AuthenticationClient.h>

namespace corservices {

namespace {

constexpr std::uint64_t kStepWaitMilliseconds = 10;

}  // namespace

JobResumeSingleFacade::JobResumeSingleFacade(AsyncResultInternal<void*>& result, FacadeInternal& facade,
                                             std::uint64_t suspendedNanoseconds, bool restartEventSending)
    : JobSequence<void*>(result,
                         Job::Step(&JobResumeSingleFacade::checkSessionCreated, "JobResumeSingleFacade::checkSessionCreated"),
                         kStepWaitMilliseconds),
      FacadeInterface(facade),
      m_suspendedNanoseconds(suspendedNanoseconds),
      m_restartEventSending(restartEventSending),
      m_sessionCheck("JobResumeSingleFacade::createSession"),
      m_jobManager(1, "JobResumeSingleFacade")
{
}

void JobResumeSingleFacade::logAndSend(LogLevel::Enum level, LogCategory::Enum category, const String& text)
{
    RemoteLoggerHelper::logAndSend(getFacade(), level, category, text);
}

void JobResumeSingleFacade::checkSessionCreated()
{
    if (hasDefaultSessionInfo()) {
        reportSuccess(ErrorDetails(Errors::SUCCESS, "OK", CORSERVICES_HERE));
        return;
    }
    setStep(&JobResumeSingleFacade::terminateConnection, "JobResumeSingleFacade::terminateConnection");
}

void JobResumeSingleFacade::terminateConnection()
{
    logAndSend(LogLevel::Info, LogCategory::Connection, "Terminate connection after suspended mode");
    getConnectionClient().terminateConnectionInternal(m_connectionTermination, ConnectionClient::kTerminateForResume);
    waitAsync(m_connectionTermination, &JobResumeSingleFacade::createUpdateSession,
              "JobResumeSingleFacade::createUpdateSession");
}

void JobResumeSingleFacade::createUpdateSession()
{
    m_authenticationListener = getFacade().getAuthenticationClient().createNotificationListener();
    m_jobManager.launch(m_sessionCheck, SmartPtr<Job>(newObject<JobDetectLink>(
                                            CORSERVICES_HERE, m_sessionCheck, static_cast<const FacadeInterface&>(*this))));
    waitAsync(m_sessionCheck, &JobResumeSingleFacade::createUpdateSessionResult,
              "JobResumeSingleFacade::createUpdateSessionResult");
}

void JobResumeSingleFacade::createUpdateSessionResult()
{
    if (!m_sessionCheck.hasSucceeded()) {
        const ErrorDetails& error = m_sessionCheck.getError();
        logAndSend(LogLevel::Error, LogCategory::Authentication,
                   "Error in detect link (Facade shall be restarted manually): " + error.m_message);
        reportError(ErrorDetails(error.m_code, error.m_message, CORSERVICES_HERE));
        return;
    }
    restartSessionExtension();
    restartEventSending();
    restartMessaging();
    setStep(&JobResumeSingleFacade::applyDynamicUpdates, "JobResumeSingleFacade::applyDynamicUpdates");
}

void JobResumeSingleFacade::restartSessionExtension()
{
    bool renewed = false;
    while (m_authenticationListener.isNotificationAvailable()) {
        if (m_authenticationListener.popNotification().m_type == AuthenticationNotificationType::SessionInfoUpdated)
            renewed = true;
    }
    if (renewed)
        return;
    logAndSend(LogLevel::Info, LogCategory::Event, "Restart periodic renew session job after suspended mode");
    getSessionManager().restartExtendSessionJob();
}

void JobResumeSingleFacade::restartEventSending()
{
    EventClientImpl& events = getFacade().getEventClient().getEventClientImpl();
    events.notifySuspendedAwake(true, m_suspendedNanoseconds);
    if (m_restartEventSending) {
        logAndSend(LogLevel::Info, LogCategory::Event, "Restart periodic event sending after suspended mode");
        events.startPeriodicSend();
    } else {
        logAndSend(LogLevel::Info, LogCategory::Event, "Periodic event sending is not restarted after suspended mode");
    }
    events.resumePeriodicPushPlayTime();
}

void JobResumeSingleFacade::restartMessaging()
{
    logAndSend(LogLevel::Info, LogCategory::Connection, "Restart Messaging after suspended mode");
    initWebSocketOnResume();
}

void JobResumeSingleFacade::applyDynamicUpdates()
{
    const SpaceId spaceId(getPlatformConfig("spaceId"));
    getSessionManager().getStore().primaryStoreSyncAndSendEvent(spaceId, Vector<PrimaryStoreInventoryItem>());
    if (isSwitchEnabled(FeatureSwitchId::PopulationsAutomaticUpdate))
        updatePopulationData(DynamicPopulationCustomParams(spaceId));
    reportSuccess(ErrorDetails(Errors::SUCCESS, "OK", CORSERVICES_HERE));
}

}  // namespace corservices
