// One stat of one profile for a period.
#pragma once

#include "corservices/services/stats/jobs/JobStatsCall.h"

#include <cstdint>

namespace corservices {

class JobRequestStatProfile : public JobStatsCall<StatsInfoProfile> {
public:
    JobRequestStatProfile(AsyncResultInternal<StatsInfoProfile>& result, const FacadeInterface& facade,
                          const String& statName, std::int32_t period, const ProfileId& profileId,
                          const SpaceId& spaceId);

private:
    // The period is always sent, 0 too.
    void startRequest() override;

    SpaceId m_spaceId;
    ProfileId m_profileId;
    String m_statName;
    std::int32_t m_period;
};

}  // namespace corservices
