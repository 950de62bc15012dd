// Sends the player's custom data of a space (the params' data, or a JSON object of the caller's) so that the
// service can reassign the player, and caches the populations it answers for that space.
#pragma once

#include "corservices/services/profile/jobs/JobPopulationCall.h"

#include <corservices/core/json/Json.h>
#include <corservices/services/profile/DynamicPopulationCustomParams.h>

namespace corservices {

class JobUpdatePopulation : public JobPopulationCall<JobUpdatePopulation> {
public:
    JobUpdatePopulation(AsyncResultInternal<Vector<PopulationInfo>>& result, const FacadeInterface& facade,
                        const SpaceId& spaceId, const SmartPtr<PopulationsCache>& cache, bool clearCache,
                        const DynamicPopulationCustomParams& params, const Json& data);

    // {"spaceId":"<id>","data":<data>}, compact.
    static String buildBody(const SpaceId& spaceId, const Json& data);

private:
    void requestPopulations();
    void reportOutcome();

    SpaceId m_spaceId;
    DynamicPopulationCustomParams m_params;
    Json m_data;
};

}  // namespace corservices
