// The store part of a session: the first-party store inventory of the session configuration, the session's space,
// the state of a first-party product update (1: none in flight, 0: one is; inventory reads wait for 1), and the
// mapping of first-party products to store items of each space, fetched once an hour and shared meanwhile. The
// synchronisation of the primary and secondary stores itself is not part of this build: starting one changes
// nothing.
#pragma once

#include "corservices/core/locks/CriticalSection.h"

#include <corservices/core/containers/Vector.h>
#include <corservices/core/tasks/AsyncResult.h>
#include <corservices/core/types/GuidBasedIds.h>
#include <corservices/services/primaryStore/PrimaryStoreInventoryItem.h>
#include <corservices/services/secondaryStore/StoreItemsMapping.h>

#include <atomic>
#include <cstdint>

namespace corservices {

class FacadeInternal;
template <class K, class V>
class CacheBase;

class SessionManagerStore {
public:
    explicit SessionManagerStore(FacadeInternal& facade);
    ~SessionManagerStore();
    SessionManagerStore(const SessionManagerStore&) = delete;
    SessionManagerStore& operator=(const SessionManagerStore&) = delete;

    Vector<PrimaryStoreInventoryItem> getInitialProducts() const;
    void setInitialProducts(const Vector<PrimaryStoreInventoryItem>& products);
    // Prepares the synchronisation of the session's space with its inventory.
    void initializeProducts(const SpaceId& spaceId, const Vector<PrimaryStoreInventoryItem>& products);
    SpaceId getSpaceId() const;
    std::int32_t getPrimaryStoreUpdateState() const { return m_primaryStoreUpdateState.load(); }
    void setPrimaryStoreUpdateState(std::int32_t state) { m_primaryStoreUpdateState.store(state); }
    void setPrimaryStoreUpdateDone() { m_primaryStoreUpdateState.store(1); }
    void primaryStoreSyncAndSendEvent(const SpaceId& spaceId, const Vector<PrimaryStoreInventoryItem>& products);
    // The space's mapping: the cached one while it is younger than an hour and has not failed, else a new fetch.
    AsyncResult<Vector<StoreItemsMapping>> requestPrimaryStoreMapping(const SpaceId& spaceId);

private:
    using MappingCache = CacheBase<SpaceId, Vector<StoreItemsMapping>>;

    FacadeInternal& m_facade;
    mutable CriticalSection m_lock;
    Vector<PrimaryStoreInventoryItem> m_initialProducts;
    SpaceId m_spaceId;
    std::atomic<std::int32_t> m_primaryStoreUpdateState;
    // Owned; made on first use, under m_lock.
    MappingCache* m_notifyPrimaryStoreCache = nullptr;
};

}  // namespace corservices
