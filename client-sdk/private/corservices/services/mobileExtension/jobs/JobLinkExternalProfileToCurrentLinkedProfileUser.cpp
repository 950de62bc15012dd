// The steps of linking a first-party token's profile to the current player's account.
#include "corservices/services/mobileExtension/jobs/JobLinkExternalProfileToCurrentLinkedProfileUser.h"

#include "corservices/services/authentication/HttpHeadersHelper.h"
#include "corservices/services/authentication/jobs/JobGetSessionInfo.h"
#include "corservices/services/mobileExtension/MobileExtensionCodes.h"
#include "corservices/services/mobileExtension/MobileExtensionErrorHandler.h"

#include <corservices/services/configuration/FeatureSwitch.h>

namespace corservices {

JobLinkExternalProfileToCurrentLinkedProfileUser::JobLinkExternalProfileToCurrentLinkedProfileUser(
    AsyncResultInternal<void*>& result, const FacadeInterface& facade, const CredentialsExternalToken& token)
    : JobAccountSessionCall(result, facade,
                            Job::Step(&JobLinkExternalProfileToCurrentLinkedProfileUser::checkConditions,
                                      "JobLinkExternalProfileToCurrentLinkedProfileUser::checkConditions"),
                            {"JobLinkExternalProfileToCurrentLinkedProfileUser::processPostLogin",
                             "JobLinkExternalProfileToCurrentLinkedProfileUser::onPostLoginResponse",
                             "JobLinkExternalProfileToCurrentLinkedProfileUser/JobApplyDynamicUpdates",
                             "JobLinkExternalProfileToCurrentLinkedProfileUser/JobPostLogin"}),
      m_token(token),
      m_vantapassSession("JobLinkExternalProfileToCurrentLinkedProfileUser/JobGetSessionInfo")
{
}

void JobLinkExternalProfileToCurrentLinkedProfileUser::checkConditions()
{
    if (!isSwitchEnabled(FeatureSwitchId::MobileExtensionUsersManagement)) {
        const String text = FeatureSwitch::getSwitchOffErrorMessage(FeatureSwitchId::MobileExtensionUsersManagement);
        log(LogLevel::Warning, LogCategory::MobileExtension, text);
        reportError(ErrorDetails(LibraryErrors::kSwitchedOff, text, CORSERVICES_HERE));
        return;
    }
    const SessionInfo current = getSessionInfo();
    CORSERVICES_CHECK(hasValidSession(), "Missing requirement", "hasValidSession()");
    CORSERVICES_CHECK(current.getUserId().isValid(), "The current profile shall be linked",
                      "getSessionInfo().getUserId().isValid()");
    const String platform = current.getPlatformType();
    if (platform == "cormobile" || platform == "gamecenter" || platform == "google") {
        setStep(&JobLinkExternalProfileToCurrentLinkedProfileUser::createVantapassSession,
                "JobLinkExternalProfileToCurrentLinkedProfileUser::createVantapassSession");
        return;
    }
    CORSERVICES_CHECK(platform == "vantapass", "Unmanaged ticket type", "platform == \"vantapass\"");
    m_vantapassTicket = current.getTicket();
    setStep(&JobLinkExternalProfileToCurrentLinkedProfileUser::linkProfile,
            "JobLinkExternalProfileToCurrentLinkedProfileUser::linkProfile");
}

void JobLinkExternalProfileToCurrentLinkedProfileUser::createVantapassSession()
{
    launchAndWait<JobGetSessionInfo>(&JobLinkExternalProfileToCurrentLinkedProfileUser::getVantapassSessionInfo,
                                     "JobLinkExternalProfileToCurrentLinkedProfileUser::getVantapassSessionInfo",
                                     m_vantapassSession, getSessionInfo().getPlayerCredentials(), true);
}

void JobLinkExternalProfileToCurrentLinkedProfileUser::getVantapassSessionInfo()
{
    if (!m_vantapassSession.hasSucceeded()) {
        const ErrorDetails& error = m_vantapassSession.getError();
        reportError(ErrorDetails(error.m_code, error.m_message, CORSERVICES_HERE));
        return;
    }
    m_vantapassTicket = m_vantapassSession.getResult().getTicket();
    setStep(&JobLinkExternalProfileToCurrentLinkedProfileUser::linkProfile,
            "JobLinkExternalProfileToCurrentLinkedProfileUser::linkProfile");
}

void JobLinkExternalProfileToCurrentLinkedProfileUser::linkProfile()
{
    HttpHeader headers = getRestHeaders();
    // The link is made in the token's name: sent with the current session's own authorisation instead, it would
    // link the wrong profile.
    if (!HttpHeadersHelper::prepareAuthorizationHeader(m_token, headers)) {
        reportError(ErrorDetails(MobileExtensionCodes::kRequestOrAnswerFailed,
                                 "Couldn't generate the request to link the external profile", CORSERVICES_HERE));
        return;
    }
    headers["Cor-RequestedPlatformType"] = getSessionInfo().getPlatformType();
    sendLinkRequest(linkUrl(getResourceUrl(ResourceId::Users), getSessionInfo().getUserId()), headers, m_vantapassTicket,
                    "JobLinkExternalProfileToCurrentLinkedProfileUser", LogCategory::MobileExtension,
                    newObject<MobileExtensionErrorHandler>(CORSERVICES_HERE),
                    &JobLinkExternalProfileToCurrentLinkedProfileUser::reportOutcome,
                    "JobLinkExternalProfileToCurrentLinkedProfileUser::reportOutcome");
}

void JobLinkExternalProfileToCurrentLinkedProfileUser::reportOutcome()
{
    logLinkResponse(LogCategory::MobileExtension);
    readAnswerOverCurrentSession(LogCategory::MobileExtension);
}

}  // namespace corservices
