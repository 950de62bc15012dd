// The dynamic updates after a login: the configuration is requested and handed to the session, then the player's
// populations are updated with the platform's data (or only fetched, as the feature switches say), the
// configuration is downloaded again when the populations no longer match it, and the store synchronisation is
// started. Only a failed configuration request fails the job.
#pragma once

#include "corservices/services/JobCorservicesCall.h"
#include "corservices/services/configuration/ConfigInfo.h"

#include <corservices/core/containers/Vector.h>
#include <corservices/services/primaryStore/PrimaryStoreInventoryItem.h>
#include <corservices/services/profile/DynamicPopulationCustomParams.h>
#include <corservices/services/profile/PopulationInfo.h>

namespace corservices {

class JobApplyDynamicUpdates : public JobCorservicesCall<Vector<PopulationInfo>> {
public:
    JobApplyDynamicUpdates(AsyncResultInternal<Vector<PopulationInfo>>& result, const FacadeInterface& facade,
                           const Vector<PrimaryStoreInventoryItem>& inventory,
                           const DynamicPopulationCustomParams& params);

    // The product ids of the durable items that are ready to use or to download, in inventory order.
    static Vector<String> getInventoryDurableIds(const Vector<PrimaryStoreInventoryItem>& inventory);

private:
    void requestConfig();
    void processConfigResult();
    void requestConfigMatchingPopulation();
    void requestPopulation();
    void processPopulationResult();
    void primaryStoreSyncAndSendEvent();
    // Without a valid session: no populations and no store synchronisation, and success with an empty list.
    void succeedWithoutSession();

    AsyncResultInternal<ConfigInfo> m_configResult;
    Vector<PrimaryStoreInventoryItem> m_inventory;
    DynamicPopulationCustomParams m_params;
    AsyncResultInternal<Vector<PopulationInfo>> m_populationResult;
};

}  // namespace corservices
