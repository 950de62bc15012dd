// The steps of a development account's creation.
#include "corservices/services/user/jobs/JobCreateVantapassAccountForDevelopment.h"

#include "corservices/services/mobileExtension/jobs/JobCreateUser.h"
#include "corservices/services/mobileExtension/jobs/JobRequestLegalOptins.h"
#include "corservices/services/mobileExtension/jobs/JobValidateUserCreationData.h"
#include "corservices/services/user/UsersErrorHandler.h"

namespace corservices {

namespace {

constexpr Errors::ErrorCode kDevelopmentLegalTextsFailed = 2566;
constexpr const char* kDevelopmentAccountExists =
    "The email and/or username used to create this account already exist.";

}  // namespace

JobCreateVantapassAccountForDevelopment::JobCreateVantapassAccountForDevelopment(
    AsyncResultInternal<UserInfoCreation>& result, FacadeInternal& facade, const UserInfoCreation& account)
    : JobCorservicesCall<UserInfoCreation>(
          result, facade,
          Job::Step(&JobCreateVantapassAccountForDevelopment::requestLegaLOptins,
                    "JobCreateVantapassAccountForDevelopment::requestLegaLOptins"),
          kInitialWaitMilliseconds),
      m_account(account),
      m_legalOptinsResult("JobCreateVantapassAccountForDevelopment::m_legalOptinsResult"),
      m_createUserResult("JobCreateVantapassAccountForDevelopment::m_createUserResult"),
      m_validateUserInfo("JobCreateVantapassAccountForDevelopment::m_validateUserInfo")
{
}

void JobCreateVantapassAccountForDevelopment::requestLegaLOptins()
{
    launchAndWait<JobRequestLegalOptins>(&JobCreateVantapassAccountForDevelopment::validateUserCreation,
                                         "JobCreateVantapassAccountForDevelopment::validateUserCreation",
                                         m_legalOptinsResult, String("US"), String("En"), LegalOptIns::Plain);
}

void JobCreateVantapassAccountForDevelopment::validateUserCreation()
{
    if (!m_legalOptinsResult.hasSucceeded()) {
        const String text = m_legalOptinsResult.getError().m_message;
        log(LogLevel::Error, LogCategory::User, text);
        reportError(ErrorDetails(kDevelopmentLegalTextsFailed, text, CORSERVICES_HERE));
        return;
    }
    const LegalOptInsKey key = m_legalOptinsResult.getResult();
    launchAndWait<JobValidateUserCreationData>(&JobCreateVantapassAccountForDevelopment::createUser,
                                               "JobCreateVantapassAccountForDevelopment::createUser", m_validateUserInfo,
                                               m_account, key);
}

bool JobCreateVantapassAccountForDevelopment::accountExistsAlready(const Vector<UserInfoError>& errors)
{
    String message = "The following errors were found during the validation process:";
    bool emailTaken = false;
    bool nameTaken = false;
    bool otherError = false;
    for (const UserInfoError& error : errors) {
        if (error.m_code == UserInfoErrorCode::EmailNotAvailable) {
            emailTaken = true;
        } else if (error.m_code == UserInfoErrorCode::NameOnPlatformNotAvailable) {
            nameTaken = true;
        } else {
            otherError = true;
            message += "\n" + error.m_message;
        }
    }
    if (otherError || !emailTaken || !nameTaken) {
        reportError(ErrorDetails(UsersErrorHandler::kUsersErrorBase, message, CORSERVICES_HERE));
        return false;
    }
    return true;
}

void JobCreateVantapassAccountForDevelopment::createUser()
{
    if (!m_validateUserInfo.hasSucceeded()) {
        reportError(ErrorDetails(UsersErrorHandler::kUsersErrorBase, "An error occured during the validation process.",
                                 CORSERVICES_HERE));
        return;
    }
    const Vector<UserInfoError>& errors = m_validateUserInfo.getResult();
    if (!errors.empty()) {
        if (!accountExistsAlready(errors))
            return;
        m_createUserResult.setToComplete(ErrorDetails(Errors::SUCCESS, kDevelopmentAccountExists, CORSERVICES_HERE));
        setStep(&JobCreateVantapassAccountForDevelopment::reportOutcome,
                "JobCreateVantapassAccountForDevelopment::reportOutcome");
        return;
    }
    const LegalOptInsKey key = m_legalOptinsResult.getResult();
    launchAndWait<JobCreateUser>(&JobCreateVantapassAccountForDevelopment::reportOutcome,
                                 "JobCreateVantapassAccountForDevelopment::reportOutcome", m_createUserResult, m_account,
                                 key, true);
}

void JobCreateVantapassAccountForDevelopment::reportOutcome()
{
    if (!m_createUserResult.hasSucceeded()) {
        const String text = m_createUserResult.getError().m_message;
        log(LogLevel::Error, LogCategory::User, text);
        reportError(ErrorDetails(UsersErrorHandler::kUsersErrorBase, text, CORSERVICES_HERE));
        return;
    }
    UserInfoCreation account = m_account;
    if (m_createUserResult.getError().m_message.caseInsensitiveCompare(kDevelopmentAccountExists) != 0) {
        refreshSessionInfo();
        const PlayerCredentials credentials = getSessionInfo().getPlayerCredentials();
        account.m_email = credentials.getEmailAddress();
        account.m_password = credentials.getPassword();
    }
    reportSuccess(ErrorDetails(Errors::SUCCESS, "OK", CORSERVICES_HERE), account);
}

}  // namespace corservices
