// The answers of the applications-used requests, each under the request that produced it (its URL names the
// profiles, the applications and whether all applications were asked for): a request for other ids is never
// answered with another request's list. Emptied whole by the cache manager (unit 15).
//
// The answers are stored values, so the cache carries a generation (ViewGeneration) that emptying advances: an
// answer is stored only under the generation its request was sent in, so a request sent before the cache was
// emptied (a resume, a regained focus, a locale change) never fills it again with what it had before.
#pragma once

#include "corservices/core/cache/ClearableCache.h"
#include "corservices/core/cache/ViewGeneration.h"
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
    // The generation a request is sent under, for store.
    ViewGeneration::Value getGeneration() const;
    // Stores the answer of `request` when nothing emptied the cache since `sentUnder`; false otherwise.
    bool store(const String& request, const Vector<ApplicationUsedInfo>& applications, ViewGeneration::Value sentUnder);
    void clearEntries(CacheAction::Enum cacheAction) override;

private:
    mutable CriticalSection m_lock;
    Map<String, Vector<ApplicationUsedInfo>> m_answers;
    ViewGeneration m_generation;
};

}  // namespace corservices
