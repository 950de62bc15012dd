// The applications-used answers by request.
#include "corservices/services/profile/ApplicationsUsedCache.h"

#include "corservices/core/locks/LockLevels.h"
#include "corservices/core/locks/ScopedCS.h"
#include "corservices/core/log/LogStatement.h"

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

ViewGeneration::Value ApplicationsUsedCache::getGeneration() const
{
    ScopedCS hold(m_lock);
    return m_generation.get();
}

bool ApplicationsUsedCache::store(const String& request, const Vector<ApplicationUsedInfo>& applications,
                                  ViewGeneration::Value sentUnder)
{
    {
        ScopedCS hold(m_lock);
        if (m_generation.admits(sentUnder)) {
            m_answers[request] = applications;
            return true;
        }
    }
    CORSERVICES_LOG(LogLevel::Debug, LogCategory::ApplicationUsed,
                    "Applications used answered to a request sent before the cache was emptied are not cached");
    return false;
}

void ApplicationsUsedCache::clearEntries(CacheAction::Enum)
{
    ScopedCS hold(m_lock);
    m_generation.advance();
    m_answers.clear();
}

}  // namespace corservices
