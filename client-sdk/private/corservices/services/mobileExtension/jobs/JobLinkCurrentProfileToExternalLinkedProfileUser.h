// The current profile, signed in without an account, joins the account that the profile behind a first-party
// token belongs to: the job signs in with the token for its ticket, and the link answer updates the current
// session.
#pragma once

#include "corservices/services/mobileExtension/jobs/JobAccountSessionCall.h"

#include <corservices/services/authentication/CredentialsExternalToken.h>

namespace corservices {

class JobLinkCurrentProfileToExternalLinkedProfileUser : public JobAccountSessionCall {
public:
    JobLinkCurrentProfileToExternalLinkedProfileUser(AsyncResultInternal<void*>& result, const FacadeInterface& facade,
                                                     const CredentialsExternalToken& token);

private:
    void checkConditions();
    void getExternalSessionInfo();
    void getExternalSessionInfoResult();
    void linkProfile();
    void onProfileLinked();

    CredentialsExternalToken m_token;
    AsyncResultInternal<SessionInfo> m_tokenSession;
};

}  // namespace corservices
