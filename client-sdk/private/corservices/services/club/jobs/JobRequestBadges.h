// The player's badges of a space: their own request of the player's actions, badges only.
#pragma once

#include "corservices/services/club/jobs/JobClubCall.h"

#include <corservices/services/club/ProgressionItems.h>

namespace corservices {

class JobRequestBadges : public JobClubCall<Vector<BadgeInfo>> {
public:
    JobRequestBadges(AsyncResultInternal<Vector<BadgeInfo>>& result, const FacadeInterface& facade,
                     const SpaceId& spaceId);

private:
    void startRequest() override;
    void reportOutcome();

    SpaceId m_spaceId;
};

}  // namespace corservices
