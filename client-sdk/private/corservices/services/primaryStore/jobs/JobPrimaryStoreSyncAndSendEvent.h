// The first step of a space's synchronisation: the telemetry event of the player's first-party add-ons (when the
// switches allow it and something is left to synchronise), sent at once rather than at the queue's next period, then
// the start of the space's aggregation job. The service knows the products from that event alone, so the products
// written by the job's start count as ready for the consume pass only once a send that began after the event was
// queued succeeded, or at once when no event is sent (a switch is off, or nothing is left to synchronise). A send
// that fails leaves them waiting for a later round.
#pragma once

#include "corservices/services/JobCorservicesCall.h"

#include <corservices/core/containers/Vector.h>
#include <corservices/core/types/GuidBasedIds.h>
#include <corservices/services/primaryStore/PrimaryStoreInventoryItem.h>

namespace corservices {

class JobPrimaryStoreSyncAndSendEvent : public JobCorservicesCall<void*> {
public:
    // `written`: the store's product writes when the job started, those of `products` among them.
    JobPrimaryStoreSyncAndSendEvent(AsyncResultInternal<void*>& result, FacadeInternal& facade,
                                    const SpaceId& spaceId, const Vector<PrimaryStoreInventoryItem>& products,
                                    std::uint64_t written);

private:
    void sendEventPrimaryStore();
    // A send of the event queue, and a second one when the first had begun before the event was queued.
    void waitForEventSend();
    void syncPrimaryStoreInventory();
    void warnSwitchedOff(FeatureSwitchId::Enum id, LogCategory::Enum category);

    Vector<PrimaryStoreInventoryItem> m_products;
    SpaceId m_spaceId;
    const std::uint64_t m_written;
    AsyncResult<void*> m_eventSend;
    bool m_sendBeganBeforeTheEvent;
};

}  // namespace corservices
