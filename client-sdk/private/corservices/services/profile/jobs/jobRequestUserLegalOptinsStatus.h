// Whether the signed-in player has accepted the legal texts current for the player's localization; the
// localization comes from the shared localization result, which this job fills first when nobody has, and which it
// watches until it ended when another caller's job fills it.
#pragma once

#include "corservices/services/JobCorservicesCall.h"
#include "corservices/services/SharedResultWatch.h"

#include <corservices/services/user/UserLocalization.h>

namespace corservices {

class jobRequestUserLegalOptinsStatus : public JobCorservicesCall<bool> {
public:
    jobRequestUserLegalOptinsStatus(AsyncResultInternal<bool>& result, const FacadeInterface& facade,
                                    const AsyncResultInternal<UserLocalization>& localization);

private:
    void waitForLocalization();
    void startStatusRequest();
    void reportOutcome();

    AsyncResultInternal<UserLocalization> m_localization;
    SharedResultWatch m_watch;
};

}  // namespace corservices
