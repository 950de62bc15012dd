// The steps of a session query from a first-party token.
#include "corservices/services/authentication/jobs/JobGetExternalSessionInfo.h"

#include "corservices/services/authentication/jobs/JobGetSessionInfo.h"
#include "corservices/services/configuration/jobs/JobRequestConfig.h"

namespace corservices {

JobGetExternalSessionInfo::JobGetExternalSessionInfo(AsyncResultInternal<ExternalSessionInfo>& result,
                                                     const FacadeInterface& facade, const CredentialsExternalToken& token)
    : JobCorservicesCall<ExternalSessionInfo>(
          result, facade,
          Job::Step(&JobGetExternalSessionInfo::checkConditions, "JobGetExternalSessionInfo::checkConditions"),
          kInitialWaitMilliseconds),
      m_token(token),
      m_sessionRequest("JobGetExternalSessionInfo/JobCreateSessionFromToken"),
      m_configRequest("JobGetExternalSessionInfo/JobRequestConfig")
{
}

void JobGetExternalSessionInfo::checkConditions()
{
    setStep(&JobGetExternalSessionInfo::createExternalSession, "JobGetExternalSessionInfo::createExternalSession");
}

void JobGetExternalSessionInfo::createExternalSession()
{
    launchAndWait<JobGetSessionInfo>(&JobGetExternalSessionInfo::getSessionInfoExternal,
                                     "JobGetExternalSessionInfo::getSessionInfoExternal", m_sessionRequest, m_token, true);
}

void JobGetExternalSessionInfo::getSessionInfoExternal()
{
    if (!m_sessionRequest.hasSucceeded()) {
        const ErrorDetails& error = m_sessionRequest.getError();
        log(LogLevel::Error, LogCategory::Authentication, error.m_message);
        reportError(ErrorDetails(error.m_code, error.m_message, CORSERVICES_HERE));
        return;
    }
    const SessionInfo& session = m_sessionRequest.getResult();
    m_externalSessionInfo.m_ticket = session.getTicket();
    m_externalSessionInfo.m_environmentCode = session.getEnvironmentCode();
    m_externalSessionInfo.m_userId = session.getUserId();
    m_externalSessionInfo.m_spaceId = session.getSpaceId();
    setStep(&JobGetExternalSessionInfo::getConfiguration, "JobGetExternalSessionInfo::getConfiguration");
}

void JobGetExternalSessionInfo::getConfiguration()
{
    const SessionInfo session = m_sessionRequest.getResult();
    launchAndWait<JobRequestConfig>(&JobGetExternalSessionInfo::getConfigurationResult,
                                    "JobGetExternalSessionInfo::getConfigurationResult", m_configRequest, &session);
}

void JobGetExternalSessionInfo::getConfigurationResult()
{
    if (!m_configRequest.hasSucceeded()) {
        const ErrorDetails& error = m_configRequest.getError();
        log(LogLevel::Error, LogCategory::Authentication, error.m_message);
        reportError(ErrorDetails(error.m_code, error.m_message, CORSERVICES_HERE));
        return;
    }
    m_externalSessionInfo.m_featureSwitch.updateFromConfig(m_configRequest.getResult());
    m_externalSessionInfo.m_isValid = true;
    reportSuccess(ErrorDetails(Errors::SUCCESS, "OK", CORSERVICES_HERE), m_externalSessionInfo);
}

}  // namespace corservices
