// The rewards of a space for the player.
#pragma once

#include "corservices/services/club/jobs/JobClubCall.h"

#include <corservices/services/club/RewardInfo.h>

namespace corservices {

class JobRequestRewards : public JobClubCall<Vector<RewardInfo>> {
public:
    JobRequestRewards(AsyncResultInternal<Vector<RewardInfo>>& result, const FacadeInterface& facade,
                      const SpaceId& spaceId);

private:
    void startRequest() override;
    void reportOutcome();

    SpaceId m_spaceId;
};

}  // namespace corservices
