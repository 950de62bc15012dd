// The cache lifetime of a resource from the session's configuration.
#include "corservices/services/ResourceCacheDuration.h"

#include "corservices/services/authentication/SessionManager.h"
#include "corservices/services/configuration/ConfigInfo.h"
#include "corservices/services/facade/FacadeInternal.h"

namespace corservices {

NanoDuration getResourceCacheDuration(FacadeInternal& facade, const char* resourceName)
{
    constexpr std::uint64_t kNanosecondsPerMillisecond = 1000000;
    std::uint64_t milliseconds = ConfigInfoResource::kDefaultTimeToLiveMs;
    const SmartPtr<ConfigInfo> config = facade.getManager().getConfigInfo();
    if (config.isValid()) {
        const auto found = config->m_resources.find(String(resourceName));
        if (found != config->m_resources.end())
            milliseconds = found->second.m_timeToLive.getCount();
    }
    return NanoDuration(milliseconds * kNanosecondsPerMillisecond);
}

}  // namespace corservices
