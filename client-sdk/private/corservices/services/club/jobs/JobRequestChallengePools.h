// The challenge pools of a space, and the pool bundles from which the player's and the community's pools are
// taken: one GET each, without query.
#pragma once

#include "corservices/services/club/jobs/JobClubListCall.h"

#include <corservices/services/club/ChallengePools.h>

namespace corservices {

class JobRequestPools : public JobClubListCall<ChallengePool> {
public:
    JobRequestPools(AsyncResultInternal<Vector<ChallengePool>>& result, const FacadeInterface& facade,
                    const SpaceId& spaceId);

private:
    void startRequest() override;
};

class JobRequestPoolsBundled : public JobClubListCall<ChallengePoolsBundled> {
public:
    JobRequestPoolsBundled(AsyncResultInternal<Vector<ChallengePoolsBundled>>& result, const FacadeInterface& facade,
                           const SpaceId& spaceId);

private:
    void startRequest() override;
};

}  // namespace corservices
