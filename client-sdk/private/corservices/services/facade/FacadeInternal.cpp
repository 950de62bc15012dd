// The session's caches by unit, for the cache manager.
#include "corservices/services/facade/FacadeInternal.h"

#include "corservices/core/errors/SdkAssert.h"

namespace corservices {
namespace {

bool checkKnown(CacheUnit::Enum unit)
{
    const bool known = CacheUnit::isKnown(unit);
    CORSERVICES_CHECK(known, "Unknown CacheUnit", "CacheUnit::isKnown(unit)");
    return known;
}

}  // namespace

void FacadeInternal::registerCache(CacheUnit::Enum unit, ClearableCache& cache)
{
    if (!checkKnown(unit))
        return;
    m_caches[static_cast<std::size_t>(unit)] = &cache;
}

void FacadeInternal::unregisterCache(CacheUnit::Enum unit)
{
    if (!checkKnown(unit))
        return;
    m_caches[static_cast<std::size_t>(unit)] = nullptr;
}

ClearableCache* FacadeInternal::getCache(CacheUnit::Enum unit) const
{
    if (!checkKnown(unit))
        return nullptr;
    return m_caches[static_cast<std::size_t>(unit)];
}

}  // namespace corservices
