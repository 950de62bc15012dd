// The steps of an account creation.
#include "corservices/services/mobileExtension/jobs/JobCreateUser.h"

#include "corservices/core/errors/DefaultCSErrorHandler.h"
#include "corservices/services/mobileExtension/MobileExtensionCodes.h"
#include "corservices/services/mobileExtension/jobs/AccountCreationRequest.h"

#include <corservices/services/configuration/FeatureSwitch.h>
#include <corservices/services/profile/PlatformType.h>

namespace corservices {

JobCreateUser::JobCreateUser(AsyncResultInternal<void*>& result, const FacadeInterface& facade,
                             const UserInfoCreation& account, const LegalOptInsKey& key, bool startSession)
    : JobAccountSessionCall(result, facade, Job::Step(&JobCreateUser::checkConditions, "JobCreateUser::checkConditions"),
                            {"JobCreateUser::processPostLogin", "JobCreateUser::onPostLoginResponse",
                             "JobCreateUser/JobApplyDynamicUpdates", "JobCreateUser::m_postLoginResult"}),
      m_account(account),
      m_key(key),
      m_startSession(startSession)
{
}

void JobCreateUser::checkConditions()
{
    if (hasValidSession()) {
        if (isConfigurationReady() && !isSwitchEnabled(FeatureSwitchId::UsersCreateAndLink)) {
            const String text = FeatureSwitch::getSwitchOffErrorMessage(FeatureSwitchId::UsersCreateAndLink);
            log(LogLevel::Warning, LogCategory::User, text);
            reportError(ErrorDetails(LibraryErrors::kSwitchedOff, text, CORSERVICES_HERE));
            return;
        }
        if (getSessionInfo().getUserId().isValid()) {
            const char* text = "Current profile is already linked to a user. Cannot create a user";
            log(LogLevel::Warning, LogCategory::User, text);
            reportError(ErrorDetails(MobileExtensionCodes::kProfileAlreadyLinkedToUser, text, CORSERVICES_HERE));
            return;
        }
    }
    if (!m_account.arePasswordFieldsCoherent()) {
        log(LogLevel::Error, LogCategory::User, kIncoherentPasswordFieldsText);
        reportError(ErrorDetails(MobileExtensionCodes::kUserPasswordFieldsIncoherent, kIncoherentPasswordFieldsText,
                                 CORSERVICES_HERE));
        return;
    }
    setStep(&JobCreateUser::sendRequest, "JobCreateUser::sendRequest");
}

void JobCreateUser::sendRequest()
{
    HttpHeader headers = getRestHeaders();
    headers["Cor-RequestedPlatformType"] =
        hasValidSession() ? getSessionInfo().getPlatformType() : String(PlatformType::getName(PlatformType::Current));
    const HttpPost request(getResourceUrl(ResourceId::Users), headers,
                           UserCreationBody::write(m_account, m_key, UserCreationBody::Create));
    getAsyncResultRest() = JobCorservicesCall::sendRequest(request, LogCategory::User, "JobCreateUser", 2);
    waitAsyncRest(&JobCreateUser::reportOutcome, "JobCreateUser::reportOutcome", request,
                  newObject<DefaultCSErrorHandler>(CORSERVICES_HERE, LogCategory::User));
}

void JobCreateUser::reportOutcome()
{
    const bool hadSession = hasValidSession();
    SessionInfo session = hadSession ? getSessionInfo().makeDetachedCopy() : sessionOfNewAccount(m_account);
    if (!readSessionAnswer(session, LogCategory::User))
        return;
    installSession(session);
    if (hadSession || !m_startSession) {
        reportSuccess(ErrorDetails(Errors::SUCCESS, "OK", CORSERVICES_HERE));
        return;
    }
    startPostLogin(MobileExtensionCodes::kUserCreatedSessionFailed, kNewAccountSessionFailedText, LogCategory::User);
}

}  // namespace corservices
