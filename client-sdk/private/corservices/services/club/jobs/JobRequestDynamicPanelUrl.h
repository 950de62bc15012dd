// The address of the club's progression panel for the player, the space, the environment and the locale: the
// configured template filled in, asked of the panel service, whose answer names the panel's URL.
#pragma once

#include "corservices/services/club/jobs/JobClubCall.h"

namespace corservices {

class JobRequestDynamicPanelUrl : public JobClubCall<String> {
public:
    JobRequestDynamicPanelUrl(AsyncResultInternal<String>& result, const FacadeInterface& facade,
                              const SpaceId& spaceId);

private:
    void startRequest() override;
    void reportOutcome();

    SpaceId m_spaceId;
};

}  // namespace corservices
