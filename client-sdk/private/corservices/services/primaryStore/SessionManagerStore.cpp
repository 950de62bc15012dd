// The store part of a session.
#include "corservices/services/primaryStore/SessionManagerStore.h"

#include "corservices/core/cache/CacheBase.h"
#include "corservices/core/chrono/ClockSteady.h"
#include "corservices/core/locks/LockLevels.h"
#include "corservices/core/log/LogStatement.h"
#include "corservices/core/tasks/AsyncResultInternal.h"
#include "corservices/core/tasks/JobManager.h"
#include "corservices/services/FacadeInterface.h"
#include "corservices/services/primaryStore/PrimaryStoreErrors.h"
#include "corservices/services/primaryStore/jobs/JobAggregatePrimaryStoreUpdatesAndSync.h"
#include "corservices/services/primaryStore/jobs/JobNotifyPrimaryStoreUpdate.h"
#include "corservices/services/primaryStore/jobs/JobPrimaryStoreSyncAndSendEvent.h"
#include "corservices/services/secondaryStore/jobs/JobRequestMapping.h"

#include <corservices/core/locks/ScopedCS.h>
#include <corservices/core/memory/Allocation.h>

#include <algorithm>

namespace corservices {

// The mapping cache's log lines name its value type.
template <>
struct TypeName<StoreItemsMapping> {
    static void write(StringStream& out) { out << "corservices::StoreItemsMapping"; }
};

namespace {

constexpr std::uint32_t kPrimaryStoreMappingLifetimeSeconds = 3600;
constexpr const char* kNoMemoryForStoreSyncJob = "No memory for the primary store synchronisation";

// Null means the space has no entry at all, which hasProductChanges tells apart from an entry
// without products. The lookup uses find, so asking about an unknown space adds nothing to the
// map. The pointer leads into the map, so callers hold m_lock for as long as they use it.
const SessionManagerStore::ProductValues* findSpaceProducts(const Map<SpaceId, SessionManagerStore::ProductValues>& all,
                                                            const SpaceId& spaceId)
{
    const auto found = all.find(spaceId);
    return found == all.end() ? nullptr : &found->second;
}

// The value of the product in `products`, or -1 when it has none.
std::int64_t productValue(const SessionManagerStore::ProductValues* products, const String& productId)
{
    // A null map and a missing id give the same -1, so callers can pass on the result of
    // findSpaceProducts unchecked. Since 0 is a real value (an empty balance or a lost durable),
    // callers test for > 0 or == 1.
    if (!products)
        return -1;
    const auto found = products->find(productId);
    return found == products->end() ? -1 : found->second;
}

// Consumables with a balance (the others logged and left out) and, unless their licence is missing, the other
// products as durables.
void splitReportedProducts(const Vector<PrimaryStoreInventoryItem>& products, SessionManagerStore::ProductValues& consumables,
                           Vector<String>& durables)
{
    // Ids keep the letter case of the report here; the callers upper-case them when they write the
    // maps. A consumable reported twice keeps the balance of its last entry, while a durable
    // reported twice is listed twice and left to the callers to sort out.
    for (const PrimaryStoreInventoryItem& product : products) {
        if (product.m_type == PrimaryStoreInventoryItem::Consumable) {
            // A balance of 0 is specified and passes, so it can replace an older positive one.
            // Only an absent balance is left out.
            if (product.m_balance.isSpecified()) {
                consumables[product.m_productId] = product.m_balance.value();
                continue;
            }
            CORSERVICES_LOG(LogLevel::Error, LogCategory::SecondaryStore,
                            "Consumable with id '" << product.m_productId
                                                   << "' has no balance set. It is not updated for the "
                                                      "synchronization PrimaryStore / SecondaryStore");
            continue;
        }
        // Every type other than Consumable lands here, Undefined included.
        if (product.m_state != PrimaryStoreInventoryItem::LicenceRequired)
            durables.push_back(product.m_productId);
    }
}

}  // namespace

// The update state starts at 1, so an inventory read made before the first update has nothing to
// wait for.
SessionManagerStore::SessionManagerStore(FacadeInternal& facade)
    : m_facade(facade), m_lock("SessionManagerStore::m_lock", LockLevels::Unchecked), m_primaryStoreUpdateState(1)
{
}

// Takes no lock, so no other thread may still be calling the store when it is destroyed. The
// managers are freed here and nowhere else, which is why cancelSynchronisation can use their
// pointers after it has released m_lock.
SessionManagerStore::~SessionManagerStore()
{
    deleteObject(m_notifyPrimaryStoreCache, CORSERVICES_HERE);
    deleteManagers(m_notifyJobs);
    deleteManagers(m_aggregateJobs);
    deleteManagers(m_syncJobs);
}

void SessionManagerStore::deleteManagers(SpaceJobs& jobs)
{
    for (auto& [space, manager] : jobs.m_managers)
        deleteObject(manager, CORSERVICES_HERE);
    jobs.m_managers.clear();
}

void SessionManagerStore::cancelSynchronisation()
{
    // The pointers are copied so that the maps are not walked unlocked while startSpaceJob adds a
    // manager to one of them.
    Vector<JobManager*> managers;
    {
        ScopedCS hold(m_lock);
        for (const SpaceJobs* jobs : {&m_syncJobs, &m_aggregateJobs, &m_notifyJobs}) {
            for (const auto& [space, manager] : jobs->m_managers)
                managers.push_back(manager);
        }
    }
    // Outside the lock: a cancelled job may be ending a step that takes it.
    for (JobManager* manager : managers)
        manager->cancelProcessing();
}

Vector<PrimaryStoreInventoryItem> SessionManagerStore::getInitialProducts() const
{
    ScopedCS hold(m_lock);
    // The copy is made before the lock is released, so a later setInitialProducts does not touch
    // the caller's list.
    return m_initialProducts;
}

void SessionManagerStore::setInitialProducts(const Vector<PrimaryStoreInventoryItem>& products)
{
    ScopedCS hold(m_lock);
    m_initialProducts = products;
}

// Looks only at what is waiting, not at whether its event was sent; hasProductsReadyToSync adds
// that condition.
bool SessionManagerStore::hasProductsToSync(const SpaceId& spaceId) const
{
    ScopedCS hold(m_lock);
    if (const ProductValues* consumables = findSpaceProducts(m_consumables, spaceId)) {
        for (const auto& [id, balance] : *consumables) {
            if (balance > 0)
                return true;
        }
    }
    const ProductValues* known = findSpaceProducts(m_knownDlcs, spaceId);
    // The values are not looked at: a durable with 0 waits too, since its loss has to be handed
    // over as well.
    return known && !known->empty();
}

bool SessionManagerStore::hasMappedProducts(const Vector<StoreItemsMapping>& mappings, const SpaceId& spaceId) const
{
    if (mappings.empty()) {
        CORSERVICES_LOG(LogLevel::Debug, LogCategory::SecondaryStore,
                        "SessionManagerStore::hasMappedProducts() empty map.");
        return false;
    }
    ScopedCS hold(m_lock);
    const ProductValues* consumables = findSpaceProducts(m_consumables, spaceId);
    const ProductValues* known = findSpaceProducts(m_knownDlcs, spaceId);
    for (const StoreItemsMapping& mapping : mappings) {
        if (productValue(consumables, mapping.m_primaryStoreItemId) > 0)
            return true;
        // Counts the id instead of testing its value, so a lost durable with a mapping is enough,
        // whereas a consumable needs a balance above 0.
        if (known && known->count(mapping.m_primaryStoreItemId) > 0)
            return true;
    }
    return false;
}

// The consumables must match in full, so one missing from the report is a change; the durables are
// checked only from the report's side. With A 3 and B 1 stored, a report of A 3 alone differs in
// size, A 3 and C 1 differ by the id C, and A 2 and B 1 differ by a balance. Equal sizes make one
// pass over the report enough.
bool SessionManagerStore::hasProductChanges(const ProductValues& consumables, const ProductValues& durables,
                                            const SpaceId& spaceId) const
{
    ScopedCS hold(m_lock);
    const ProductValues* knownConsumables = findSpaceProducts(m_consumables, spaceId);
    // A space without an entry counts as changed even when the report is empty, whereas an
    // existing empty entry matches an empty report.
    if (!knownConsumables || knownConsumables->size() != consumables.size())
        return true;
    for (const auto& [id, balance] : consumables) {
        const auto found = knownConsumables->find(id);
        if (found == knownConsumables->end() || found->second != balance)
            return true;
    }
    // Both lists are gathered because a durable moves from known to acknowledged once it is handed
    // over, and must not look new after that.
    ProductValues owned;
    for (const SpaceProducts* source : {&m_acknowledgedDlcs, &m_knownDlcs}) {
        if (const ProductValues* values = findSpaceProducts(*source, spaceId)) {
            for (const auto& [id, value] : *values) {
                if (value > 0)
                    owned[id] = value;
            }
        }
    }
    for (const auto& [id, value] : durables) {
        const auto found = owned.find(id);
        // Without an owned entry only a positive value is a change: a reported 1 is a new durable,
        // while a reported 0 agrees with not owning it. Against an owned 1, a reported 1 is no
        // change and a reported 0 is one.
        if (found == owned.end() ? value > 0 : found->second != value)
            return true;
    }
    return false;
}

void SessionManagerStore::storePrimaryStoreProducts(const Vector<PrimaryStoreInventoryItem>& products,
                                                    const SpaceId& spaceId)
{
    ProductValues consumables;
    Vector<String> durables;
    // Done before the lock is taken, as it works only on the report and on locals and may write
    // log lines.
    splitReportedProducts(products, consumables, durables);
    ScopedCS hold(m_lock);
    mergeProducts(consumables, durables, spaceId);
}

// The caller holds m_lock. What one call writes shares a single stamp, so the products of one
// report become ready together.
void SessionManagerStore::mergeProducts(const ProductValues& consumables, const Vector<String>& durables,
                                        const SpaceId& spaceId)
{
    // Raised before it is used, so the first stamp is 1. That is above the 0 which
    // eventSentThroughLocked gives for a space without a sent event, so freshly written products
    // are not ready at once. One count serves all spaces, so the stamps within a space may have
    // gaps.
    ++m_productsWritten;
    if (!consumables.empty()) {
        ProductValues& spaceConsumables = m_consumables[spaceId];
        StringKeyMap<std::uint64_t>& writes = m_consumableWrites[spaceId];
        for (const auto& [id, balance] : consumables) {
            const String upper = id.convertToUpperCase();
            spaceConsumables[upper] = balance;
            // The stamp is renewed even when the balance is the same, so a consumable reported
            // again during a synchronisation is newer than what that synchronisation saw, and
            // acknowledgeProducts keeps it.
            writes[upper] = m_productsWritten;
        }
    }
    if (durables.empty())
        return;
    ProductValues& known = m_knownDlcs[spaceId];
    const ProductValues* acknowledged = findSpaceProducts(m_acknowledgedDlcs, spaceId);
    for (const String& id : durables) {
        const String upper = id.convertToUpperCase();
        // Skipping leaves the old stamp in place, so a repeated report does not hold back a
        // durable whose event has already gone out.
        if (productValue(&known, upper) == 1) {
            CORSERVICES_LOG(LogLevel::Warning, LogCategory::SecondaryStore,
                            "DLC '" << id << "' is already in the known DLC list for the player. It is not added again");
            continue;
        }
        if (productValue(acknowledged, upper) == 1) {
            CORSERVICES_LOG(LogLevel::Warning, LogCategory::SecondaryStore,
                            "DLC '" << id
                                    << "' is already in the acknowledged DLC list for the player. It is not added again");
            continue;
        }
        known[upper] = 1;
        m_knownDlcWrites[spaceId][upper] = m_productsWritten;
    }
}

// Takes the report as the full inventory: everything known or acknowledged is first set to 0, the
// reported products are written over that, and durables equal to their acknowledged value are
// dropped. With A and B acknowledged as 1 and a report of A and C, the known durables become A 1,
// B 0 and C 1; A is dropped as unchanged, which leaves B 0 as lost and C 1 as new.
void SessionManagerStore::initializeProducts(const Vector<PrimaryStoreInventoryItem>& products,
                                             const SpaceId& spaceId)
{
    ProductValues consumables;
    Vector<String> reported;
    splitReportedProducts(products, consumables, reported);
    ProductValues durables;
    for (const String& id : reported) {
        if (durables.count(id) > 0) {
            CORSERVICES_LOG(LogLevel::Warning, LogCategory::SecondaryStore,
                            "Product with id '" << id
                                                << "' is present several times in the inventory. It is added only "
                                                   "one time.");
            continue;
        }
        durables[id] = 1;
    }
    ScopedCS hold(m_lock);
    ProductValues& known = m_knownDlcs[spaceId];
    const ProductValues& acknowledged = m_acknowledgedDlcs[spaceId];
    for (auto& [id, value] : known)
        value = 0;
    // An acknowledged durable needs an entry here even when it is not reported, or its loss would
    // go unnoticed. Entries already present are left alone by emplace.
    for (const auto& [id, value] : acknowledged)
        known.emplace(id, 0);
    ProductValues& spaceConsumables = m_consumables[spaceId];
    // Consumables missing from the report stay as entries with 0, so their old balance no longer
    // counts as waiting.
    for (auto& [id, balance] : spaceConsumables)
        balance = 0;
    for (const auto& [id, balance] : consumables)
        spaceConsumables[id.convertToUpperCase()] = balance;
    for (const auto& [id, value] : durables)
        known[id.convertToUpperCase()] = value;
    // What is left differs from what was last handed over: new durables with 1, lost ones with 0.
    std::erase_if(known, [&acknowledged](const auto& entry) {
        // A durable never acknowledged counts as 0, so one that was known, never handed over and
        // is now unreported is dropped: nothing has to be told about it.
        const auto found = acknowledged.find(entry.first);
        return entry.second == (found == acknowledged.end() ? 0 : found->second);
    });
    // Comes after the erase, so that only the durables left over get a stamp.
    stampSpace(spaceId);
}

// The caller holds m_lock. All products of the space get the same new stamp, so they wait until an
// event covering this write is noted.
void SessionManagerStore::stampSpace(const SpaceId& spaceId)
{
    ++m_productsWritten;
    for (auto [products, writes] :
         {std::pair(&m_knownDlcs, &m_knownDlcWrites), std::pair(&m_consumables, &m_consumableWrites)}) {
        StringKeyMap<std::uint64_t>& spaceWrites = (*writes)[spaceId];
        // Cleared first, since products erased from the space would otherwise leave their old
        // stamps behind.
        spaceWrites.clear();
        for (const auto& [id, value] : (*products)[spaceId])
            spaceWrites[id] = m_productsWritten;
    }
}

std::uint64_t SessionManagerStore::productsWritten() const
{
    ScopedCS hold(m_lock);
    return m_productsWritten;
}

std::uint64_t SessionManagerStore::eventSentThroughLocked(const SpaceId& spaceId) const
{
    const auto found = m_eventSentThrough.find(spaceId);
    return found == m_eventSentThrough.end() ? 0 : found->second;
}

void SessionManagerStore::noteProductEventSent(const SpaceId& spaceId, std::uint64_t written)
{
    ScopedCS hold(m_lock);
    std::uint64_t& through = m_eventSentThrough[spaceId];
    // The maximum keeps the mark from moving back when an older event is noted after a newer one:
    // with 7 stored, a call with 5 leaves 7.
    through = std::max(through, written);
}

bool SessionManagerStore::hasProductsReadyToSync(const SpaceId& spaceId) const
{
    ScopedCS hold(m_lock);
    const std::uint64_t sent = eventSentThroughLocked(spaceId);
    // A product without a stamp was written before stamps: it is ready.
    const auto ready = [&](const SpaceWrites& writes, const String& id) {
        const auto space = writes.find(spaceId);
        if (space == writes.end())
            return true;
        const auto written = space->second.find(id);
        // With events sent up to 4, a product stamped 4 is ready and one stamped 5 waits.
        return written == space->second.end() || written->second <= sent;
    };
    if (const ProductValues* consumables = findSpaceProducts(m_consumables, spaceId)) {
        for (const auto& [id, balance] : *consumables) {
            if (balance > 0 && ready(m_consumableWrites, id))
                return true;
        }
    }
    if (const ProductValues* known = findSpaceProducts(m_knownDlcs, spaceId)) {
        for (const auto& [id, value] : *known) {
            // The value plays no part, so a lost durable can be ready as well.
            if (ready(m_knownDlcWrites, id))
                return true;
        }
    }
    return false;
}

void SessionManagerStore::acknowledgeProducts(const SpaceId& spaceId, std::uint64_t seenWritten)
{
    ScopedCS hold(m_lock);
    // A product must have been both seen and covered by a sent event, so the smaller count
    // decides. With writes seen up to 6 and events sent up to 4, a product stamped 5 stays,
    // although the synchronisation saw it.
    const std::uint64_t seen = std::min(seenWritten, eventSentThroughLocked(spaceId));
    StringKeyMap<std::uint64_t>& knownWrites = m_knownDlcWrites[spaceId];
    ProductValues& known = m_knownDlcs[spaceId];
    ProductValues& acknowledged = m_acknowledgedDlcs[spaceId];
    std::erase_if(known, [&](const auto& entry) {
        const auto written = knownWrites.find(entry.first);
        if (written != knownWrites.end() && written->second > seen)
            return false;
        // The value is taken as it is: a lost durable is acknowledged as 0 in place of its earlier
        // 1, so the next initializeProducts does not find the same loss again.
        acknowledged[entry.first] = entry.second;
        if (written != knownWrites.end())
            knownWrites.erase(written);
        return true;
    });
    StringKeyMap<std::uint64_t>& consumableWrites = m_consumableWrites[spaceId];
    // Consumables have no acknowledged list: the entry just goes, whatever its balance. The space
    // keeps its map even when it ends up empty, and hasProductChanges then compares the next
    // report with that.
    std::erase_if(m_consumables[spaceId], [&](const auto& entry) {
        const auto written = consumableWrites.find(entry.first);
        if (written != consumableWrites.end() && written->second > seen)
            return false;
        if (written != consumableWrites.end())
            consumableWrites.erase(written);
        return true;
    });
}

void SessionManagerStore::getOwnedDurables(Vector<PrimaryStoreInventoryItem>& durables, const SpaceId& spaceId) const
{
    // Gathering into a map first means that a durable found in both lists is appended once.
    ProductValues owned;
    {
        ScopedCS hold(m_lock);
        for (const SpaceProducts* source : {&m_acknowledgedDlcs, &m_knownDlcs}) {
            if (const ProductValues* values = findSpaceProducts(*source, spaceId)) {
                for (const auto& [id, value] : *values) {
                    if (value > 0)
                        owned[id] = value;
                }
            }
        }
    }
    // The lock is already released here, as owned is a local copy. Items the caller's list held
    // before stay in it.
    for (const auto& [id, value] : owned)
        durables.push_back(PrimaryStoreInventoryItem(id, PrimaryStoreInventoryItem::ReadyToUse));
}

template <class J, class... Arguments>
AsyncResult<void*> SessionManagerStore::startSpaceJob(SpaceJobs& jobs, const SpaceJobNames& names,
                                                      const SpaceId& spaceId, const Arguments&... arguments)
{
    // Held from the look at the result to the launch, so two callers for one space cannot both
    // find it idle and start a job each.
    ScopedCS hold(m_lock);
    auto result = jobs.m_results.find(spaceId);
    if (result == jobs.m_results.end())
        result = jobs.m_results.emplace(spaceId, AsyncResultInternal<void*>(names.firstDescription)).first;
    // The arguments of this call go unused in this case: the running job carries on with those it
    // was started with.
    if (result->second.isProcessing()) {
        if (names.runningMessage)
            CORSERVICES_LOG(LogLevel::Warning, LogCategory::PrimaryStore, names.runningMessage);
        return result->second;
    }
    // Neither running nor unused means that an earlier run or a refusal ended here, so the new run
    // gets a result of its own.
    if (!result->second.isAvailable())
        result->second = AsyncResultInternal<void*>(names.nextDescription);
    JobManager*& manager = jobs.m_managers[spaceId];
    // Made at the first start for the space and reused by later ones.
    if (!manager)
        manager = newObject<JobManager>(CORSERVICES_HERE, 1, names.managerName);
    manager->launchNew<J>(result->second, kNoMemoryForStoreSyncJob, m_facade, arguments...);
    return result->second;
}

AsyncResult<void*> SessionManagerStore::primaryStoreSyncAndSendEvent(const SpaceId& spaceId,
                                                                     const Vector<PrimaryStoreInventoryItem>& products)
{
    static const SpaceJobNames names = {"SessionManagerStore::m_processPrimaryStoreInventoryResult",
                                        "SessionManagerStore::m_processPrimaryStoreInventoryResult",
                                        "SessionManagerStore/jobSyncPrimaryStore",
                                        "primaryStoreSyncAndSendEvent is currently running."};
    // What the event of the job started now reports: the writes so far, the caller's among them.
    return startSpaceJob<JobPrimaryStoreSyncAndSendEvent>(m_syncJobs, names, spaceId, spaceId, products,
                                                          productsWritten());
}

void SessionManagerStore::aggregateSyncPrimaryStore(const SpaceId& spaceId)
{
    static const SpaceJobNames names = {"SessionManagerStore/aggregateSyncPrimaryStoreResult",
                                        "SessionManagerStore::m_aggregateSyncPrimaryStoreResult",
                                        "SessionManagerStore/jobSyncPrimaryStore", nullptr};
    // The result is not passed on, and with a null message a start during a run leaves no log
    // line. The running job looks at the update state before it ends and goes round again when it
    // is 0.
    startSpaceJob<JobAggregatePrimaryStoreUpdatesAndSync>(m_aggregateJobs, names, spaceId, spaceId);
}

AsyncResult<void*> SessionManagerStore::syncPrimarySecondaryStore(const SpaceId& spaceId)
{
    static const SpaceJobNames names = {"SessionManager/m_syncPrimarySecondaryStoreResult",
                                        "SessionManager/m_syncPrimarySecondaryStoreResult",
                                        "SessionManagerStore/processPrimaryStoreInventory",
                                        "syncPrimarySecondaryStore is currently running."};
    if (!FacadeInterface(m_facade).hasValidSession()) {
        // No job will run to end the update, so the state goes back to 1 here; otherwise inventory
        // reads would go on waiting.
        setPrimaryStoreUpdateDone();
        AsyncResultInternal<void*> refused(names.firstDescription);
        // Completed before it is stored, so a later start does not take it for a run in progress.
        refused.setToComplete(ErrorDetails(PrimaryStoreErrors::kPrimaryStore,
                                           "A valid session is needed for JobNotifyPrimaryStoreUpdate",
                                           CORSERVICES_HERE));
        // A run in progress keeps its place: only a finished one is replaced by the refusal.
        ScopedCS hold(m_lock);
        const auto running = m_notifyJobs.m_results.find(spaceId);
        if (running == m_notifyJobs.m_results.end() || !running->second.isProcessing())
            m_notifyJobs.m_results.insert_or_assign(spaceId, refused);
        // This caller gets the refusal even when a run is in progress and keeps its place in the
        // map.
        return refused;
    }
    return startSpaceJob<JobNotifyPrimaryStoreUpdate>(m_notifyJobs, names, spaceId, spaceId);
}

AsyncResult<Vector<StoreItemsMapping>> SessionManagerStore::requestPrimaryStoreMapping(const SpaceId& spaceId)
{
    // Under the lock, so that two callers of one space never both see a new entry and fetch twice.
    ScopedCS hold(m_lock);
    if (!m_notifyPrimaryStoreCache)
        m_notifyPrimaryStoreCache = newObject<MappingCache>(CORSERVICES_HERE);
    AsyncResultInternal<Vector<StoreItemsMapping>> shared = m_notifyPrimaryStoreCache->getResult(
        spaceId, NanoDuration(ClockSteady::getNanoFromSeconds(kPrimaryStoreMappingLifetimeSeconds)),
        "NotifyPrimaryStoreCache");
    // An available result has no fetch started for it yet. In the other case a caller shares the
    // fetch that is running or already done.
    if (shared.isAvailable())
        shared.startTask(SmartPtr<Job>(newObject<JobRequestMapping>(CORSERVICES_HERE, shared, m_facade, spaceId)));
    return shared;
}

}  // namespace corservices
