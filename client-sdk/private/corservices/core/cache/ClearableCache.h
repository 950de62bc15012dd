// What every keyed cache offers to code that empties caches without knowing their key and value types: the cache
// manager holds caches of many instances of CacheBase through this one face.
#pragma once

#include "corservices/core/cache/CacheAction.h"

namespace corservices {

class ClearableCache {
public:
    // ClearAll removes every entry, ClearExpired the ones that must no longer be served.
    virtual void clearEntries(CacheAction::Enum cacheAction) = 0;

protected:
    ClearableCache() = default;
    ClearableCache(const ClearableCache&) = default;
    ClearableCache& operator=(const ClearableCache&) = default;
    // Holders of this face never own the cache, so it is never deleted through it; virtual all the same, so that
    // deleting a cache through its own type stays sound for the caches that derive from it.
    virtual ~ClearableCache() = default;
};

}  // namespace corservices
