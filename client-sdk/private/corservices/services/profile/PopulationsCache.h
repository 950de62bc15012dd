// The populations of one space that the profile client remembers: the last stored answer, for one space only. A
// reader gets the map as it was stored; storing and emptying replace the map, never change it in place. Jobs hold
// the cache by a counted pointer, so it outlives a client that goes while they run.
#pragma once

#include "corservices/core/locks/CriticalSection.h"

#include <corservices/core/containers/Map.h>
#include <corservices/core/containers/Vector.h>
#include <corservices/core/memory/RefCountedObject.h>
#include <corservices/core/memory/SmartPtr.h>
#include <corservices/core/types/GuidBasedIds.h>
#include <corservices/services/profile/PopulationInfo.h>

namespace corservices {

class PopulationsCache : public RefCountedObject {
public:
    using Populations = Map<SpaceId, Vector<PopulationInfo>>;

    struct Snapshot : public RefCountedObject {
        Populations m_populations;
    };

    PopulationsCache();

    // The stored map, or null before the first store and after emptying.
    SmartPtr<Snapshot> get() const;
    // The populations of the one stored space when it is `spaceId`; false otherwise.
    bool find(const SpaceId& spaceId, Vector<PopulationInfo>& populations) const;
    // Replaces the whole map by one holding `spaceId` alone.
    void store(const SpaceId& spaceId, const Vector<PopulationInfo>& populations);
    void clear();

private:
    mutable CriticalSection m_lock;
    SmartPtr<Snapshot> m_snapshot;
};

}  // namespace corservices
