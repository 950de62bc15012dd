// The session's internal facade, reduced for now to what the cache manager and the HTTP client need of it: the
// caches of the session's service clients, one per cache unit, and the session's custom HTTP retry settings. Each client registers its caches when it is built and
// unregisters them before they go, so the facade never holds a cache that has died; registration happens while
// the session is set up or torn down, before or after any thread can empty its caches, and takes no lock.
//
// This registry stands in for the service clients themselves: once the facade owns its friend, profile, news and
// club clients (and the session manager's club part), it hands those clients to the cache manager, whose
// operations then call the clients' own clearing operations, and the registry goes.
#pragma once

#include "corservices/services/cacheManager/CacheUnit.h"

#include <corservices/core/containers/Optional.h>
#include <corservices/core/http/HttpRetryConfig.h>
#include <corservices/core/locks/CriticalSection.h>
#include <corservices/core/memory/RootObject.h>

#include <array>

namespace corservices {

class ClearableCache;

class FacadeInternal : public RootObject {
public:
    FacadeInternal();
    FacadeInternal(const FacadeInternal&) = delete;
    FacadeInternal& operator=(const FacadeInternal&) = delete;

    // Makes `cache` the one cache of `unit`, in place of any earlier one. A unit that names no cache is reported
    // as a failed check ("Unknown CacheUnit") and nothing is stored.
    void registerCache(CacheUnit::Enum unit, ClearableCache& cache);
    // Forgets the cache of `unit`; a unit without one is left as it is.
    void unregisterCache(CacheUnit::Enum unit);
    // The cache of `unit`, or null when none is registered or the unit names no cache (a failed check then).
    ClearableCache* getCache(CacheUnit::Enum unit) const;

    // The retry settings of the session's custom HTTP configuration, set once that configuration has arrived;
    // none before. Read by the HTTP client on the host's threads.
    void setCustomHttpRetryConfig(const HttpRetryConfig& config);
    Optional<HttpRetryConfig> getCustomHttpRetryConfig() const;

private:
    std::array<ClearableCache*, CacheUnit::Count> m_caches{};
    mutable CriticalSection m_criticalSection;
    Optional<HttpRetryConfig> m_customHttpRetryConfig;
};

}  // namespace corservices
