// The standing a value would reach on a space's leaderboard.
#pragma once

#include "corservices/services/leaderboard/jobs/JobLeaderboardCall.h"

namespace corservices {

class JobRequestLeaderboardPrediction : public JobLeaderboardCall<LeaderboardPrediction> {
public:
    JobRequestLeaderboardPrediction(AsyncResultInternal<LeaderboardPrediction>& result, const FacadeInterface& facade,
                                    const String& leaderboardName, const String& value, const SpaceId& spaceId);

private:
    void startRequest() override;

    String m_leaderboardName;
    String m_value;
    SpaceId m_spaceId;
};

}  // namespace corservices
