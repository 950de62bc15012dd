// The steps of the link detection.
#include "corservices/services/authentication/jobs/JobDetectLink.h"

#include "corservices/core/errors/LibraryErrors.h"
#include "corservices/core/log/RemoteLoggerSdk.h"
#include "corservices/services/authentication/SessionManager.h"
#include "corservices/services/authentication/jobs/JobExtendSession.h"
#include "corservices/services/authentication/jobs/JobGetSessionInfo.h"
#include "corservices/services/facade/FacadeInternal.h"

namespace corservices {

JobDetectLink::JobDetectLink(AsyncResultInternal<void*>& result, const FacadeInterface& facade)
    : JobCorservicesCall<void*>(result, facade,
                                Job::Step(&JobDetectLink::checkProfileInfo, "JobDetectLink::checkProfileInfo"),
                                kInitialWaitMilliseconds),
      m_extension("JobDetectLink:ExtendSession"),
      m_sessionRequest("JobDetectLink::m_getSessionAsync"),
      m_jobManager(1, "JobDetectLink")
{
}

void JobDetectLink::checkProfileInfo()
{
    if (hasValidSession()) {
        if (getSessionInfo().hasUserAccountLinked()) {
            reportSuccess(ErrorDetails(Errors::SUCCESS, "OK", CORSERVICES_HERE));
            return;
        }
        m_jobManager.launch(m_extension, SmartPtr<Job>(newObject<JobExtendSession>(
                                             CORSERVICES_HERE, m_extension, static_cast<const FacadeInterface&>(*this))));
        waitAsync(m_extension, &JobDetectLink::reportOutcome, "JobDetectLink::reportOutcome");
        return;
    }
    if (hasDefaultSessionInfo()) {
        reportError(ErrorDetails(LibraryErrors::kNoSession, "The player is not authenticated", CORSERVICES_HERE));
        return;
    }
    setToWaiting(kInitialWaitMilliseconds);
    setStep(&JobDetectLink::requestSessionInfo, "JobDetectLink::requestSessionInfo");
}

void JobDetectLink::requestSessionInfo()
{
    const SmartPtr<PlayerCredentials> bound = getSessionManager().getPlayerCredentials();
    const FacadeInterface& view = *this;
    if (bound.isValid() && bound->getExternalToken().m_credentialsType != CredentialsType::RememberMe) {
        m_jobManager.launch(m_sessionRequest, SmartPtr<Job>(newObject<JobGetSessionInfo>(CORSERVICES_HERE, m_sessionRequest,
                                                                                         view, *bound, false)));
    } else if (!hasValidSession()) {
        const char* text = "Current session is not valid. A logout or facade destruction might have been called before.";
        log(LogLevel::Error, LogCategory::Authentication, text);
        reportError(ErrorDetails(LibraryErrors::kNoSession, text, CORSERVICES_HERE));
        return;
    } else {
        const PlayerCredentials rememberMe(getSessionInfo().getRememberMeTicket(), CredentialsType::RememberMe);
        m_jobManager.launch(m_sessionRequest, SmartPtr<Job>(newObject<JobGetSessionInfo>(CORSERVICES_HERE, m_sessionRequest,
                                                                                         view, rememberMe, false)));
    }
    waitAsync(m_sessionRequest, &JobDetectLink::onGetSessionResult, "JobDetectLink::onGetSessionResult");
}

void JobDetectLink::onGetSessionResult()
{
    if (!m_sessionRequest.hasSucceeded()) {
        const ErrorDetails& error = m_sessionRequest.getError();
        reportError(ErrorDetails(error.m_code, error.m_message, CORSERVICES_HERE));
        return;
    }
    const SessionInfo session = m_sessionRequest.getResult();
    StringStream text;
    text << "New session for detect link : " << session;
    log(LogLevel::Info, LogCategory::Authentication, text.getContent());
    getSessionManager().setSessionInfo(session, true);
    refreshSessionInfo();
    getFacade().getRemoteLoggerInstance().onActiveSession(*this);
    reportSuccess(ErrorDetails(Errors::SUCCESS, "OK", CORSERVICES_HERE));
}

void JobDetectLink::reportOutcome()
{
    if (!m_extension.hasSucceeded()) {
        const ErrorDetails& error = m_extension.getError();
        reportError(ErrorDetails(error.m_code, error.m_message, CORSERVICES_HERE));
        return;
    }
    reportSuccess(ErrorDetails(Errors::SUCCESS, "OK", CORSERVICES_HERE));
}

}  // namespace corservices
