// The steps of linking the current profile to an account of the maker's platform.
#include "corservices/services/mobileExtension/jobs/JobLinkCurrentProfile.h"

#include "corservices/core/errors/DefaultCSErrorHandler.h"
#include "corservices/services/authentication/jobs/JobGetSessionInfo.h"
#include "corservices/services/mobileExtension/MobileExtensionCodes.h"

#include <corservices/services/configuration/FeatureSwitch.h>

namespace corservices {

JobLinkCurrentProfile::JobLinkCurrentProfile(AsyncResultInternal<void*>& result, const FacadeInterface& facade,
                                             const String& email, const String& password)
    : JobAccountSessionCall(result, facade,
                            Job::Step(&JobLinkCurrentProfile::checkConditions, "JobLinkCurrentProfile::checkConditions"),
                            {"JobLinkCurrentProfile::processPostLogin", "JobLinkCurrentProfile::onPostLoginResponse",
                             "JobLinkCurrentProfile/JobApplyDynamicUpdates", "JobLinkCurrentProfile/JobPostLogin"}),
      m_email(email),
      m_password(password),
      m_signIn("JobLinkCurrentProfile/JobGetSessionInfo")
{
}

void JobLinkCurrentProfile::checkConditions()
{
    if (!isSwitchEnabled(FeatureSwitchId::UsersCreateAndLink)) {
        const String text = FeatureSwitch::getSwitchOffErrorMessage(FeatureSwitchId::UsersCreateAndLink);
        log(LogLevel::Warning, LogCategory::User, text);
        reportError(ErrorDetails(LibraryErrors::kSwitchedOff, text, CORSERVICES_HERE));
        return;
    }
    if (!hasValidSession()) {
        log(LogLevel::Debug, LogCategory::User, "This profile is not connected");
        reportError(ErrorDetails(LibraryErrors::kNoSession, "This profile is not connected", CORSERVICES_HERE));
        return;
    }
    if (getSessionInfo().getUserId().isValid()) {
        log(LogLevel::Debug, LogCategory::User, "This profile is already linked");
        reportError(ErrorDetails(MobileExtensionCodes::kProfileAlreadyLinkedToUser, "This profile is already linked",
                                 CORSERVICES_HERE));
        return;
    }
    setStep(&JobLinkCurrentProfile::createVantapassAccountSession, "JobLinkCurrentProfile::createVantapassAccountSession");
}

void JobLinkCurrentProfile::createVantapassAccountSession()
{
    launchAndWait<JobGetSessionInfo>(&JobLinkCurrentProfile::getVantapassSessionInfo,
                                     "JobLinkCurrentProfile::getVantapassSessionInfo", m_signIn, m_email, m_password);
}

void JobLinkCurrentProfile::getVantapassSessionInfo()
{
    if (!m_signIn.hasSucceeded()) {
        const ErrorDetails& error = m_signIn.getError();
        reportError(ErrorDetails(error.m_code, error.m_message, CORSERVICES_HERE));
        return;
    }
    m_vantapassSession = m_signIn.getResult();
    if (!checkAccountUserId(m_vantapassSession, LogCategory::User))
        return;
    setStep(&JobLinkCurrentProfile::linkProfile, "JobLinkCurrentProfile::linkProfile");
}

void JobLinkCurrentProfile::linkProfile()
{
    refreshSessionInfo();
    if (!hasValidSession()) {
        const char* text =
            "Current session information is not valid. A logout or facade destruction might have been called before.";
        log(LogLevel::Error, LogCategory::Profile, text);
        reportError(ErrorDetails(LibraryErrors::kNoSession, text, CORSERVICES_HERE));
        return;
    }
    HttpHeader headers = getRestHeaders();
    headers["Cor-RequestedPlatformType"] = getSessionInfo().getPlatformType();
    sendLinkRequest(linkUrl(getResourceUrl(ResourceId::Users), m_vantapassSession.getUserId()), headers,
                    m_vantapassSession.getTicket(), "JobLinkCurrentProfile", LogCategory::User,
                    newObject<DefaultCSErrorHandler>(CORSERVICES_HERE, LogCategory::User),
                    &JobLinkCurrentProfile::onProfileLinked, "JobLinkCurrentProfile::onProfileLinked");
}

void JobLinkCurrentProfile::onProfileLinked()
{
    if (!Json(getAsyncResultRest().getResult().getBodyAsString()).isTypeObject()) {
        CORSERVICES_LOG(LogLevel::Info, LogCategory::User, "Server returned invalid JSON");
        reportError(ErrorDetails(LibraryErrors::kBadReply, "Server returned invalid JSON", CORSERVICES_HERE));
        return;
    }
    refreshSessionInfo();
    if (!hasValidSession()) {
        reportError(ErrorDetails(LibraryErrors::kNoSession, "player is not logged in", CORSERVICES_HERE));
        return;
    }
    readAnswerOverCurrentSession(LogCategory::User);
}

}  // namespace corservices
