// The player's first-party store products as the host reports them: the library keeps them per space and hands
// them to the secondary store, so that first-party purchases show up in the player's store inventory. An update
// completes once the products are taken over and their synchronisation has started; it fails when they are the
// products already known. One update runs at a time.
#pragma once

#include <corservices/Export.h>
#include <corservices/core/containers/Map.h>
#include <corservices/core/containers/Vector.h>
#include <corservices/core/memory/RootObject.h>
#include <corservices/core/tasks/AsyncResult.h>
#include <corservices/core/types/GuidBasedIds.h>
#include <corservices/core/types/String.h>
#include <corservices/services/primaryStore/PrimaryStoreInventoryItem.h>

#include <cstdint>

namespace corservices {

class FacadeInternal;
class JobManager;

class CORSERVICES_API PrimaryStoreClient : public RootObject {
public:
    ~PrimaryStoreClient();
    PrimaryStoreClient(const PrimaryStoreClient&) = delete;
    PrimaryStoreClient& operator=(const PrimaryStoreClient&) = delete;

    // The products of the game's configured space.
    AsyncResult<void*> initializePrimaryStoreProducts(const Vector<PrimaryStoreInventoryItem>& products);
    // The default space id stands for the game's space.
    AsyncResult<void*> updatePrimaryStoreProducts(const Vector<PrimaryStoreInventoryItem>& products,
                                                  const SpaceId& spaceId);
    // Consumables by product id with their balances (each must fit 32 bits), and the ids of durables; all ready
    // to use.
    AsyncResult<void*> updatePrimaryStoreProducts(const Map<String, std::int64_t>& consumables,
                                                  const Vector<String>& durables, const SpaceId& spaceId);

    // The library's own.
    CORSERVICES_INTERNAL explicit PrimaryStoreClient(FacadeInternal& facade);

private:
    FacadeInternal& m_facade;
    JobManager* m_inventoryJobs;
};

}  // namespace corservices
