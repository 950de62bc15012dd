// Without a session: the profile behind a first-party token joins the account of an e-mail address and password.
// The job signs in to that account for its ticket and configuration; the link answer becomes the player's session
// and the session creation is completed as after a sign-in.
#pragma once

#include "corservices/services/configuration/ConfigInfo.h"
#include "corservices/services/mobileExtension/jobs/JobAccountSessionCall.h"

#include <corservices/services/authentication/CredentialsExternalToken.h>

namespace corservices {

class JobLinkExternalProfile : public JobAccountSessionCall {
public:
    JobLinkExternalProfile(AsyncResultInternal<void*>& result, const FacadeInterface& facade, const String& email,
                           const String& password, const CredentialsExternalToken& token);

private:
    void createVantapassAccountSession();
    void getVantapassSessionInfo();
    void getConfiguration();
    void getConfigurationResult();
    void linkProfile();
    void onProfileLinked();

    String m_email;
    String m_password;
    CredentialsExternalToken m_token;
    AsyncResultInternal<SessionInfo> m_signIn;
    AsyncResultInternal<ConfigInfo> m_configuration;
    SessionInfo m_vantapassSession;
};

}  // namespace corservices
