// One entry of "gatewayResources".
#include "corservices/services/configuration/ConfigInfoResource.h"

#include "corservices/core/configs/ServicesBaseUrl.h"
#include "corservices/core/json/ExtractionHelper.h"


#include <cstring>

namespace corservices {

namespace {

constexpr std::int32_t kNoTimeToLive = -1;

struct NamedTimeToLive {
    const char* name;
    std::uint64_t milliseconds;
};

// How long the caches keep the answers of a resource whose entry gives no time of its own; other names keep the
// default.
constexpr NamedTimeToLive kTimesToLive[] = {
    {"news", 900000},
    {"spaces/news", 900000},
    {"profiles/actions", 120000},
    {"profiles/challenges", 120000},
    {"profiles/profileChallenges", 120000},
    {"profiles/me/communityChallenges", 120000},
    {"spaces/challengepools", 120000},
    {"profiles/rewards", 120000},
    {"friends", 1800000},
};

std::uint64_t defaultTimeToLive(const String& name)
{
    for (const NamedTimeToLive& entry : kTimesToLive) {
        if (name == entry.name)
            return entry.milliseconds;
    }
    return ConfigInfoResource::kDefaultTimeToLiveMs;
}

}  // namespace

bool ConfigInfoResource::parseJson(ConfigInfoResource& resource, const Json& element)
{
    resource = ConfigInfoResource();
    std::int32_t version = 0;
    std::int32_t timeToLive = kNoTimeToLive;
    const JsonFieldBinding config[] = {
        {&resource.m_name, "name", JsonFieldType::String, JsonFieldPresence::Optional},
        {&resource.m_url, "url", JsonFieldType::String, JsonFieldPresence::Optional},
        {&version, "version", JsonFieldType::Integer, JsonFieldPresence::Optional},
        {&timeToLive, "timeToLiveMs", JsonFieldType::Integer, JsonFieldPresence::Optional},
    };
    if (!ExtractionHelper::ExtractContent(config, element.getItems(), &resource))
        return false;
    resource.m_version = version;
    resource.m_url = withForcedPlainHttp(resource.m_url);
    // A negative time other than "none given" is no time: the name decides, as without one.
    resource.m_timeToLive = MilliDuration(timeToLive >= 0 ? static_cast<std::uint64_t>(timeToLive)
                                                          : defaultTimeToLive(resource.m_name));
    return !resource.m_name.isEmpty() && !resource.m_url.isEmpty();
}

}  // namespace corservices
