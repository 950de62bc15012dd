// A population update that keeps the configuration in line with it: the update runs (when the automatic fetch and
// update switches are on), then, when asked to, the configuration is downloaded again if a population the player
// now belongs to is not the one the configuration was made for.
#pragma once

#include "corservices/services/JobCorservicesCall.h"
#include "corservices/services/configuration/ConfigInfo.h"

#include <corservices/core/containers/Vector.h>
#include <corservices/core/json/Json.h>
#include <corservices/services/profile/DynamicPopulationCustomParams.h>
#include <corservices/services/profile/PopulationInfo.h>

namespace corservices {

class JobRequestConfigMatchingPopulation : public JobCorservicesCall<Vector<PopulationInfo>> {
public:
    JobRequestConfigMatchingPopulation(AsyncResultInternal<Vector<PopulationInfo>>& result,
                                       const FacadeInterface& facade, const DynamicPopulationCustomParams& params,
                                       bool reloadConfig);
    JobRequestConfigMatchingPopulation(AsyncResultInternal<Vector<PopulationInfo>>& result,
                                       const FacadeInterface& facade, const Json& data, const SpaceId& spaceId);

private:
    void updatePopulationData();
    void processPopulation();
    void processGetConfig();
    // The first population whose subject the configuration relates to another population name; false for none.
    bool findPopulationMismatch(const Vector<PopulationInfo>& populations);

    DynamicPopulationCustomParams m_params;
    Json m_data;
    SpaceId m_spaceId;
    AsyncResultInternal<Vector<PopulationInfo>> m_populationResult;
    AsyncResultInternal<ConfigInfo> m_configResult;
    bool m_reloadConfig;
};

}  // namespace corservices
