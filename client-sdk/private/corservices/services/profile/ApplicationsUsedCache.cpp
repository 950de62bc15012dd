// The applications-used answers by request.
#include "corservices/services/profile/ApplicationsUsedCache.h"

#include "corservices/core/locks/LockLevels.h"
#include "corservices/core/locks/ScopedCS.h"

namespace corservices {

ApplicationsUsedCache::ApplicationsUsedCache() : m_lock("Cache", LockLevels::Cache) {}

bool ApplicationsUsedCache::find(const String& request, Vector<ApplicationUsedInfo>& applications) const
{
    ScopedCS hold(m_lock);
    const auto found = m_answers.find(request);
    if (found == m_answers.end())
        return false;
    applications = found->second;
    return true;
}

void ApplicationsUsedCache::store(const String& request, const Vector<ApplicationUsedInfo>& applications)
{
    ScopedCS hold(m_lock);
    m_answers[request] = applications;
}

void ApplicationsUsedCache::clearEntries(CacheAction::Enum)
{
    ScopedCS hold(m_lock);
    m_answers.clear();
}

}  // namespace corservices
