// The steps of a session creation.
#include "corservices/services/authentication/jobs/JobLogin.h"

#include "corservices/core/errors/LibraryErrors.h"
#include "corservices/services/authentication/SessionManager.h"
#include "corservices/services/authentication/jobs/JobDeleteSession.h"
#include "corservices/services/authentication/jobs/JobGetSessionInfo.h"
#include "corservices/services/authentication/jobs/JobPostLogin.h"
#include "corservices/services/profile/jobs/JobApplyDynamicUpdates.h"

namespace corservices {

namespace {

constexpr Errors::ErrorCode kOtherPlayer = 277;

// A refused login of an account (missing or invalid parameter, unauthorized): no rest period for a typo.
bool isAccountRefusal(Errors::ErrorCode code)
{
    return code == 260 || code == 261 || code == 262;
}

}  // namespace

JobLogin::JobLogin(AsyncResultInternal<void*>& result, FacadeInternal& facade, const PlayerCredentials& credentials,
                   const DynamicPopulationCustomParams& customParams)
    : JobCorservicesCall<void*>(result, facade, Job::Step(&JobLogin::startPreLoginTask, "JobLogin::startPreLoginTask"),
                                kInitialWaitMilliseconds),
      m_credentials(credentials),
      m_customParams(customParams),
      m_sessionRequest("JobLogin/JobGetSessionInfo"),
      m_postLoginResult("JobLogin/JobPostLogin"),
      m_deleteResult("JobLogin/JobDeleteSession"),
      m_dynamicUpdates("JobLogin/JobApplyDynamicUpdates")
{
    const CredentialsExternalToken& token = m_credentials.getExternalToken();
    log(LogLevel::Info, LogCategory::Authentication,
        "Beginning login with " + m_credentials.getEmailAddress() + " " + CredentialsType::getString(token.m_credentialsType));
}

void JobLogin::cancelStep()
{
    startCreateSessionRestPeriod();
}

void JobLogin::cancelImpl()
{
    getSessionManager().invalidateSession();
    JobCorservicesCall<void*>::cancelImpl();
}

void JobLogin::startPreLoginTask()
{
    setStep(&JobLogin::requestSessionInfo, "JobLogin::requestSessionInfo");
}

void JobLogin::requestSessionInfo()
{
    launchAndWait<JobGetSessionInfo>(&JobLogin::checkUniqueProfileId, "JobLogin::checkUniqueProfileId", m_sessionRequest,
                                     m_credentials, false);
}

void JobLogin::checkUniqueProfileId()
{
    SessionManager& manager = getSessionManager();
    if (m_sessionRequest.hasSucceeded()) {
        const SessionInfo session = m_sessionRequest.getResult();
        const ProfileId bound = manager.getBoundProfileId();
        if (bound.isValid() && bound != session.getProfileId()) {
            m_postLoginResult.setToComplete(ErrorDetails(
                kOtherPlayer,
                "The profileId retrieved does not match the player binded to the current facade. Instantiate another "
                "facade to create a session with a new player",
                CORSERVICES_HERE));
            // The new session is not installed: its deletion carries its own ticket.
            useSessionInfo(session);
            deleteSession();
            return;
        }
        if (!manager.getPlayerCredentials().isValid())
            manager.setPlayerCredentials(m_credentials);
        manager.setSessionInfo(session, false);
        refreshSessionInfo();
        SessionManagerStore& store = manager.getStore();
        store.initializeProducts(store.getInitialProducts(), session.getSpaceId());
    } else {
        const ErrorDetails& error = m_sessionRequest.getError();
        log(LogLevel::Error, LogCategory::Authentication,
            "Session creation failed for the following reason: " + error.m_message);
        if (!isAccountRefusal(error.m_code) || m_credentials.getEmailAddress().isEmpty())
            startCreateSessionRestPeriod();
        manager.invalidateSession();
    }
    setStep(&JobLogin::applyDynamicUpdates, "JobLogin::applyDynamicUpdates");
}

void JobLogin::applyDynamicUpdates()
{
    launchAndWait<JobApplyDynamicUpdates>(&JobLogin::processPostLogin, "JobLogin::processPostLogin", m_dynamicUpdates,
                                          getSessionManager().getStore().getInitialProducts(), m_customParams);
}

void JobLogin::processPostLogin()
{
    SessionManagerStore& store = getSessionManager().getStore();
    const bool signedIn = m_sessionRequest.hasSucceeded();
    if (m_dynamicUpdates.hasFailed()) {
        store.setPrimaryStoreUpdateDone();
        if (!signedIn) {
            failWithSignInError();
            return;
        }
        m_postLoginResult.setToComplete(m_dynamicUpdates.getError());
        deleteSession();
        return;
    }
    if (!isSwitchEnabled(FeatureSwitchId::CreateSession)) {
        store.setPrimaryStoreUpdateDone();
        getSessionManager().invalidateSession();
        reportError(ErrorDetails(LibraryErrors::kSwitchedOff,
                                 "FeatureSwitch CreateSession was disabled. Session invalidated", CORSERVICES_HERE));
        return;
    }
    if (!signedIn) {
        store.setPrimaryStoreUpdateDone();
        failWithSignInError();
        return;
    }
    m_customParams.addPlatformDefaults(m_sessionRequest.getResult().getSpaceId());
    log(LogLevel::Debug, LogCategory::Authentication, "Start mandatory operations to complete the session creation");
    launchAndWait<JobPostLogin>(&JobLogin::reportOutcome, "JobLogin::reportOutcome", m_postLoginResult,
                                store.getInitialProducts(), m_dynamicUpdates.getResult(), m_customParams);
}

void JobLogin::failWithSignInError()
{
    const ErrorDetails& error = m_sessionRequest.getError();
    log(LogLevel::Error, LogCategory::Authentication, error.m_message);
    reportError(ErrorDetails(error.m_code, error.m_message, CORSERVICES_HERE));
}

void JobLogin::reportOutcome()
{
    if (!m_postLoginResult.hasSucceeded()) {
        deleteSession();
        return;
    }
    StringStream session;
    session << getSessionInfo();
    log(LogLevel::Info, LogCategory::Authentication, "Terminating session creation with " + session.getContent());
    log(LogLevel::Debug, LogCategory::Authentication,
        String::formatText("JobLogin succeeded in %llu ns.", static_cast<unsigned long long>(m_chrono.getElapsed())));
    log(LogLevel::Always, LogCategory::Authentication,
        "After negotiation with server, environment is now set to: " + Environment::getString(getSession().getEnvironment()));
    reportSuccess(ErrorDetails(Errors::SUCCESS, "OK", CORSERVICES_HERE));
}

void JobLogin::deleteSession()
{
    launchAndWait<JobDeleteSession>(&JobLogin::reportDeleteSession, "JobLogin::reportDeleteSession", m_deleteResult);
}

void JobLogin::reportDeleteSession()
{
    log(LogLevel::Always, LogCategory::Authentication,
        "After failure during session creation, environment is set to: " +
            Environment::getString(getSession().getEnvironment()));
    const ErrorDetails& error = m_postLoginResult.getError();
    reportError(ErrorDetails(error.m_code, error.m_message, CORSERVICES_HERE));
}

}  // namespace corservices
