// The profile client's caches and their registration with the facade.
#include "corservices/services/profile/ProfileClientCaches.h"

#include "corservices/services/cacheManager/CacheUnit.h"
#include "corservices/services/facade/FacadeInternal.h"

#include <corservices/core/memory/Allocation.h>

namespace corservices {

ProfileClientCaches::ProfileClientCaches(FacadeInternal& facade, std::atomic<bool>& clearPopulationsFlag)
    : m_facade(facade),
      m_applicationsUsed(newObject<ApplicationsUsedCache>(CORSERVICES_HERE)),
      m_populationsFlag(clearPopulationsFlag)
{
    m_facade.registerCache(CacheUnit::ApplicationUsed, *m_applicationsUsed);
    m_facade.registerCache(CacheUnit::LegalOptinsStatus, m_legalOptinsStatus);
    m_facade.registerCache(CacheUnit::UserLocalization, m_userLocalization);
    m_facade.registerCache(CacheUnit::Populations, m_populationsFlag);
}

ProfileClientCaches::~ProfileClientCaches()
{
    m_facade.unregisterCache(CacheUnit::Populations);
    m_facade.unregisterCache(CacheUnit::UserLocalization);
    m_facade.unregisterCache(CacheUnit::LegalOptinsStatus);
    m_facade.unregisterCache(CacheUnit::ApplicationUsed);
}

}  // namespace corservices
