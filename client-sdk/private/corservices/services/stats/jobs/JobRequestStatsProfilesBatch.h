// One request of profiles' stats, for one batch of profiles.
#pragma once

#include "corservices/services/stats/jobs/JobStatsCall.h"

namespace corservices {

class FacadeInterface;

class JobRequestStatsProfilesBatch : public JobStatsCall<StatsProfiles> {
public:
    // An empty name list asks for every stat.
    JobRequestStatsProfilesBatch(AsyncResultInternal<StatsProfiles>& result, const FacadeInterface& facade,
                                 const Vector<String>& statNames, const Vector<ProfileId>& profileIds,
                                 const SpaceId& spaceId);

private:
    // Without a profile it succeeds with no stats and sends nothing.
    void startRequest() override;

    Vector<String> m_statNames;
    Vector<ProfileId> m_profileIds;
    SpaceId m_spaceId;
};

namespace JobRequestStatsProfilesPrivate_BF {
// The URL of a stats-profiles request: "profileIds" (the valid ids), "statNames" (the non-empty names, each
// escaped, when the list is not empty) and "spaceId"; empty, after a log line, when the resource has no URL.
String buildUrl(const FacadeInterface& facade, const Vector<String>& statNames, const Vector<ProfileId>& profileIds,
                const SpaceId& spaceId);
}  // namespace JobRequestStatsProfilesPrivate_BF

}  // namespace corservices
