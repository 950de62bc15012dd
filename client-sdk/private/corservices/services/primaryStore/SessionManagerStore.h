// The store part of a session: the first-party store inventory of the session configuration, the session's space,
// and the flag that no primary-store synchronisation is running. The synchronisation of the primary and secondary
// stores itself is not part of this build: starting one changes nothing, and nothing reads the space or the flag
// (the session jobs still keep them up to date).
#pragma once

#include "corservices/core/locks/CriticalSection.h"

#include <corservices/core/containers/Vector.h>
#include <corservices/core/types/GuidBasedIds.h>
#include <corservices/services/primaryStore/PrimaryStoreInventoryItem.h>

#include <atomic>

namespace corservices {

class FacadeInternal;

class SessionManagerStore {
public:
    explicit SessionManagerStore(FacadeInternal& facade);

    Vector<PrimaryStoreInventoryItem> getInitialProducts() const;
    void setInitialProducts(const Vector<PrimaryStoreInventoryItem>& products);
    // Prepares the synchronisation of the session's space with its inventory.
    void initializeProducts(const SpaceId& spaceId, const Vector<PrimaryStoreInventoryItem>& products);
    SpaceId getSpaceId() const;
    bool arePrimaryStoreUpdatesDone() const { return m_primaryStoreUpdatesDone.load(); }
    void setPrimaryStoreUpdatesDone(bool done) { m_primaryStoreUpdatesDone.store(done); }
    void primaryStoreSyncAndSendEvent(const SpaceId& spaceId, const Vector<PrimaryStoreInventoryItem>& products);

private:
    mutable CriticalSection m_lock;
    Vector<PrimaryStoreInventoryItem> m_initialProducts;
    SpaceId m_spaceId;
    std::atomic<bool> m_primaryStoreUpdatesDone;
};

}  // namespace corservices
