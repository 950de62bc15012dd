// One request of stat cards, for at most 50 profiles.
#pragma once

#include "corservices/services/stats/jobs/JobStatsCall.h"

namespace corservices {

class JobRequestStatCardsProfilesBatch : public JobStatsCall<StatCardsProfiles> {
public:
    JobRequestStatCardsProfilesBatch(AsyncResultInternal<StatCardsProfiles>& result, const FacadeInterface& facade,
                                     const Vector<ProfileId>& profileIds, const SpaceId& spaceId);

private:
    // Without a profile it succeeds with no cards and sends nothing.
    void requestStats();

    Vector<ProfileId> m_profileIds;
    SpaceId m_spaceId;
};

}  // namespace corservices
