// The standings of a space's leaderboard around the session's player.
#pragma once

#include "corservices/services/leaderboard/jobs/JobLeaderboardCall.h"

#include <cstdint>

namespace corservices {

// Holds the leaderboard name, period, radius and space from construction until startRequest builds
// the GET from them; sending and reading are left to the base class.
class JobRequestLeaderboardCentered : public JobLeaderboardCall<LeaderboardInfo> {
public:
    JobRequestLeaderboardCentered(AsyncResultInternal<LeaderboardInfo>& result, const FacadeInterface& facade,
                                  const String& leaderboardName, std::int32_t period, std::uint32_t radius,
                                  const SpaceId& spaceId);

private:
    void startRequest() override;

    String m_leaderboardName;
    std::int32_t m_period;
    // Sent as given, in decimal text; this job sets no upper bound.
    std::uint32_t m_radius;
    SpaceId m_spaceId;
};

}  // namespace corservices
