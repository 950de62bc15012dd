// The caches the facade's clients registered by cache unit, emptied by unit: the clients' proxies and the cache
// manager empty them this way without making a client that does not exist yet.
#pragma once

#include "corservices/services/cacheManager/CacheUnit.h"

#include <span>

namespace corservices {

class FacadeInternal;

// Empties the registered cache of `unit` under its own lock; a unit with no cache registered is passed over.
void clearRegisteredCache(FacadeInternal& facade, CacheUnit::Enum unit);
// The same for each of `units`, in their order.
void clearRegisteredCaches(FacadeInternal& facade, std::span<const CacheUnit::Enum> units);

}  // namespace corservices
