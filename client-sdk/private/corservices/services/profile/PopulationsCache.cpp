// The one-space populations cache.
#include "corservices/services/profile/PopulationsCache.h"

#include "corservices/core/locks/LockLevels.h"
#include "corservices/core/locks/ScopedCS.h"
#include "corservices/core/log/LogStatement.h"

#include <corservices/core/memory/Allocation.h>

namespace corservices {

namespace {

SmartPtr<PopulationsCache::Snapshot> snapshotOf(const SpaceId& spaceId, const Vector<PopulationInfo>& populations)
{
    SmartPtr<PopulationsCache::Snapshot> snapshot(newObject<PopulationsCache::Snapshot>(CORSERVICES_HERE));
    snapshot->m_populations[spaceId] = populations;
    return snapshot;
}

}  // namespace

PopulationsCache::PopulationsCache() : m_lock("PopulationsCache", LockLevels::Innermost) {}

SmartPtr<PopulationsCache::Snapshot> PopulationsCache::get() const
{
    ScopedCS hold(m_lock);
    return m_snapshot;
}

bool PopulationsCache::find(const SpaceId& spaceId, Vector<PopulationInfo>& populations) const
{
    const SmartPtr<Snapshot> snapshot = get();
    if (!snapshot.isValid())
        return false;
    const auto found = snapshot->m_populations.find(spaceId);
    if (found == snapshot->m_populations.end())
        return false;
    populations = found->second;
    return true;
}

ViewGeneration::Value PopulationsCache::getGeneration() const
{
    ScopedCS hold(m_lock);
    return m_generation.get();
}

void PopulationsCache::advanceGeneration()
{
    ScopedCS hold(m_lock);
    m_generation.advance();
}

bool PopulationsCache::store(const SpaceId& spaceId, const Vector<PopulationInfo>& populations,
                             ViewGeneration::Value sentUnder)
{
    const SmartPtr<Snapshot> snapshot = snapshotOf(spaceId, populations);
    {
        // Declared before the lock, the map let go is released after it.
        SmartPtr<Snapshot> released;
        ScopedCS hold(m_lock);
        if (m_generation.admits(sentUnder)) {
            released = m_snapshot;
            m_snapshot = snapshot;
            return true;
        }
    }
    CORSERVICES_LOG(LogLevel::Debug, LogCategory::Population,
                    "Populations answered to a request sent before an update or an emptying are not cached");
    return false;
}

void PopulationsCache::storeAsNow(const SpaceId& spaceId, const Vector<PopulationInfo>& populations)
{
    const SmartPtr<Snapshot> snapshot = snapshotOf(spaceId, populations);
    SmartPtr<Snapshot> released;
    ScopedCS hold(m_lock);
    m_generation.advance();
    released = m_snapshot;
    m_snapshot = snapshot;
}

void PopulationsCache::clear()
{
    SmartPtr<Snapshot> released;
    ScopedCS hold(m_lock);
    m_generation.advance();
    released = m_snapshot;
    m_snapshot = SmartPtr<Snapshot>();
}

}  // namespace corservices
