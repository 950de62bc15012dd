// The request of the configuration of the game's application: for the facade's own session, or for an external
// session (a first-party token's) that is not installed. The result is the configuration read; whoever started
// the job hands it to the session.
#pragma once

#include "corservices/core/chrono/HighResolutionChrono.h"
#include "corservices/services/JobCorservicesCall.h"
#include "corservices/services/configuration/ConfigInfo.h"

#include <corservices/core/json/Json.h>
#include <corservices/services/authentication/SessionInfo.h>

namespace corservices {

class JobRequestConfig : public JobCorservicesCall<ConfigInfo> {
public:
    // `customSessionInfo`: the external session the configuration is for; null for the facade's own session.
    JobRequestConfig(AsyncResultInternal<ConfigInfo>& result, const FacadeInterface& facade,
                     const SessionInfo* customSessionInfo);

    // Warns when the configuration is for another platform than this one ("PC"), or for another space than the
    // one of the session.
    static void checkPlatformAndSpace(const ConfigInfo& config, const SpaceId& loginSpaceId);
    // The URL of the configuration request: "applications" with the instance's application id, for the facade's
    // environment or for an explicit one.
    static String getConfigurationUrl(const FacadeInterface& facade);
    static String getConfigurationUrlForEnvironment(Environment::Enum environment);

private:
    void requestConfig();
    void parseJSON();
    void processRequest();
    // The external session is given and not valid: logged, and the job fails with `code`.
    bool failOnInvalidCustomSession(Errors::ErrorCode code, const char* text);

    bool m_hasCustomSession;
    SessionInfo m_customSessionInfo;
    Json m_json;
    HighResolutionChrono m_chrono;
};

}  // namespace corservices
