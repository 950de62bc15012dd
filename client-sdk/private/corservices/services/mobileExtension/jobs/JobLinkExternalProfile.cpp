// The steps of linking a first-party token's profile to an account of the maker's platform, without a session.
#include "corservices/services/mobileExtension/jobs/JobLinkExternalProfile.h"

#include "corservices/core/errors/DefaultCSErrorHandler.h"
#include "corservices/services/authentication/HttpHeadersHelper.h"
#include "corservices/services/authentication/jobs/JobGetSessionInfo.h"
#include "corservices/services/configuration/jobs/JobRequestConfig.h"
#include "corservices/services/mobileExtension/MobileExtensionCodes.h"

#include <corservices/services/configuration/FeatureSwitch.h>

namespace corservices {

namespace {

constexpr const char* kLinkedSessionFailedText =
    "Profile is successfully linked but session initialization failed. You must perform a login with the new "
    "credentials";

}  // namespace

JobLinkExternalProfile::JobLinkExternalProfile(AsyncResultInternal<void*>& result, const FacadeInterface& facade,
                                               const String& email, const String& password,
                                               const CredentialsExternalToken& token)
    : JobAccountSessionCall(result, facade,
                            Job::Step(&JobLinkExternalProfile::createVantapassAccountSession,
                                      "JobLinkExternalProfile::createVantapassAccountSession"),
                            {"JobLinkExternalProfile::processPostLogin", "JobLinkExternalProfile::onPostLoginResponse",
                             "JobLinkExternalProfile/JobApplyDynamicUpdates", "JobLinkExternalProfile/JobPostLogin"}),
      m_email(email),
      m_password(password),
      m_token(token),
      m_signIn("JobLinkExternalProfile/JobGetSessionInfo"),
      m_configuration("JobLinkExternalProfile/JobRequestConfig")
{
}

void JobLinkExternalProfile::createVantapassAccountSession()
{
    if (hasValidSession()) {
        const char* text =
            "There shall not be any session currently opened when linking an external profile to an existing user";
        log(LogLevel::Error, LogCategory::MobileExtension, text);
        reportError(ErrorDetails(MobileExtensionCodes::kSessionOpen, text, CORSERVICES_HERE));
        return;
    }
    launchAndWait<JobGetSessionInfo>(&JobLinkExternalProfile::getVantapassSessionInfo,
                                     "JobLinkExternalProfile::getVantapassSessionInfo", m_signIn, m_email, m_password);
}

void JobLinkExternalProfile::getVantapassSessionInfo()
{
    if (!m_signIn.hasSucceeded()) {
        const ErrorDetails& error = m_signIn.getError();
        reportError(ErrorDetails(error.m_code, error.m_message, CORSERVICES_HERE));
        return;
    }
    m_vantapassSession = m_signIn.getResult();
    if (!checkAccountUserId(m_vantapassSession, LogCategory::MobileExtension))
        return;
    setStep(&JobLinkExternalProfile::getConfiguration, "JobLinkExternalProfile::getConfiguration");
}

void JobLinkExternalProfile::getConfiguration()
{
    launchAndWait<JobRequestConfig>(&JobLinkExternalProfile::getConfigurationResult,
                                    "JobLinkExternalProfile::getConfigurationResult", m_configuration, &m_vantapassSession);
}

void JobLinkExternalProfile::getConfigurationResult()
{
    if (!m_configuration.hasSucceeded()) {
        const ErrorDetails& error = m_configuration.getError();
        log(LogLevel::Error, LogCategory::MobileExtension, error.m_message);
        reportError(ErrorDetails(error.m_code, error.m_message, CORSERVICES_HERE));
        return;
    }
    FeatureSwitch switches;
    switches.updateFromConfig(m_configuration.getResult());
    if (!switches.isEnabled(FeatureSwitchId::MobileExtensionUsersManagement)) {
        const String text = FeatureSwitch::getSwitchOffErrorMessage("MobileExtension");
        log(LogLevel::Warning, LogCategory::MobileExtension, text);
        reportError(ErrorDetails(LibraryErrors::kSwitchedOff, text, CORSERVICES_HERE));
        return;
    }
    setStep(&JobLinkExternalProfile::linkProfile, "JobLinkExternalProfile::linkProfile");
}

void JobLinkExternalProfile::linkProfile()
{
    HttpHeader headers = getRestHeaders();
    if (!HttpHeadersHelper::prepareAuthorizationHeader(m_token, headers)) {
        reportError(ErrorDetails(MobileExtensionCodes::kRequestOrAnswerFailed,
                                 "Couldn't generate the request to link the external profile", CORSERVICES_HERE));
        return;
    }
    headers["Cor-RequestedPlatformType"] = "vantapass";
    const String usersUrl = getHardcodedResourceUrl(ResourceId::Users, m_vantapassSession.getEnvironmentCode());
    sendLinkRequest(linkUrl(usersUrl, m_vantapassSession.getUserId()), headers, m_vantapassSession.getTicket(),
                    "JobLinkExternalProfile", LogCategory::MobileExtension,
                    newObject<DefaultCSErrorHandler>(CORSERVICES_HERE, LogCategory::MobileExtension),
                    &JobLinkExternalProfile::onProfileLinked, "JobLinkExternalProfile::onProfileLinked");
}

void JobLinkExternalProfile::onProfileLinked()
{
    logLinkResponse(LogCategory::MobileExtension);
    SessionInfo session = m_vantapassSession.makeDetachedCopy();
    if (!readSessionAnswer(session, LogCategory::MobileExtension))
        return;
    installSession(session);
    if (!session.isValid()) {
        log(LogLevel::Warning, LogCategory::MobileExtension, kLinkedSessionFailedText);
        reportError(ErrorDetails(MobileExtensionCodes::kSessionSetupFailed, kLinkedSessionFailedText, CORSERVICES_HERE));
        return;
    }
    startPostLogin(MobileExtensionCodes::kSessionSetupFailed, kLinkedSessionFailedText, LogCategory::MobileExtension);
}

}  // namespace corservices
