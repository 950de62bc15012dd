// The profile behind a first-party token joins the current player's account: the link carries the account's
// ticket of the maker's platform (the current one, or one signed in for from the current credentials) and the
// token's authorisation; its answer updates the current session.
#pragma once

#include "corservices/services/mobileExtension/jobs/JobAccountSessionCall.h"

#include <corservices/services/authentication/CredentialsExternalToken.h>

namespace corservices {

class JobLinkExternalProfileToCurrentLinkedProfileUser : public JobAccountSessionCall {
public:
    JobLinkExternalProfileToCurrentLinkedProfileUser(AsyncResultInternal<void*>& result, const FacadeInterface& facade,
                                                     const CredentialsExternalToken& token);

private:
    void checkConditions();
    void createVantapassSession();
    void getVantapassSessionInfo();
    void linkProfile();
    void reportOutcome();

    CredentialsExternalToken m_token;
    AsyncResultInternal<SessionInfo> m_vantapassSession;
    String m_vantapassTicket;
};

}  // namespace corservices
