// The standings of chosen players on a space's leaderboard.
#pragma once

#include "corservices/services/leaderboard/jobs/JobLeaderboardCall.h"

#include <cstdint>

namespace corservices {

class JobRequestLeaderboardProfiles : public JobLeaderboardCall<LeaderboardInfo> {
public:
    JobRequestLeaderboardProfiles(AsyncResultInternal<LeaderboardInfo>& result, const FacadeInterface& facade,
                                  const String& leaderboardName, const Vector<ProfileId>& profileIds,
                                  std::int32_t period, const SpaceId& spaceId);

private:
    // Without a valid id the request fails before anything is sent.
    void startRequest() override;

    String m_leaderboardName;
    Vector<ProfileId> m_profileIds;
    SpaceId m_spaceId;
    std::int32_t m_period;
};

namespace JobRequestLeaderboardProfilesPrivate_BF {
// A warning for each invalid id, which the request leaves out.
void logInvalidProfileIds(const Vector<ProfileId>& profileIds);
}  // namespace JobRequestLeaderboardProfilesPrivate_BF

}  // namespace corservices
