// The community value of a space's stats: all of them, or one stat for a period.
#pragma once

#include "corservices/services/stats/jobs/JobStatsCall.h"

#include <cstdint>

namespace corservices {

class JobRequestStatCommunity : public JobStatsCall<StatsCommunity> {
public:
    // Every stat of the current period.
    JobRequestStatCommunity(AsyncResultInternal<StatsCommunity>& result, const FacadeInterface& facade,
                            const SpaceId& spaceId);
    // An empty name stands for every stat; period 0 is not sent.
    JobRequestStatCommunity(AsyncResultInternal<StatsCommunity>& result, const FacadeInterface& facade,
                            const String& statName, std::int32_t period, const SpaceId& spaceId);

private:
    void startRequest() override;

    SpaceId m_spaceId;
    String m_statName;
    std::int32_t m_period;
};

}  // namespace corservices
