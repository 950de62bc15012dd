// The work that completes a session creation once the session and its configuration are in: the periodic
// extension, the remote logs' session, the notification connection, the populations when the configuration's
// space differs from the session's, and the telemetry event session.
#pragma once

#include "corservices/services/JobCorservicesCall.h"

#include <corservices/core/containers/Vector.h>
#include <corservices/services/primaryStore/PrimaryStoreInventoryItem.h>
#include <corservices/services/profile/DynamicPopulationCustomParams.h>
#include <corservices/services/profile/PopulationInfo.h>

namespace corservices {

class JobPostLogin : public JobCorservicesCall<void*> {
public:
    JobPostLogin(AsyncResultInternal<void*>& result, const FacadeInterface& facade,
                 const Vector<PrimaryStoreInventoryItem>& inventory, const Vector<PopulationInfo>& populations,
                 const DynamicPopulationCustomParams& customParams);

private:
    void initiateConnection();
    void retrievePopulationIfSpaceIdChanged();
    void updatePopulation();
    void processPopulation();
    void startEventsSession();

    Vector<PrimaryStoreInventoryItem> m_inventory;
    Vector<PopulationInfo> m_populations;
    DynamicPopulationCustomParams m_customParams;
    AsyncResultInternal<Vector<PopulationInfo>> m_populationRequest;
};

}  // namespace corservices
