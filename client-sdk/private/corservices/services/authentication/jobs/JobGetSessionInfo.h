// The sign-in request: POST on the sessions resource with the authorization of an account's name and password,
// of a player's credentials (a silent login's credentials first get a device-bound access token) or of a
// first-party token. Its result is the session read from the reply; it is not installed.
#pragma once

#include "corservices/core/chrono/HighResolutionChrono.h"
#include "corservices/services/JobCorservicesCall.h"

#include <corservices/services/authentication/CredentialsExternalToken.h>
#include <corservices/services/authentication/PlayerCredentials.h>
#include <corservices/services/authentication/SessionInfo.h>

#include <cstdint>

namespace corservices {

class JobGetSessionInfo : public JobCorservicesCall<SessionInfo> {
public:
    enum CreateSessionParamsType : std::int32_t {
        LoginAndPassword = 0,
        Credentials = 1,
        ExternalToken = 2,
    };

    JobGetSessionInfo(AsyncResultInternal<SessionInfo>& result, const FacadeInterface& facade, const String& loginName,
                      const String& password);
    // `requestVantapassSession`: the session of the maker's account platform, whatever the credentials.
    JobGetSessionInfo(AsyncResultInternal<SessionInfo>& result, const FacadeInterface& facade,
                      const PlayerCredentials& credentials, bool requestVantapassSession);
    // `requestFirstPartyPlatform`: the session of the token's first party (Xbox or PlayStation tokens only).
    JobGetSessionInfo(AsyncResultInternal<SessionInfo>& result, const FacadeInterface& facade,
                      const CredentialsExternalToken& token, bool requestFirstPartyPlatform);

private:
    JobGetSessionInfo(AsyncResultInternal<SessionInfo>& result, const FacadeInterface& facade,
                      CreateSessionParamsType type);

    void createSession();
    void loadAccessToken();
    void generateAccessToken();
    void reportOutcome();
    // Headers and body of each form; false when a helper could not prepare them (the job has failed).
    bool prepareCredentials(HttpHeader& headers, JsonWriter& body);
    bool prepareExternalToken(HttpHeader& headers);

    CreateSessionParamsType m_createSessionParamsType;
    String m_loginName;
    String m_password;
    PlayerCredentials m_credentials;
    bool m_requestVantapassSession;
    CredentialsExternalToken m_externalToken;
    bool m_requestFirstPartyPlatform;
    String m_accessToken;
    HighResolutionChrono m_chrono;
};

}  // namespace corservices
