// One REST resource of a configuration: its name, its URL template ("{env}", "{version}" and the resource's own
// placeholders still in it), the version the configuration names (0: none) and how long the services' caches keep
// its answers.
#pragma once

#include <corservices/core/chrono/Duration.h>
#include <corservices/core/json/Json.h>
#include <corservices/core/types/String.h>

#include <cstdint>

namespace corservices {

struct ConfigInfoResource {
    static constexpr std::uint64_t kDefaultTimeToLiveMs = 120000;

    ConfigInfoResource() : m_version(0), m_timeToLive(kDefaultTimeToLiveMs) {}
    ConfigInfoResource(const String& name, const String& url, std::int32_t version, MilliDuration timeToLive)
        : m_name(name), m_url(url), m_version(version), m_timeToLive(timeToLive)
    {
    }

    // Reads one element of "gatewayResources"; true when it read and names a resource with a URL.
    static bool parseJson(ConfigInfoResource& resource, const Json& element);

    String m_name;
    String m_url;
    std::int32_t m_version;
    MilliDuration m_timeToLive;
};

}  // namespace corservices
