// A space's synchronisation passes: after a short delay it asks the secondary store to take over the products,
// and goes on with further passes while products keep arriving; then it tells the population service which
// durables the player owns. Products reported while it updates the population start one more round, so that none
// is left waiting (and inventory reads waiting for them) until the next login.
#pragma once

#include "corservices/services/JobCorservicesCall.h"

#include <corservices/core/containers/Vector.h>
#include <corservices/core/types/GuidBasedIds.h>
#include <corservices/services/profile/PopulationInfo.h>

namespace corservices {

class JobAggregatePrimaryStoreUpdatesAndSync : public JobCorservicesCall<void*> {
public:
    JobAggregatePrimaryStoreUpdatesAndSync(AsyncResultInternal<void*>& result, FacadeInternal& facade,
                                           const SpaceId& spaceId);

private:
    void startRequest() override;
    void startSync();
    void waitForPrimaryStoreNotification();
    void verifyStoreProducts();
    void updatePopulation();
    void processUpdatePopulation();
    void waitSyncDelayThen(void (JobAggregatePrimaryStoreUpdatesAndSync::*step)(), const char* name);
    void failAfterSync(Errors::ErrorCode code, const String& text, LogCategory::Enum category);

    SpaceId m_spaceId;
    AsyncResult<void*> m_syncResult;
    AsyncResult<Vector<PopulationInfo>> m_populationResult;
};

}  // namespace corservices
