// The profile client's caches and their registration with the facade.
#include "corservices/services/profile/ProfileClientCaches.h"

#include "corservices/services/cacheManager/CacheUnit.h"
#include "corservices/services/facade/FacadeInternal.h"

namespace corservices {

ProfileClientCaches::ProfileClientCaches(FacadeInternal& facade, std::atomic<bool>& clearPopulationsFlag)
    : m_facade(facade), m_populationsFlag(clearPopulationsFlag)
{
    m_facade.registerCache(CacheUnit::LegalOptinsStatus, m_legalOptinsStatus);
    m_facade.registerCache(CacheUnit::UserLocalization, m_userLocalization);
    m_facade.registerCache(CacheUnit::Populations, m_populationsFlag);
}

ProfileClientCaches::~ProfileClientCaches()
{
    m_facade.unregisterCache(CacheUnit::Populations);
    m_facade.unregisterCache(CacheUnit::UserLocalization);
    m_facade.unregisterCache(CacheUnit::LegalOptinsStatus);
}

}  // namespace corservices
