// The stat cards of a space.
#pragma once

#include "corservices/services/stats/jobs/JobStatsCall.h"

namespace corservices {

class JobRequestStatCardsCommunity : public JobStatsCall<StatCardsCommunity> {
public:
    JobRequestStatCardsCommunity(AsyncResultInternal<StatCardsCommunity>& result, const FacadeInterface& facade,
                                 const SpaceId& spaceId);

private:
    void startRequest() override;

    SpaceId m_spaceId;
};

}  // namespace corservices
