// The pools of JSON nodes and the lock that serialises taking and giving back nodes.
#include "corservices/core/json/JsonNodesPoolManager.h"

#include "corservices/core/errors/SdkAssert.h"
#include "corservices/core/json/JsonNodes.h"
#include "corservices/core/json/JsonNodesPool.h"
#include "corservices/core/locks/CriticalSection.h"
#include "corservices/core/locks/LockChecker.h"
#include "corservices/core/locks/LockLevels.h"
#include "corservices/core/locks/ScopedCS.h"
#include "corservices/core/log/LogStatement.h"

#include <corservices/core/helpers/InstancesManager.h>
#include <corservices/core/host/Lifetime.h>
#include <corservices/core/memory/Allocation.h>

#include <atomic>

namespace corservices {

namespace {

constexpr std::uint32_t kDefaultPoolSize = 200;
constexpr std::uint32_t kNoPool = 0xFFFFFFFFu;
constexpr const char* kNotInitialised = "Call JsonNodesPoolManager::initialize() before using Json";

// Set up and torn down by the host's thread while no JSON value exists; everything else reads them under s_cs.
// A pool's index is its id, which its nodes carry: a pool given back leaves its slot empty (null) until a new
// pool takes the id again, so the ids of the pools in use never change. Empty slots at the end are dropped.
CriticalSection* s_cs = nullptr;
Vector<JsonNodesPool*>* s_jsonNodesPools = nullptr;
// The ids of empty slots, to be taken again before the list grows; an id may be stale (its slot was dropped or
// taken meanwhile) and is then skipped.
Vector<std::uint32_t>* s_freePoolIds = nullptr;
std::uint32_t s_lastPoolUsed = 0;
// Changed under s_cs only (so a plain load and store suffice there), read by the statistics without it.
std::atomic<std::uint32_t> s_nbItemsFree{0};
std::atomic<std::uint32_t> s_nbPools{0};

void addFreeNodesNoLock(std::int32_t change)
{
    s_nbItemsFree.store(s_nbItemsFree.load(std::memory_order_relaxed) + static_cast<std::uint32_t>(change),
                        std::memory_order_relaxed);
}

void addPoolsNoLock(std::int32_t change)
{
    s_nbPools.store(s_nbPools.load(std::memory_order_relaxed) + static_cast<std::uint32_t>(change),
                    std::memory_order_relaxed);
}

// An empty slot's id, or the next id at the end of the list; kNoPool when no id would fit in a node.
std::uint32_t takePoolIdNoLock()
{
    while (!s_freePoolIds->empty()) {
        const std::uint32_t id = s_freePoolIds->back();
        s_freePoolIds->pop_back();
        if (id < s_jsonNodesPools->size() && !(*s_jsonNodesPools)[id])
            return id;
    }
    const auto id = static_cast<std::uint32_t>(s_jsonNodesPools->size());
    return id < cJSON_MaxPools ? id : kNoPool;
}

// The id of a new pool, or kNoPool (and nothing changed) when the host has no memory for it or its id would not
// fit in a node.
std::uint32_t createPoolNoLock()
{
    const std::uint32_t id = takePoolIdNoLock();
    if (id == kNoPool)
        return kNoPool;
    JsonNodesPool* pool = newObject<JsonNodesPool>(CORSERVICES_HERE, kDefaultPoolSize, id);
    if (pool && !pool->hasStorage())
        deleteObject(pool, CORSERVICES_HERE);
    if (!pool) {
        if (id < s_jsonNodesPools->size())
            s_freePoolIds->push_back(id);
        return kNoPool;
    }
    if (id == s_jsonNodesPools->size())
        s_jsonNodesPools->push_back(pool);
    else
        (*s_jsonNodesPools)[id] = pool;
    addFreeNodesNoLock(kDefaultPoolSize);
    addPoolsNoLock(1);
    return id;
}

// Gives a wholly free pool back to the host when enough free nodes are left without it.
void releasePoolIfSpareNoLock(std::uint32_t id)
{
    JsonNodesPool*& slot = (*s_jsonNodesPools)[id];
    if (!slot->isWhollyFree() || s_nbItemsFree.load(std::memory_order_relaxed) - slot->getSize() <
                                     JsonNodesPoolManager::kReservedFreeNodes)
        return;
    addFreeNodesNoLock(-static_cast<std::int32_t>(slot->getSize()));
    addPoolsNoLock(-1);
    deleteObject(slot, CORSERVICES_HERE);
    while (!s_jsonNodesPools->empty() && !s_jsonNodesPools->back())
        s_jsonNodesPools->pop_back();
    if (id < s_jsonNodesPools->size())
        s_freePoolIds->push_back(id);
    if (s_lastPoolUsed >= s_jsonNodesPools->size())
        s_lastPoolUsed = 0;
}

std::uint32_t getNextPoolIdNoLock(std::uint32_t id)
{
    return id + 1 < s_jsonNodesPools->size() ? id + 1 : 0;
}

// Up to `count` nodes from the pools, starting at the one used last and taking every free node of a pool before
// moving on; with `mayGrowPools`, a new pool when none is free before the first node. Returns how many were taken.
// The caller holds s_cs.
std::uint32_t takeNodesNoLock(cJSON** nodes, std::uint32_t count, bool mayGrowPools)
{
    std::uint32_t taken = 0;
    while (taken < count) {
        if (s_nbItemsFree.load(std::memory_order_relaxed) == 0) {
            // Only the first node may make a new pool: the others are a convenience, not a need.
            const std::uint32_t id = mayGrowPools && taken == 0 ? createPoolNoLock() : kNoPool;
            if (id == kNoPool)
                return taken;
            s_lastPoolUsed = id;
        }
        if (s_jsonNodesPools->empty())
            return taken;
        const std::uint32_t start = s_lastPoolUsed;
        JsonNodesPool* pool = (*s_jsonNodesPools)[s_lastPoolUsed];
        while (!pool || !pool->hasFreeNodes()) {
            s_lastPoolUsed = getNextPoolIdNoLock(s_lastPoolUsed);
            if (s_lastPoolUsed == start)
                return taken;
            pool = (*s_jsonNodesPools)[s_lastPoolUsed];
        }
        const std::uint32_t wanted = count - taken;
        const std::uint32_t got = pool->createCJsonNodes(nodes + taken, wanted);
        addFreeNodesNoLock(-static_cast<std::int32_t>(got));
        taken += got;
        if (got < wanted && pool->hasFreeNodes()) {
            CORSERVICES_LOG(LogLevel::Error, LogCategory::Core, "createCJson return NULL");
            return taken;
        }
    }
    return taken;
}

// Gives `count` nodes back to their pools, counting them free once for all, and the pools they empty beyond the
// reserve back to the host. The caller holds s_cs.
void giveBackNodesNoLock(cJSON* const* nodes, std::uint32_t count)
{
    // A tree's nodes come back in runs of one pool: each run goes to its pool at once.
    for (std::uint32_t i = 0; i < count;) {
        const cJSON* node = nodes[i];
        const std::uint32_t id = node ? node->poolId : kNoPool;
        if (id >= s_jsonNodesPools->size() || !(*s_jsonNodesPools)[id]) {
            ++i;
            continue;
        }
        std::uint32_t end = i + 1;
        while (end < count && nodes[end] && nodes[end]->poolId == id)
            ++end;
        addFreeNodesNoLock(static_cast<std::int32_t>((*s_jsonNodesPools)[id]->freeCJsonNodes(nodes + i, end - i)));
        releasePoolIfSpareNoLock(id);
        i = end;
    }
}

}  // namespace

void JsonNodesPoolManager::initialize()
{
    if (s_cs)
        return;
    s_cs = newObject<CriticalSection>(CORSERVICES_HERE, "jsonItemsManager", LockLevels::Unchecked);
    if (!s_cs)
        return;
    LockChecker::createGlobals();
    s_nbItemsFree = 0;
    s_nbPools = 0;
    s_jsonNodesPools = newObject<Vector<JsonNodesPool*>>(CORSERVICES_HERE);
    s_freePoolIds = newObject<Vector<std::uint32_t>>(CORSERVICES_HERE);
    if (!s_jsonNodesPools || !s_freePoolIds) {
        deleteObject(s_jsonNodesPools, CORSERVICES_HERE);
        deleteObject(s_freePoolIds, CORSERVICES_HERE);
        deleteObject(s_cs, CORSERVICES_HERE);
        return;
    }
    const std::uint32_t id = createPoolNoLock();
    s_lastPoolUsed = id == kNoPool ? 0 : id;
}

void JsonNodesPoolManager::uninitialize()
{
    if (!s_cs)
        return;
    {
        ScopedCS hold(*s_cs);
        for (JsonNodesPool*& pool : *s_jsonNodesPools)
            deleteObject(pool, CORSERVICES_HERE);
        deleteObject(s_jsonNodesPools, CORSERVICES_HERE);
        deleteObject(s_freePoolIds, CORSERVICES_HERE);
    }
    deleteObject(s_cs, CORSERVICES_HERE);
    if (!InstancesManager::getInstanceNoCheck())
        LockChecker::destroyGlobals();
    s_nbItemsFree = 0;
    s_nbPools = 0;
    s_lastPoolUsed = 0;
}

cJSON* JsonNodesPoolManager::createCJsonNode()
{
    cJSON* node = nullptr;
    createCJsonNodes(&node, 1);
    return node;
}

std::uint32_t JsonNodesPoolManager::createCJsonNodes(cJSON** nodes, std::uint32_t count)
{
    CORSERVICES_CHECK(s_cs != nullptr, kNotInitialised, "s_cs!=0");
    if (!s_cs || count == 0)
        return 0;
    ScopedCS hold(*s_cs);
    return takeNodesNoLock(nodes, count, true);
}

void JsonNodesPoolManager::freeCJsonNode(cJSON* node)
{
    freeCJsonNodes(&node, 1);
}

void JsonNodesPoolManager::freeCJsonNodes(cJSON* const* nodes, std::uint32_t count)
{
    CORSERVICES_CHECK(s_cs != nullptr, kNotInitialised, "s_cs != 0");
    if (!s_cs)
        return;
    ScopedCS hold(*s_cs);
    giveBackNodesNoLock(nodes, count);
}

std::uint32_t JsonNodesPoolManager::getTotalNumberOfFreeNodes()
{
    return s_nbItemsFree;
}

std::uint32_t JsonNodesPoolManager::getDefaultPoolSize()
{
    return kDefaultPoolSize;
}

std::uint32_t JsonNodesPoolManager::getNumberOfPools()
{
    return s_nbPools;
}

Vector<std::uint32_t> JsonNodesPoolManager::getNumberOfFreeNodesPerPool()
{
    Vector<std::uint32_t> counts;
    if (!s_cs)
        return counts;
    ScopedCS hold(*s_cs);
    counts.reserve(s_jsonNodesPools->size());
    for (const JsonNodesPool* pool : *s_jsonNodesPools) {
        if (pool)
            counts.push_back(pool->getNumberOfFreeNodes());
    }
    return counts;
}

void setupCJSON()
{
    JsonNodesPoolManager::initialize();
}

}  // namespace corservices
