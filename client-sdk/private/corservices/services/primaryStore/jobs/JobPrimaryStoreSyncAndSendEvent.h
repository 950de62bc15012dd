// The first step of a space's synchronisation: the telemetry event of the player's first-party add-ons (when the
// switches allow it and something is left to synchronise), then the start of the space's aggregation job.
#pragma once

#include "corservices/services/JobCorservicesCall.h"

#include <corservices/core/containers/Vector.h>
#include <corservices/core/types/GuidBasedIds.h>
#include <corservices/services/primaryStore/PrimaryStoreInventoryItem.h>

namespace corservices {

class JobPrimaryStoreSyncAndSendEvent : public JobCorservicesCall<void*> {
public:
    JobPrimaryStoreSyncAndSendEvent(AsyncResultInternal<void*>& result, FacadeInternal& facade,
                                    const SpaceId& spaceId, const Vector<PrimaryStoreInventoryItem>& products);

private:
    void sendEventPrimaryStore();
    void syncPrimaryStoreInventory();
    void warnSwitchedOff(FeatureSwitchId::Enum id, LogCategory::Enum category);

    Vector<PrimaryStoreInventoryItem> m_products;
    SpaceId m_spaceId;
};

}  // namespace corservices
