// The creation of an account on the maker's account platform. With a session of a profile without account, the
// service's answer updates that session; without a session, the answer becomes the player's new session and, when
// asked for, the session creation is completed as after a sign-in.
#pragma once

#include "corservices/services/mobileExtension/jobs/JobAccountSessionCall.h"

#include <corservices/services/user/LegalOptInsKey.h>
#include <corservices/services/user/UserInfoCreation.h>

namespace corservices {

class JobCreateUser : public JobAccountSessionCall {
public:
    JobCreateUser(AsyncResultInternal<void*>& result, const FacadeInterface& facade, const UserInfoCreation& account,
                  const LegalOptInsKey& key, bool startSession);

private:
    void checkConditions();
    void sendRequest();
    void reportOutcome();

    UserInfoCreation m_account;
    LegalOptInsKey m_key;
    bool m_startSession;
};

}  // namespace corservices
