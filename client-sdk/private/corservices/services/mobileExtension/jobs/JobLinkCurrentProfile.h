// The current profile, signed in without an account, joins the account of an e-mail address and password: the job
// signs in to that account for its ticket, and the link answer updates the current session.
#pragma once

#include "corservices/services/mobileExtension/jobs/JobAccountSessionCall.h"

namespace corservices {

class JobLinkCurrentProfile : public JobAccountSessionCall {
public:
    JobLinkCurrentProfile(AsyncResultInternal<void*>& result, const FacadeInterface& facade, const String& email,
                          const String& password);

private:
    void checkConditions();
    void createVantapassAccountSession();
    void getVantapassSessionInfo();
    void linkProfile();
    void onProfileLinked();

    String m_email;
    String m_password;
    AsyncResultInternal<SessionInfo> m_signIn;
    SessionInfo m_vantapassSession;
};

}  // namespace corservices
