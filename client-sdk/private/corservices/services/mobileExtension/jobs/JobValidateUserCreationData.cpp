// The steps of a creation data check.
#include "corservices/services/mobileExtension/jobs/JobValidateUserCreationData.h"

#include "corservices/core/errors/DefaultCSErrorHandler.h"
#include "corservices/services/user/UserCreationBody.h"
#include "corservices/services/user/ValidationReports.h"

namespace corservices {

namespace {

constexpr const char* kValidationIncoherentText =
    "Password fields are not coherent. A password is set, but password auto generation is activated.";

}  // namespace

JobValidateUserCreationData::JobValidateUserCreationData(AsyncResultInternal<Vector<UserInfoError>>& result,
                                                         const FacadeInterface& facade, const UserInfoCreation& account,
                                                         const LegalOptInsKey& key)
    : JobCorservicesCall<Vector<UserInfoError>>(
          result, facade,
          Job::Step(&JobValidateUserCreationData::sendRequest, "JobValidateUserCreationData::sendRequest"),
          kInitialWaitMilliseconds),
      m_usersUrl(getResourceUrl(ResourceId::Users)),
      m_account(account),
      m_key(key)
{
    CORSERVICES_CHECK(isSwitchEnabled(FeatureSwitchId::UsersCreateAndLink), "Missing requirement",
                      "isSwitchEnabled(FeatureSwitchId::UsersCreateAndLink)");
}

void JobValidateUserCreationData::sendRequest()
{
    UserInfoCreation sent = m_account;
    if (!sent.arePasswordFieldsCoherent()) {
        CORSERVICES_CHECK(false, kValidationIncoherentText, "m_account.arePasswordFieldsCoherent()");
        CORSERVICES_LOG(LogLevel::Error, LogCategory::User,
                        kValidationIncoherentText << "For validation, the password is sent to check its security level");
        sent.m_isPasswordGenerationRequested = false;
    }
    const HttpPost request(m_usersUrl + "/validatecreation", getRestHeaders(),
                           UserCreationBody::write(sent, m_key, UserCreationBody::Validate));
    getAsyncResultRest() = JobCorservicesCall::sendRequest(request, LogCategory::User, "JobValidateUserCreationData", 2);
    waitAsyncRest(&JobValidateUserCreationData::reportOutcome, "JobValidateUserCreationData::reportOutcome", request,
                  newObject<DefaultCSErrorHandler>(CORSERVICES_HERE, LogCategory::User));
}

void JobValidateUserCreationData::reportOutcome()
{
    const Json answer(getAsyncResultRest().getResult().getBodyAsString());
    if (!answer.isTypeObject()) {
        reportError(ErrorDetails(LibraryErrors::kBadReply, "Invalid JSON returned by server", CORSERVICES_HERE));
        return;
    }
    Vector<UserInfoError> errors;
    ValidationReports::read(answer, errors);
    if (!m_account.arePasswordFieldsCoherent()) {
        UserInfoError incoherent;
        incoherent.m_field = "isPasswordGenerationRequested";
        incoherent.m_code = UserInfoErrorCode::PasswordFilledButGenerationRequested;
        incoherent.m_message = "Password is filled but autogeneration is requested";
        incoherent.m_suggestion = "false";
        errors.push_back(incoherent);
    }
    reportSuccess(ErrorDetails(Errors::SUCCESS, "OK", CORSERVICES_HERE), errors);
}

}  // namespace corservices
