// A session query from a first-party token: the token's session and its configuration are read and reported,
// never installed in the facade.
#pragma once

#include "corservices/services/JobCorservicesCall.h"
#include "corservices/services/configuration/ConfigInfo.h"

#include <corservices/services/authentication/CredentialsExternalToken.h>
#include <corservices/services/authentication/ExternalSessionInfo.h>
#include <corservices/services/authentication/SessionInfo.h>

namespace corservices {

class JobGetExternalSessionInfo : public JobCorservicesCall<ExternalSessionInfo> {
public:
    JobGetExternalSessionInfo(AsyncResultInternal<ExternalSessionInfo>& result, const FacadeInterface& facade,
                              const CredentialsExternalToken& token);

private:
    void checkConditions();
    void createExternalSession();
    void getSessionInfoExternal();
    void getConfiguration();
    void getConfigurationResult();

    CredentialsExternalToken m_token;
    ExternalSessionInfo m_externalSessionInfo;
    AsyncResultInternal<SessionInfo> m_sessionRequest;
    AsyncResultInternal<ConfigInfo> m_configRequest;
};

}  // namespace corservices
