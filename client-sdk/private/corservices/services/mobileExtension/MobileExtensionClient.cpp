// The mobile extension's operations: each checks its preconditions at once and queues its job.
#include <corservices/services/mobileExtension/MobileExtensionClient.h>

#include "corservices/core/helpers/ServiceRequirements.h"
#include "corservices/core/localization/SystemLanguageCode.h"
#include "corservices/core/tasks/AsyncResultInternal.h"
#include "corservices/core/tasks/JobManager.h"
#include "corservices/services/FacadeInterface.h"
#include "corservices/services/SystemCountryCode.h"
#include "corservices/services/facade/FacadeInternal.h"
#include "corservices/services/mobileExtension/jobs/JobAcceptLegalOptins.h"
#include "corservices/services/mobileExtension/jobs/JobCreateUser.h"
#include "corservices/services/mobileExtension/jobs/JobCreateUserWithExternalToken.h"
#include "corservices/services/mobileExtension/jobs/JobLinkCurrentProfile.h"
#include "corservices/services/mobileExtension/jobs/JobLinkCurrentProfileToExternalLinkedProfileUser.h"
#include "corservices/services/mobileExtension/jobs/JobLinkExternalProfile.h"
#include "corservices/services/mobileExtension/jobs/JobLinkExternalProfileToCurrentLinkedProfileUser.h"
#include "corservices/services/mobileExtension/jobs/JobRequestLegalOptins.h"
#include "corservices/services/mobileExtension/jobs/JobRequestProfileInfoExternal.h"
#include "corservices/services/mobileExtension/jobs/JobValidateUserCreationData.h"

#include <corservices/services/authentication/AuthenticationClient.h>
#include <corservices/services/configuration/ConfigurationClient.h>

namespace corservices {

namespace {

// Hands a job J, made with a view of `facade` and `arguments`, to `manager`, which may refuse it (code 11).
template <class J, class R, class... Arguments>
AsyncResult<R> queueMobileExtensionJob(JobManager& manager, FacadeInternal& facade, AsyncResultInternal<R>& result,
                                       Arguments&&... arguments)
{
    // Each job gets a FacadeInterface made from the client's internal facade, not the internal
    // facade itself.
    const FacadeInterface view(facade);
    // The job is built as an argument, so its constructor runs in the caller's thread before
    // launch is entered; requirement checks in a job's constructor, such as those of
    // JobAcceptLegalOptins, run at this point. The result goes both to the manager and to the job,
    // so a refusal and a job's outcome reach the same object.
    manager.launch(result, SmartPtr<Job>(newObject<J>(CORSERVICES_HERE, result, view, std::forward<Arguments>(arguments)...)));
    // Returned whether or not the manager took the job; the caller learns of a refusal from the
    // result, not from a separate return value.
    return result;
}

}  // namespace

// Creates two job managers, so that the external profile lookup has its own and does not share one
// with the account operations. Every operation below follows one path: make a named result, check
// preconditions against it, then queue a job that completes it.
MobileExtensionClient::MobileExtensionClient(FacadeInternal& facade)
    : m_facade(facade),
      m_jobManager(newObject<JobManager>(CORSERVICES_HERE, 2, "MobileExtensionClient")),
      m_lookupJobManager(newObject<JobManager>(CORSERVICES_HERE, 2, "MobileExtensionClient-Lookup"))
{
}

// The client owns both managers: they come from newObject in the constructor and have to be given
// back through deleteObject.
MobileExtensionClient::~MobileExtensionClient()
{
    deleteObject(m_jobManager, CORSERVICES_HERE);
    deleteObject(m_lookupJobManager, CORSERVICES_HERE);
}

// Creates an account from the user's data alone. No session is asked for here, only that the
// platform is not suspended.
AsyncResult<void*> MobileExtensionClient::createUser(const UserInfoCreation& userInfo,
                                                     const LegalOptInsKey& legalOptInsKey)
{
    AsyncResultInternal<void*> result("MobileExtensionClient::createUser");
    // The check receives the result, so returning that same object is how the caller gets the
    // failure; no job has been made yet.
    if (!validatePlatformNotSuspended(result, CORSERVICES_HERE))
        return result;
    return queueMobileExtensionJob<JobCreateUser>(*m_jobManager, m_facade, result, userInfo, legalOptInsKey, true);
}

// Creates an account with an external token in addition to the user's data, through a job of its
// own.
AsyncResult<void*> MobileExtensionClient::createUser(const CredentialsExternalToken& token,
                                                     const UserInfoCreation& userInfo,
                                                     const LegalOptInsKey& legalOptInsKey)
{
    // Both overloads are called createUser; the result's name is what tells them apart.
    AsyncResultInternal<void*> result("MobileExtensionClient::createUserWithExternalToken");
    if (!validatePlatformNotSuspended(result, CORSERVICES_HERE))
        return result;
    return queueMobileExtensionJob<JobCreateUserWithExternalToken>(*m_jobManager, m_facade, result, token, userInfo,
                                                                   legalOptInsKey);
}

// Has the data for a new account checked without creating it; the problems found come back as a
// list of UserInfoError.
AsyncResult<Vector<UserInfoError>> MobileExtensionClient::validateCreationData(const UserInfoCreation& userInfo,
                                                                               const LegalOptInsKey& legalOptInsKey)
{
    AsyncResultInternal<Vector<UserInfoError>> result("MobileExtensionClient::validateCreationData");
    // The checks run left to right and stop at the first that fails, so the feature switch is
    // looked at only when the platform is not suspended, and the result gets one failure at most.
    if (!validatePlatformNotSuspended(result, CORSERVICES_HERE) ||
        !validateFeatureSwitch(m_facade.getConfigurationClient(), result, FeatureSwitchId::UsersCreateAndLink,
                               LogCategory::User))
        return result;
    return queueMobileExtensionJob<JobValidateUserCreationData>(*m_jobManager, m_facade, result, userInfo,
                                                                legalOptInsKey);
}

// Accepts the legal texts named by the key, for a player whose account is linked.
AsyncResult<void*> MobileExtensionClient::acceptLegalOptIns(const LegalOptInsKey& legalOptInsKey)
{
    AsyncResultInternal<void*> result("MobileExtensionClient::acceptLegalOptIns");
    // JobAcceptLegalOptins checks the same feature switch and a valid session in its constructor.
    // Testing here first turns an unmet requirement into a failed result before that constructor
    // runs.
    if (!validatePlayerAccountLinked(m_facade.getAuthenticationClient(), result, CORSERVICES_HERE) ||
        !validateFeatureSwitch(m_facade.getConfigurationClient(), result, FeatureSwitchId::UsersLegalOptins,
                               LogCategory::User))
        return result;
    return queueMobileExtensionJob<JobAcceptLegalOptins>(*m_jobManager, m_facade, result, legalOptInsKey);
}

// Fetches the legal texts for a country and language; either may be left empty to use the
// system's.
AsyncResult<LegalOptIns> MobileExtensionClient::requestLegalOptIns(const String& country, const String& language,
                                                                   LegalOptIns::Format format)
{
    AsyncResultInternal<LegalOptIns> result("MobileExtensionClient::requestLegalOptIns");
    if (!validatePlatformNotSuspended(result, CORSERVICES_HERE))
        return result;
    // Each fallback is decided by itself and at call time, before the job is queued: country "FR"
    // with an empty language keeps "FR" and takes the system's language.
    const String finalCountry = country.isEmpty() ? getSystemCountryCode() : country;
    const String finalLanguage = language.isEmpty() ? getSystemLanguageCode() : language;
    return queueMobileExtensionJob<JobRequestLegalOptins>(*m_jobManager, m_facade, result, finalCountry, finalLanguage,
                                                          format);
}

AsyncResult<ProfileInfoExternal> MobileExtensionClient::requestProfileInfoExternal(const CredentialsExternalToken& token)
{
    AsyncResultInternal<ProfileInfoExternal> result("MobileExtensionClient::requestProfileInfoExternalFromToken");
    if (!validatePlatformNotSuspended(result, CORSERVICES_HERE))
        return result;
    // The one operation queued on the lookup manager; the others all use m_jobManager.
    return queueMobileExtensionJob<JobRequestProfileInfoExternal>(*m_lookupJobManager, m_facade, result, token);
}

// Links the current profile to an account given by e-mail and password, which are passed to the
// job unchanged.
AsyncResult<void*> MobileExtensionClient::linkCurrentProfile(const String& email, const String& password)
{
    AsyncResultInternal<void*> result("MobileExtensionClient::linkCurrentProfile");
    // This link acts on the current profile, so it goes through the check that takes the
    // authentication client, not just the suspension check used for account creation.
    if (!validateServiceRequirements(m_facade.getAuthenticationClient(), result, CORSERVICES_HERE))
        return result;
    return queueMobileExtensionJob<JobLinkCurrentProfile>(*m_jobManager, m_facade, result, email, password);
}

// Links the current profile to the user that the token's external profile is already linked to.
// The reverse direction is linkExternalProfileToCurrentLinkedProfileUser.
AsyncResult<void*> MobileExtensionClient::linkCurrentProfileToExternalLinkedProfileUser(
    const CredentialsExternalToken& token)
{
    AsyncResultInternal<void*> result("MobileExtensionClient::linkCurrentProfileToExternalLinkedProfileUser");
    if (!validateServiceRequirements(m_facade.getAuthenticationClient(), result, CORSERVICES_HERE))
        return result;
    return queueMobileExtensionJob<JobLinkCurrentProfileToExternalLinkedProfileUser>(*m_jobManager, m_facade, result,
                                                                                     token);
}

// Links the token's profile, not the current one, so no check of the current session is made here.
AsyncResult<void*> MobileExtensionClient::linkExternalProfile(const CredentialsExternalToken& token,
                                                              const String& email, const String& password)
{
    AsyncResultInternal<void*> result("MobileExtensionClient::linkExternalProfile");
    if (!validatePlatformNotSuspended(result, CORSERVICES_HERE))
        return result;
    // The job takes the token last, unlike this method; e-mail and password are both strings, so
    // swapping them would still compile.
    return queueMobileExtensionJob<JobLinkExternalProfile>(*m_jobManager, m_facade, result, email, password, token);
}

// Links the token's external profile to the current player's user.
AsyncResult<void*> MobileExtensionClient::linkExternalProfileToCurrentLinkedProfileUser(
    const CredentialsExternalToken& token)
{
    AsyncResultInternal<void*> result("MobileExtensionClient::linkExternalProfileToCurrentLinkedProfileUser");
    // The current player's user is the target of the link, hence the stricter demand for a linked
    // account than in the opposite direction.
    if (!validatePlayerAccountLinked(m_facade.getAuthenticationClient(), result, CORSERVICES_HERE))
        return result;
    return queueMobileExtensionJob<JobLinkExternalProfileToCurrentLinkedProfileUser>(*m_jobManager, m_facade, result,
                                                                                     token);
}

}  // namespace corservices
