// The populations the player is assigned to in a space: the first valid space id of the list is asked for (or
// answered from the cache when it is the cached space), and a one-space answer is cached.
#pragma once

#include "corservices/services/profile/jobs/JobPopulationCall.h"

namespace corservices {

class JobRequestPopulation : public JobPopulationCall<JobRequestPopulation> {
public:
    JobRequestPopulation(AsyncResultInternal<Vector<PopulationInfo>>& result, const FacadeInterface& facade,
                         const Vector<SpaceId>& spaceIds, const SmartPtr<PopulationsCache>& cache, bool clearCache);

private:
    void checkSpaceIds();
    void requestPopulations();
    void reportOutcome();

    Vector<SpaceId> m_spaceIds;
    Vector<SpaceId> m_validSpaceIds;
    bool m_useCache;
    Vector<PopulationInfo> m_cached;
};

}  // namespace corservices
