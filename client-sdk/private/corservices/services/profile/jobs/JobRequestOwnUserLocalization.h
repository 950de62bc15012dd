// The signed-in player's country and preferred language, from the users resource.
#pragma once

#include "corservices/services/JobCorservicesCall.h"

#include <corservices/services/user/UserLocalization.h>

namespace corservices {

class JobRequestOwnUserLocalization : public JobCorservicesCall<UserLocalization> {
public:
    JobRequestOwnUserLocalization(AsyncResultInternal<UserLocalization>& result, const FacadeInterface& facade);

private:
    void startRequest() override;
    void reportOutcome();
};

}  // namespace corservices
