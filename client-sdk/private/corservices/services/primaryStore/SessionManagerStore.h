// The store part of a session manager. Per space it keeps what the library knows of the player's first-party
// products: the consumables with their balances, the durables still to be handed to the secondary store ("known
// DLCs": 1 owned, 0 no longer owned) and the durables already handed over ("acknowledged DLCs"). It starts the
// synchronisation jobs, at most one of each kind per space (a second start gets the running one's result), keeps
// the state of a first-party product update (1: none in flight, 0: one is; inventory reads wait for 1) and the
// mapping of first-party products to store items of each space, fetched once an hour and shared meanwhile.
// Product ids are stored upper-cased and compared without regard to letter case. Each write of a product is
// stamped with the count of writes so far, so that a synchronisation hands over only what it saw: a product reported
// while its consume request was out waits for the next round. The consume request names only the space: the service
// knows the products from the primary store event, which waits in the event queue for the queue's next send (every
// second at the soonest, thirty by default) while the consume pass waits a quarter of a second. So a product counts
// as handed over only once the event of its report was sent (or no such event is sent at all: its switches are
// off); until then it waits for a later round. Jobs on several worker threads and host calls reach it: its maps,
// results and cache are under one lock.
#pragma once

#include "corservices/core/locks/CriticalSection.h"

#include <corservices/core/containers/Map.h>
#include <corservices/core/containers/StringKeyMap.h>
#include <corservices/core/containers/Vector.h>
#include <corservices/core/tasks/AsyncResult.h>
#include <corservices/core/types/GuidBasedIds.h>
#include <corservices/services/primaryStore/PrimaryStoreInventoryItem.h>
#include <corservices/services/secondaryStore/StoreItemsMapping.h>

#include <atomic>
#include <cstdint>

namespace corservices {

class FacadeInternal;
class JobManager;
template <class K, class V>
class CacheBase;
template <class T>
class AsyncResultInternal;

class SessionManagerStore {
public:
    // Product id to balance (consumables) or to 1 and 0 (durables).
    using ProductValues = StringKeyMap<std::int64_t>;

    explicit SessionManagerStore(FacadeInternal& facade);
    virtual ~SessionManagerStore();
    SessionManagerStore(const SessionManagerStore&) = delete;
    SessionManagerStore& operator=(const SessionManagerStore&) = delete;

    Vector<PrimaryStoreInventoryItem> getInitialProducts() const;
    void setInitialProducts(const Vector<PrimaryStoreInventoryItem>& products);

    // A consumable with a balance, or a known durable (owned or lost), is waiting for the secondary store.
    bool hasProductsToSync(const SpaceId& spaceId) const;
    // One of the products waiting for the secondary store has a mapping.
    bool hasMappedProducts(const Vector<StoreItemsMapping>& mappings, const SpaceId& spaceId) const;
    // The reported products differ from the known ones; durables the report leaves out do not count.
    bool hasProductChanges(const ProductValues& consumables, const ProductValues& durables,
                           const SpaceId& spaceId) const;
    // Merges reported products into the known ones.
    void storePrimaryStoreProducts(const Vector<PrimaryStoreInventoryItem>& products, const SpaceId& spaceId);
    // At login: the known durables become those whose ownership differs from what was last handed over.
    void initializeProducts(const Vector<PrimaryStoreInventoryItem>& products, const SpaceId& spaceId);
    // The count of product writes so far: what a synchronisation saw when it looked.
    std::uint64_t productsWritten() const;
    // After a synchronisation that looked when `productsWritten()` was `seen`: the known durables written by then
    // whose event was sent become acknowledged and such consumables are forgotten; the others wait for a later
    // round.
    void acknowledgeProducts(const SpaceId& spaceId, std::uint64_t seen);
    // The products of the space written by `written` have reached the service by their event, or need none.
    void noteProductEventSent(const SpaceId& spaceId, std::uint64_t written);
    // One of the products waiting for the secondary store has had its event sent: a consume pass can hand it over.
    bool hasProductsReadyToSync(const SpaceId& spaceId) const;
    // Appends the owned durables of the space, acknowledged or known.
    void getOwnedDurables(Vector<PrimaryStoreInventoryItem>& durables, const SpaceId& spaceId) const;

    AsyncResult<void*> primaryStoreSyncAndSendEvent(const SpaceId& spaceId,
                                                    const Vector<PrimaryStoreInventoryItem>& products);
    void aggregateSyncPrimaryStore(const SpaceId& spaceId);
    AsyncResult<void*> syncPrimarySecondaryStore(const SpaceId& spaceId);
    // The space's mapping: the cached one while it is younger than an hour and has not failed, else a new fetch.
    AsyncResult<Vector<StoreItemsMapping>> requestPrimaryStoreMapping(const SpaceId& spaceId);

    // Cancels the synchronisation jobs still running, before the clients they reach go.
    void cancelSynchronisation();

    std::int32_t getPrimaryStoreUpdateState() const { return m_primaryStoreUpdateState.load(); }
    void setPrimaryStoreUpdateState(std::int32_t state) { m_primaryStoreUpdateState.store(state); }
    void setPrimaryStoreUpdateDone() { m_primaryStoreUpdateState.store(1); }

private:
    using SpaceProducts = Map<SpaceId, ProductValues>;
    // Product id to the write that set its value.
    using SpaceWrites = Map<SpaceId, StringKeyMap<std::uint64_t>>;
    using MappingCache = CacheBase<SpaceId, Vector<StoreItemsMapping>>;

    // The job of one kind per space: its manager and the result of its latest run.
    struct SpaceJobs {
        Map<SpaceId, JobManager*> m_managers;
        Map<SpaceId, AsyncResultInternal<void*>> m_results;
    };
    // How a kind of job is started and named.
    struct SpaceJobNames {
        const char* firstDescription;
        const char* nextDescription;
        const char* managerName;
        // Logged when a start finds a run in progress; null for none.
        const char* runningMessage;
    };

    template <class J, class... Arguments>
    AsyncResult<void*> startSpaceJob(SpaceJobs& jobs, const SpaceJobNames& names, const SpaceId& spaceId,
                                     const Arguments&... arguments);
    void mergeProducts(const ProductValues& consumables, const Vector<String>& durables, const SpaceId& spaceId);
    // Stamps every known durable and consumable of the space as written now.
    void stampSpace(const SpaceId& spaceId);
    // Under the lock: the writes whose event was sent, of the space.
    std::uint64_t eventSentThroughLocked(const SpaceId& spaceId) const;
    static void deleteManagers(SpaceJobs& jobs);

    FacadeInternal& m_facade;
    mutable CriticalSection m_lock;
    SpaceJobs m_syncJobs;
    SpaceJobs m_aggregateJobs;
    SpaceJobs m_notifyJobs;
    SpaceProducts m_consumables;
    SpaceProducts m_knownDlcs;
    SpaceProducts m_acknowledgedDlcs;
    SpaceWrites m_consumableWrites;
    SpaceWrites m_knownDlcWrites;
    std::uint64_t m_productsWritten = 0;
    // By space: every product written by then has had its event sent.
    Map<SpaceId, std::uint64_t> m_eventSentThrough;
    // Owned; made on first use.
    MappingCache* m_notifyPrimaryStoreCache = nullptr;
    Vector<PrimaryStoreInventoryItem> m_initialProducts;
    std::atomic<std::int32_t> m_primaryStoreUpdateState;
};

}  // namespace corservices
