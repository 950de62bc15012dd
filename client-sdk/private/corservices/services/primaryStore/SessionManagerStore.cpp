// The store part of a session.
#include "corservices/services/primaryStore/SessionManagerStore.h"

#include "corservices/core/cache/CacheBase.h"
#include "corservices/core/chrono/ClockSteady.h"
#include "corservices/core/locks/LockLevels.h"
#include "corservices/services/secondaryStore/jobs/JobRequestMapping.h"

#include <corservices/core/locks/ScopedCS.h>
#include <corservices/core/memory/Allocation.h>

namespace corservices {

// The mapping cache's log lines name its value type.
template <>
struct TypeName<StoreItemsMapping> {
    static void write(StringStream& out) { out << "corservices::StoreItemsMapping"; }
};

namespace {

constexpr std::uint32_t kPrimaryStoreMappingLifetimeSeconds = 3600;

}  // namespace

SessionManagerStore::SessionManagerStore(FacadeInternal& facade)
    : m_facade(facade), m_lock("SessionManagerStore::m_lock", LockLevels::Unchecked), m_primaryStoreUpdateState(1)
{
}

SessionManagerStore::~SessionManagerStore()
{
    deleteObject(m_notifyPrimaryStoreCache, CORSERVICES_HERE);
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

AsyncResult<Vector<StoreItemsMapping>> SessionManagerStore::requestPrimaryStoreMapping(const SpaceId& spaceId)
{
    // Under the lock, so that two callers of one space never both see a new entry and fetch twice.
    ScopedCS hold(m_lock);
    if (!m_notifyPrimaryStoreCache)
        m_notifyPrimaryStoreCache = newObject<MappingCache>(CORSERVICES_HERE);
    AsyncResultInternal<Vector<StoreItemsMapping>> shared = m_notifyPrimaryStoreCache->getResult(
        spaceId, NanoDuration(ClockSteady::getNanoFromSeconds(kPrimaryStoreMappingLifetimeSeconds)),
        "NotifyPrimaryStoreCache");
    if (shared.isAvailable())
        shared.startTask(SmartPtr<Job>(newObject<JobRequestMapping>(CORSERVICES_HERE, shared, m_facade, spaceId)));
    return shared;
}

}  // namespace corservices
