// The club caches' registration with the facade.
#include "corservices/services/club/ClubCacheSet.h"

#include "corservices/services/club/ClubProxy.h"

namespace corservices {

ClubCacheSet::ClubCacheSet(FacadeInternal& facade) : m_facade(facade)
{
    ClubProxy::registerCaches(m_facade, *this);
}

ClubCacheSet::~ClubCacheSet()
{
    ClubProxy::unregisterCaches(m_facade);
}

}  // namespace corservices
