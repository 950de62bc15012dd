// A whole session creation: the sign-in, the check that the session is the facade's player's, its installation,
// the dynamic updates (the configuration and the populations), the post-login work, and on a failure after the
// sign-in the deletion of the new server session. A failed or cancelled creation starts the rest period
// (except for a refused e-mail login) and leaves the facade without a session.
#pragma once

#include "corservices/core/chrono/HighResolutionChrono.h"
#include "corservices/services/JobCorservicesCall.h"

#include <corservices/core/containers/Vector.h>
#include <corservices/services/authentication/PlayerCredentials.h>
#include <corservices/services/authentication/SessionInfo.h>
#include <corservices/services/primaryStore/PrimaryStoreInventoryItem.h>
#include <corservices/services/profile/DynamicPopulationCustomParams.h>
#include <corservices/services/profile/PopulationInfo.h>

namespace corservices {

class JobLogin : public JobCorservicesCall<void*> {
public:
    JobLogin(AsyncResultInternal<void*>& result, FacadeInternal& facade, const PlayerCredentials& credentials,
             const DynamicPopulationCustomParams& customParams);

protected:
    // The cancelled creation starts the rest period at once; its execution leaves the facade without a session.
    void cancelStep() override;
    void cancelImpl() override;

private:
    void startPreLoginTask();
    void requestSessionInfo();
    void checkUniqueProfileId();
    void applyDynamicUpdates();
    void processPostLogin();
    void reportOutcome();
    void reportDeleteSession();
    // Deletes the new server session, then fails with the error of the post-login result.
    void deleteSession();
    void failWithSignInError();

    PlayerCredentials m_credentials;
    DynamicPopulationCustomParams m_customParams;
    AsyncResultInternal<SessionInfo> m_sessionRequest;
    AsyncResultInternal<void*> m_postLoginResult;
    AsyncResultInternal<void*> m_deleteResult;
    HighResolutionChrono m_chrono;
    AsyncResultInternal<Vector<PopulationInfo>> m_dynamicUpdates;
};

}  // namespace corservices
