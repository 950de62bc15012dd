// The steps of a session's end.
#include "corservices/services/authentication/jobs/JobDeleteSession.h"

#include "corservices/core/log/RemoteLoggerSdk.h"
#include "corservices/services/authentication/SessionErrorHandler.h"
#include "corservices/services/authentication/SessionManager.h"
#include "corservices/services/event/EventClientImpl.h"
#include "corservices/services/facade/FacadeInternal.h"
#include "corservices/services/notification/ConnectionClient.h"

namespace corservices {

namespace {

// The connection is closed because the session ends.
constexpr int kSessionEnded = 0;

}  // namespace

JobDeleteSession::JobDeleteSession(AsyncResultInternal<void*>& result, const FacadeInterface& facade)
    : JobCorservicesCall<void*>(result, facade,
                                Job::Step(&JobDeleteSession::deleteSession, "JobDeleteSession::deleteSession"),
                                kInitialWaitMilliseconds),
      m_deleteRequest(getHardcodedResourceUrl(ResourceId::Sessions), getRestHeaders())
{
    log(LogLevel::Info, LogCategory::Authentication, "Calling DeleteSession.");
    m_eventsFlush = getFacade().getEventClient().getEventClientImpl().sendEvents();
    getFacade().getRemoteLoggerInstance().onSessionEnded();
    getSessionManager().invalidateSession();
    // After the session is cleared: an opening of the connection that looks at both then finds the session gone or
    // the connection terminated, never a session still valid after the termination.
    getConnectionClient().terminateConnectionInternal(m_connectionTermination, kSessionEnded);
}

void JobDeleteSession::cancelImpl()
{
    m_connectionTermination.cancel();
    JobCorservicesCall<void*>::cancelImpl();
}

void JobDeleteSession::deleteSession()
{
    getFacade().getEventClient().getEventClientImpl().endEventSession();
    getAsyncResultRest() =
        sendRequest(m_deleteRequest, LogCategory::Authentication, "corservices::JobDeleteSession::deleteSession", 2);
    waitAsyncRest(&JobDeleteSession::closeConnection, "JobDeleteSession::closeConnection", m_deleteRequest,
                  newObject<SessionErrorHandler>(CORSERVICES_HERE));
}

void JobDeleteSession::closeConnection()
{
    if (m_eventsFlush.isProcessing()) {
        waitAsync(m_eventsFlush, &JobDeleteSession::closeConnection, "JobDeleteSession::closeConnection");
        return;
    }
    waitAsync(m_connectionTermination, &JobDeleteSession::reportOutcome, "JobDeleteSession::reportOutcome");
}

void JobDeleteSession::reportOutcome()
{
    reportSuccess(ErrorDetails(Errors::SUCCESS, "OK", CORSERVICES_HERE));
}

}  // namespace corservices
