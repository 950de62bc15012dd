// The news caches and their registration with the facade.
#include "corservices/services/news/NewsCaches.h"

#include "corservices/services/cacheManager/CacheUnit.h"
#include "corservices/services/facade/FacadeInternal.h"

namespace corservices {

NewsCaches::NewsCaches(FacadeInternal& facade) : m_facade(facade)
{
    m_facade.registerCache(CacheUnit::ProfileNews, m_profileNews);
    m_facade.registerCache(CacheUnit::SpaceNews, m_spaceNews);
}

NewsCaches::~NewsCaches()
{
    m_facade.unregisterCache(CacheUnit::SpaceNews);
    m_facade.unregisterCache(CacheUnit::ProfileNews);
}

}  // namespace corservices
