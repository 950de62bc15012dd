// The personal data of the account behind an Xbox or PlayStation token (country, e-mail address, date of birth),
// read with a session of the token that is never made the game's.
#pragma once

#include "corservices/services/JobCorservicesCall.h"

#include <corservices/services/authentication/CredentialsExternalToken.h>
#include <corservices/services/authentication/ExternalSessionInfo.h>
#include <corservices/services/profile/ProfileInfoExternal.h>

namespace corservices {

class JobRequestProfileInfoExternal : public JobCorservicesCall<ProfileInfoExternal> {
public:
    JobRequestProfileInfoExternal(AsyncResultInternal<ProfileInfoExternal>& result, const FacadeInterface& facade,
                                  const CredentialsExternalToken& token);

private:
    void checkConditions();
    void getExternalSessionInfo();
    void getExternalSessionResult();
    void sendRequest();
    void reportOutcome();
    void failWith(const String& text);

    CredentialsExternalToken m_token;
    AsyncResultInternal<ExternalSessionInfo> m_tokenSession;
};

}  // namespace corservices
