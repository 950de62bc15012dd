// The populations of one space that the profile client remembers: the last stored answer, for one space only. A
// reader gets the map as it was stored; storing and emptying replace the map, never change it in place. Jobs hold
// the cache by a counted pointer, so it outlives a client that goes while they run.
//
// The map is a view that answers are stored into, so it carries a generation (ViewGeneration): an update's send,
// its own answer and every emptying advance it, and a request's answer is stored only under the generation the
// request was sent in. A request older than an update never puts the populations of before back.
#pragma once

#include "corservices/core/cache/ViewGeneration.h"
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
    // The generation a request is sent under, for store.
    ViewGeneration::Value getGeneration() const;
    // An update of the populations goes out: answers of requests sent before it are no longer stored.
    void advanceGeneration();
    // Replaces the whole map by one holding `spaceId` alone, when nothing advanced the generation since
    // `sentUnder`; false, and nothing stored, otherwise.
    bool store(const SpaceId& spaceId, const Vector<PopulationInfo>& populations, ViewGeneration::Value sentUnder);
    // An update's own answer: stored whatever the generation, which it advances.
    void storeAsNow(const SpaceId& spaceId, const Vector<PopulationInfo>& populations);
    void clear();

private:
    mutable CriticalSection m_lock;
    SmartPtr<Snapshot> m_snapshot;
    ViewGeneration m_generation;
};

}  // namespace corservices
