// The registry of the live facades of the instance, so that the library can walk them (locale change, state
// changes) and invalidate every one still registered when the instance goes. Each entry holds one reference to a
// facade's implementation. Once its destruction has begun it refuses registrations.
#pragma once

#include "corservices/core/locks/CriticalSection.h"

#include <corservices/core/containers/Vector.h>
#include <corservices/core/memory/RootObject.h>
#include <corservices/core/memory/SmartPtr.h>

#include <atomic>

namespace corservices {

class FacadeInternal;

class FacadesManager : public RootObject {
public:
    FacadesManager();
    // Invalidates every facade still registered, then lets them go.
    ~FacadesManager();
    FacadesManager(const FacadesManager&) = delete;
    FacadesManager& operator=(const FacadesManager&) = delete;

    // False for a null facade, one already registered, and during destruction.
    bool registerInstance(const SmartPtr<FacadeInternal>& instance);
    // False for a facade that is not registered; true during destruction (nothing to do then).
    bool unregisterInstance(const SmartPtr<FacadeInternal>& instance);
    // A copy taken under the lock, so callers walk it without the lock.
    Vector<SmartPtr<FacadeInternal>> getFacades() const;
    // The first registered facade, or null: where instance-wide code sends its remote logs.
    SmartPtr<FacadeInternal> getFirstFacadeInternal() const;

private:
    Vector<SmartPtr<FacadeInternal>> m_facades;
    std::atomic<bool> m_isDestructionInProgress;
    mutable CriticalSection m_lock;
};

}  // namespace corservices
