// A page of a space's leaderboard, by rank range or by percentiles.
#pragma once

#include "corservices/services/leaderboard/jobs/JobLeaderboardCall.h"

#include <corservices/core/types/ResultRange.h>

#include <cstdint>

namespace corservices {

class JobRequestLeaderboard : public JobLeaderboardCall<LeaderboardInfo> {
public:
    // With percentiles the range is not sent.
    JobRequestLeaderboard(AsyncResultInternal<LeaderboardInfo>& result, const FacadeInterface& facade,
                          const String& leaderboardName, std::int32_t period, const ResultRange& range,
                          const Vector<unsigned int>& percentiles, const SpaceId& spaceId);

private:
    void startRequest() override;

    String m_leaderboardName;
    std::int32_t m_period;
    ResultRange m_range;
    Vector<unsigned int> m_percentiles;
    SpaceId m_spaceId;
};

}  // namespace corservices
