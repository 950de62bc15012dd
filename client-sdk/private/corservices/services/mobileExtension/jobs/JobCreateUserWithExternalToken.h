// The creation of an account for the profile behind a first-party token, by a player without a session; the
// service's answer becomes the player's session and the session creation is completed as after a sign-in.
#pragma once

#include "corservices/services/mobileExtension/jobs/JobAccountSessionCall.h"

#include <corservices/services/authentication/CredentialsExternalToken.h>
#include <corservices/services/user/LegalOptInsKey.h>
#include <corservices/services/user/UserInfoCreation.h>

namespace corservices {

class JobCreateUserWithExternalToken : public JobAccountSessionCall {
public:
    JobCreateUserWithExternalToken(AsyncResultInternal<void*>& result, const FacadeInterface& facade,
                                   const CredentialsExternalToken& token, const UserInfoCreation& account,
                                   const LegalOptInsKey& key);

private:
    void checkConditions();
    void sendRequest();
    void reportOutcome();
    void failWith(Errors::ErrorCode code, const String& text);

    CredentialsExternalToken m_token;
    UserInfoCreation m_account;
    LegalOptInsKey m_key;
};

}  // namespace corservices
