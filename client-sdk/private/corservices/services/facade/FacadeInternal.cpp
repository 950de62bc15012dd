// The session's caches by unit, for the cache manager.
#include "corservices/services/facade/FacadeInternal.h"

#include "corservices/core/errors/SdkAssert.h"
#include "corservices/core/locks/LockLevels.h"

#include <corservices/core/locks/ScopedCS.h>

namespace corservices {
namespace {

bool checkKnown(CacheUnit::Enum unit)
{
    const bool known = CacheUnit::isKnown(unit);
    CORSERVICES_CHECK(known, "Unknown CacheUnit", "CacheUnit::isKnown(unit)");
    return known;
}

}  // namespace

FacadeInternal::FacadeInternal() : m_criticalSection("FacadeInternal::m_criticalSection", LockLevels::Facade) {}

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

void FacadeInternal::setCustomHttpRetryConfig(const HttpRetryConfig& config)
{
    ScopedCS hold(m_criticalSection);
    m_customHttpRetryConfig = config;
}

Optional<HttpRetryConfig> FacadeInternal::getCustomHttpRetryConfig() const
{
    ScopedCS hold(m_criticalSection);
    return m_customHttpRetryConfig;
}

}  // namespace corservices
