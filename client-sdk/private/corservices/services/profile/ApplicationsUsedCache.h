// The answers of the applications-used requests, each under the request that produced it (its URL names the
// profiles, the applications and whether all applications were asked for): a request for other ids is never
// answered with another request's list. Emptied whole by the cache manager (unit 15).
#pragma once

#include "corservices/core/cache/ClearableCache.h"
#include "corservices/core/locks/CriticalSection.h"

#include <corservices/core/containers/Map.h>
#include <corservices/core/containers/Vector.h>
#include <corservices/core/memory/RefCountedObject.h>
#include <corservices/core/types/String.h>
#include <corservices/services/application/ApplicationUsedInfo.h>

namespace corservices {

class ApplicationsUsedCache : public RefCountedObject, public ClearableCache {
public:
    ApplicationsUsedCache();

    bool find(const String& request, Vector<ApplicationUsedInfo>& applications) const;
    void store(const String& request, const Vector<ApplicationUsedInfo>& applications);
    void clearEntries(CacheAction::Enum cacheAction) override;

private:
    mutable CriticalSection m_lock;
    Map<String, Vector<ApplicationUsedInfo>> m_answers;
};

}  // namespace corservices
