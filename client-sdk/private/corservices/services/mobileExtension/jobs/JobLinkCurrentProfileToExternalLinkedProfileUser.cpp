// The steps of linking the current profile to the account of a first-party token's profile.
#include "corservices/services/mobileExtension/jobs/JobLinkCurrentProfileToExternalLinkedProfileUser.h"

#include "corservices/core/errors/DefaultCSErrorHandler.h"
#include "corservices/services/authentication/jobs/JobGetSessionInfo.h"
#include "corservices/services/mobileExtension/MobileExtensionCodes.h"

#include <corservices/services/configuration/FeatureSwitch.h>

namespace corservices {

JobLinkCurrentProfileToExternalLinkedProfileUser::JobLinkCurrentProfileToExternalLinkedProfileUser(
    AsyncResultInternal<void*>& result, const FacadeInterface& facade, const CredentialsExternalToken& token)
    : JobAccountSessionCall(result, facade,
                            Job::Step(&JobLinkCurrentProfileToExternalLinkedProfileUser::checkConditions,
                                      "JobLinkCurrentProfileToExternalLinkedProfileUser::checkConditions"),
                            {"JobLinkCurrentProfileToExternalLinkedProfileUser::processPostLogin",
                             "JobLinkCurrentProfileToExternalLinkedProfileUser::onPostLoginResponse",
                             "JobLinkCurrentProfileToExternalLinkedProfileUser/JobApplyDynamicUpdates",
                             "JobLinkCurrentProfileToExternalLinkedProfileUser/JobPostLogin"}),
      m_token(token),
      m_tokenSession("JobLinkCurrentProfileToExternalLinkedProfileUser/JobGetExternalSessionInfo")
{
}

void JobLinkCurrentProfileToExternalLinkedProfileUser::checkConditions()
{
    if (isConfigurationReady() && !isSwitchEnabled(FeatureSwitchId::MobileExtensionUsersManagement)) {
        const String text = FeatureSwitch::getSwitchOffErrorMessage(FeatureSwitchId::MobileExtensionUsersManagement);
        log(LogLevel::Warning, LogCategory::MobileExtension, text);
        reportError(ErrorDetails(LibraryErrors::kSwitchedOff, text, CORSERVICES_HERE));
        return;
    }
    CORSERVICES_CHECK(hasValidSession(),
                      "JobLinkCurrentProfileToExternalLinkedProfileUser assumes the current profile to have a session "
                      "created",
                      "hasValidSession()");
    const SessionInfo current = getSessionInfo();
    if (current.getUserId().isValid()) {
        log(LogLevel::Debug, LogCategory::MobileExtension, "This profile is already linked");
        reportError(ErrorDetails(MobileExtensionCodes::kAlreadyLinked, "This profile is already linked", CORSERVICES_HERE));
        return;
    }
    if (current.getPlatformType() == "vantapass")
        CORSERVICES_LOG(LogLevel::Error, LogCategory::MobileExtension,
                        "Current session type is vantapass, despite the current profile is not linked.");
    setStep(&JobLinkCurrentProfileToExternalLinkedProfileUser::getExternalSessionInfo,
            "JobLinkCurrentProfileToExternalLinkedProfileUser::getExternalSessionInfo");
}

void JobLinkCurrentProfileToExternalLinkedProfileUser::getExternalSessionInfo()
{
    launchAndWait<JobGetSessionInfo>(&JobLinkCurrentProfileToExternalLinkedProfileUser::getExternalSessionInfoResult,
                                     "JobLinkCurrentProfileToExternalLinkedProfileUser::getExternalSessionInfoResult",
                                     m_tokenSession, m_token, false);
}

void JobLinkCurrentProfileToExternalLinkedProfileUser::getExternalSessionInfoResult()
{
    if (!m_tokenSession.hasSucceeded()) {
        const ErrorDetails& error = m_tokenSession.getError();
        log(LogLevel::Error, LogCategory::MobileExtension, error.m_message);
        reportError(ErrorDetails(error.m_code, error.m_message, CORSERVICES_HERE));
        return;
    }
    if (!m_tokenSession.getResult().getUserId().isValid()) {
        const char* text = "The given external profile is not linked";
        log(LogLevel::Error, LogCategory::MobileExtension, text);
        reportError(ErrorDetails(MobileExtensionCodes::kExternalProfileNotLinked, text, CORSERVICES_HERE));
        return;
    }
    setStep(&JobLinkCurrentProfileToExternalLinkedProfileUser::linkProfile,
            "JobLinkCurrentProfileToExternalLinkedProfileUser::linkProfile");
}

void JobLinkCurrentProfileToExternalLinkedProfileUser::linkProfile()
{
    const SessionInfo tokenSession = m_tokenSession.getResult();
    HttpHeader headers = getRestHeaders();
    headers["Cor-RequestedPlatformType"] = getSessionInfo().getPlatformType();
    sendLinkRequest(linkUrl(getResourceUrl(ResourceId::Users), tokenSession.getUserId()), headers,
                    tokenSession.getTicket(), "JobLinkCurrentProfileToExternalLinkedProfileUser",
                    LogCategory::MobileExtension,
                    newObject<DefaultCSErrorHandler>(CORSERVICES_HERE, LogCategory::MobileExtension),
                    &JobLinkCurrentProfileToExternalLinkedProfileUser::onProfileLinked,
                    "JobLinkCurrentProfileToExternalLinkedProfileUser::onProfileLinked");
}

void JobLinkCurrentProfileToExternalLinkedProfileUser::onProfileLinked()
{
    logLinkResponse(LogCategory::MobileExtension);
    readAnswerOverCurrentSession(LogCategory::MobileExtension);
}

}  // namespace corservices
