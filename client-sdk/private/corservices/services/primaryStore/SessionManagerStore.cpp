// The store part of a session.
#include "corservices/services/primaryStore/SessionManagerStore.h"

#include "corservices/core/locks/LockLevels.h"

#include <corservices/core/locks/ScopedCS.h>

namespace corservices {

SessionManagerStore::SessionManagerStore(FacadeInternal&)
    : m_lock("SessionManagerStore::m_lock", LockLevels::Unchecked), m_primaryStoreUpdatesDone(true)
{
}

Vector<PrimaryStoreInventoryItem> SessionManagerStore::getInitialProducts() const
{
    ScopedCS hold(m_lock);
    return m_initialProducts;
}

void SessionManagerStore::setInitialProducts(const Vector<PrimaryStoreInventoryItem>& products)
{
    ScopedCS hold(m_lock);
    m_initialProducts = products;
}

void SessionManagerStore::initializeProducts(const SpaceId& spaceId, const Vector<PrimaryStoreInventoryItem>& products)
{
    ScopedCS hold(m_lock);
    m_spaceId = spaceId;
    m_initialProducts = products;
}

SpaceId SessionManagerStore::getSpaceId() const
{
    ScopedCS hold(m_lock);
    return m_spaceId;
}

void SessionManagerStore::primaryStoreSyncAndSendEvent(const SpaceId&, const Vector<PrimaryStoreInventoryItem>&) {}

}  // namespace corservices
