// Whether the signed-in player has accepted the legal texts current for the player's localization; the
// localization comes from the shared localization result, which this job fills first when nobody has.
#pragma once

#include "corservices/services/JobCorservicesCall.h"

#include <corservices/services/user/UserLocalization.h>

namespace corservices {

class jobRequestUserLegalOptinsStatus : public JobCorservicesCall<bool> {
public:
    jobRequestUserLegalOptinsStatus(AsyncResultInternal<bool>& result, const FacadeInterface& facade,
                                    const AsyncResultInternal<UserLocalization>& localization);

private:
    void startStatusRequest();
    void reportOutcome();

    AsyncResultInternal<UserLocalization> m_localization;
};

}  // namespace corservices
