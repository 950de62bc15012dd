// The one-space populations cache.
#include "corservices/services/profile/PopulationsCache.h"

#include "corservices/core/locks/LockLevels.h"
#include "corservices/core/locks/ScopedCS.h"

#include <corservices/core/memory/Allocation.h>

namespace corservices {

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

void PopulationsCache::store(const SpaceId& spaceId, const Vector<PopulationInfo>& populations)
{
    SmartPtr<Snapshot> snapshot(newObject<Snapshot>(CORSERVICES_HERE));
    snapshot->m_populations[spaceId] = populations;
    ScopedCS hold(m_lock);
    m_snapshot = snapshot;
}

void PopulationsCache::clear()
{
    SmartPtr<Snapshot> released;
    ScopedCS hold(m_lock);
    released = m_snapshot;
    m_snapshot = SmartPtr<Snapshot>();
}

}  // namespace corservices
