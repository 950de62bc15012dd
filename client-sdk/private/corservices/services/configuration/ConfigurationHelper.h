// Readings of a configuration shared by the configuration client and the jobs' facade views: the URL of a named
// resource for an environment and the version the library speaks, a value of the platform block, and the space a
// service call uses.
#pragma once

#include "corservices/services/configuration/ConfigInfo.h"

#include <corservices/core/configs/Environment.h>
#include <corservices/core/types/GuidBasedIds.h>
#include <corservices/core/types/String.h>

#include <cstdint>

namespace corservices {

class ConfigurationClient;

struct ConfigurationHelper {
    // The resource's URL template with "{env}" set to the environment's prefix and "{version}" to "v" and
    // `version`: the library's version always wins, a different one of the configuration is only logged (Info).
    // Empty, with a Warning, when the configuration has no such resource.
    static String getResourceUrl(const ConfigInfo& config, const String& name, Environment::Enum environment,
                                 std::uint32_t version);
    // A value of a map of the configuration, or empty with the Warning `missingText` followed by the key.
    static String lookUp(const Map<String, String>& values, const String& key, const char* missingText);
    // Empty, with a Warning, when the platform block has no such key.
    static String getPlatformConfig(const ConfigInfo& config, const String& key);
    // `spaceId`, or when the caller gave the default (empty) space, the configuration's "spaceId".
    static SpaceId getFinalSpaceId(const ConfigurationClient& client, const SpaceId& spaceId);
};

}  // namespace corservices
