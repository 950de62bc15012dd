// The steps of an account creation from a first-party token.
#include "corservices/services/mobileExtension/jobs/JobCreateUserWithExternalToken.h"

#include "corservices/core/errors/DefaultCSErrorHandler.h"
#include "corservices/services/authentication/HttpHeadersHelper.h"
#include "corservices/services/mobileExtension/MobileExtensionCodes.h"
#include "corservices/services/mobileExtension/jobs/AccountCreationRequest.h"

#include <corservices/services/configuration/FeatureSwitch.h>

namespace corservices {

JobCreateUserWithExternalToken::JobCreateUserWithExternalToken(AsyncResultInternal<void*>& result,
                                                               const FacadeInterface& facade,
                                                               const CredentialsExternalToken& token,
                                                               const UserInfoCreation& account, const LegalOptInsKey& key)
    : JobAccountSessionCall(result, facade,
                            Job::Step(&JobCreateUserWithExternalToken::checkConditions,
                                      "JobCreateUserWithExternalToken::checkConditions"),
                            {"JobCreateUserWithExternalToken::processPostLogin",
                             "JobCreateUserWithExternalToken::onPostLoginResponse",
                             "corservices::JobCreateUserWithExternalToken::JobCreateUserWithExternalToken",
                             "JobCreateUserWithExternalToken/JobPostLogin"}),
      m_token(token),
      m_account(account),
      m_key(key)
{
}

void JobCreateUserWithExternalToken::failWith(Errors::ErrorCode code, const String& text)
{
    log(LogLevel::Error, LogCategory::MobileExtension, text);
    reportError(ErrorDetails(code, text, CORSERVICES_HERE));
}

void JobCreateUserWithExternalToken::checkConditions()
{
    if (hasValidSession()) {
        if (isConfigurationReady() && !isSwitchEnabled(FeatureSwitchId::MobileExtensionUsersManagement)) {
            const String text = FeatureSwitch::getSwitchOffErrorMessage(FeatureSwitchId::MobileExtensionUsersManagement);
            log(LogLevel::Warning, LogCategory::MobileExtension, text);
            reportError(ErrorDetails(LibraryErrors::kSwitchedOff, text, CORSERVICES_HERE));
            return;
        }
        failWith(MobileExtensionCodes::kSessionOpen,
                 "There shall not be any session currently opened when linking profile from an external token");
        return;
    }
    switch (m_token.m_credentialsType) {
    case CredentialsType::CorMobile:
    case CredentialsType::GameCenter:
    case CredentialsType::GoogleGames:
        failWith(MobileExtensionCodes::kCredentialTypeNotUsable,
                 String(CredentialsType::getString(m_token.m_credentialsType)) +
                     " credentials cannot be used as external token to create a new user. Use the non-external "
                     "createUser method instead.");
        return;
    case CredentialsType::VantapassPC:
    case CredentialsType::RememberMe:
        failWith(MobileExtensionCodes::kCredentialTypeNotUsable,
                 "Vantapass PC or RememberMe profiles always have a user linked. Cannot create a user based on these "
                 "credential types");
        return;
    default:
        break;
    }
    if (!m_account.arePasswordFieldsCoherent()) {
        failWith(MobileExtensionCodes::kPasswordFieldsIncoherent, kIncoherentPasswordFieldsText);
        return;
    }
    setStep(&JobCreateUserWithExternalToken::sendRequest, "JobCreateUserWithExternalToken::sendRequest");
}

void JobCreateUserWithExternalToken::sendRequest()
{
    HttpHeader headers = getRestHeaders();
    // A token kind without a scheme leaves the request without an Authorization: the service refuses it.
    HttpHeadersHelper::prepareAuthorizationHeader(m_token, headers);
    headers["Cor-RequestedPlatformType"] = "vantapass";
    const HttpPost request(getResourceUrl(ResourceId::Users), headers,
                           UserCreationBody::write(m_account, m_key, UserCreationBody::Create));
    getAsyncResultRest() = JobCorservicesCall::sendRequest(request, LogCategory::MobileExtension, "JobCreateUserWithExternalToken", 2);
    waitAsyncRest(&JobCreateUserWithExternalToken::reportOutcome, "JobCreateUserWithExternalToken::reportOutcome", request,
                  newObject<DefaultCSErrorHandler>(CORSERVICES_HERE, LogCategory::MobileExtension));
}

void JobCreateUserWithExternalToken::reportOutcome()
{
    SessionInfo session = sessionOfNewAccount(m_account);
    if (!readSessionAnswer(session, LogCategory::MobileExtension))
        return;
    installSession(session);
    startPostLogin(MobileExtensionCodes::kSessionSetupFailed, kNewAccountSessionFailedText, LogCategory::MobileExtension);
}

}  // namespace corservices
