// The player's account on the maker's account platform, managed from a game of another platform: create an account
// (or only have its data checked), fetch and accept the legal texts, read the personal data behind a first-party
// token, and link profiles of different platforms to one account.
#pragma once

#include <corservices/Export.h>
#include <corservices/core/containers/Vector.h>
#include <corservices/core/memory/RootObject.h>
#include <corservices/core/tasks/AsyncResult.h>
#include <corservices/core/types/String.h>
#include <corservices/services/authentication/CredentialsExternalToken.h>
#include <corservices/services/profile/ProfileInfoExternal.h>
#include <corservices/services/user/LegalOptIns.h>
#include <corservices/services/user/LegalOptInsKey.h>
#include <corservices/services/user/UserInfoCreation.h>
#include <corservices/services/user/UserInfoError.h>

namespace corservices {

class FacadeInternal;
class JobManager;

class CORSERVICES_API MobileExtensionClient : public RootObject {
public:
    ~MobileExtensionClient();
    MobileExtensionClient(const MobileExtensionClient&) = delete;
    MobileExtensionClient& operator=(const MobileExtensionClient&) = delete;

    // The creations and links below are sent once: failed with Errors::REQUEST_OUTCOME_UNKNOWN, the account may
    // have been created or the profile linked; sign in (or read the external profile) before asking again, which
    // the service may refuse as already done. A validation failed so creates nothing and may be asked again.
    //
    // Creates the account; without a session the player is then signed in with it, with a session of a profile
    // without account the session takes the new account.
    AsyncResult<void*> createUser(const UserInfoCreation& userInfo, const LegalOptInsKey& legalOptInsKey);
    // Creates the account of the profile behind a first-party token and signs the player in with it.
    AsyncResult<void*> createUser(const CredentialsExternalToken& token, const UserInfoCreation& userInfo,
                                  const LegalOptInsKey& legalOptInsKey);
    // The account service's complaints about the data (empty when it would accept them); nothing is created.
    AsyncResult<Vector<UserInfoError>> validateCreationData(const UserInfoCreation& userInfo,
                                                            const LegalOptInsKey& legalOptInsKey);
    // The cached status of the player's acceptance is dropped once the service took it or may have.
    AsyncResult<void*> acceptLegalOptIns(const LegalOptInsKey& legalOptInsKey);
    // Empty codes stand for the system locale's country and language ("None" when it names none).
    AsyncResult<LegalOptIns> requestLegalOptIns(const String& country, const String& language,
                                                LegalOptIns::Format format);
    // Xbox and PlayStation tokens only; the token's session is never the game's.
    AsyncResult<ProfileInfoExternal> requestProfileInfoExternal(const CredentialsExternalToken& token);
    // The current profile joins the account of the e-mail address and password.
    AsyncResult<void*> linkCurrentProfile(const String& email, const String& password);
    // The current profile joins the account of the token's profile.
    AsyncResult<void*> linkCurrentProfileToExternalLinkedProfileUser(const CredentialsExternalToken& token);
    // Without a session: the token's profile joins the account of the e-mail address and password, and the player
    // is signed in with the token's profile.
    AsyncResult<void*> linkExternalProfile(const CredentialsExternalToken& token, const String& email,
                                           const String& password);
    // The token's profile joins the current player's account.
    AsyncResult<void*> linkExternalProfileToCurrentLinkedProfileUser(const CredentialsExternalToken& token);

    // The library's own.
    CORSERVICES_INTERNAL explicit MobileExtensionClient(FacadeInternal& facade);

private:
    FacadeInternal& m_facade;
    JobManager* m_jobManager;
    JobManager* m_lookupJobManager;
};

}  // namespace corservices
