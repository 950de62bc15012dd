// The check of a facade's session when the application comes back to the foreground: the player may have linked
// the profile to an account meanwhile. A valid session without a linked account is extended once (the reply
// carries the new account); a session that is no longer valid is renewed by a new sign-in with the player's
// credentials or the session's remember-me ticket.
#pragma once

#include "corservices/core/tasks/JobManager.h"
#include "corservices/services/JobCorservicesCall.h"

#include <corservices/services/authentication/SessionInfo.h>

namespace corservices {

class JobDetectLink : public JobCorservicesCall<void*> {
public:
    JobDetectLink(AsyncResultInternal<void*>& result, const FacadeInterface& facade);

private:
    void checkProfileInfo();
    void requestSessionInfo();
    void onGetSessionResult();
    void reportOutcome();

    AsyncResultInternal<void*> m_extension;
    AsyncResultInternal<SessionInfo> m_sessionRequest;
    JobManager m_jobManager;
};

}  // namespace corservices
