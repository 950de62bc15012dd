// A configuration the services send down for the game's application: its platform settings, the URLs of the REST
// resources and of other services, the library's own block, the game's block, the feature switches and the
// populations it was made for. A new one holds the five built-in resources, so that a session can be created
// before any configuration has been read.
#pragma once

#include "corservices/services/configuration/ConfigInfoCustom.h"
#include "corservices/services/configuration/ConfigInfoResource.h"
#include "corservices/services/configuration/ConfigInfoSdk.h"

#include <corservices/core/containers/Map.h>
#include <corservices/core/containers/StringKeyMap.h>
#include <corservices/core/json/Json.h>
#include <corservices/core/memory/RefCountedObject.h>
#include <corservices/core/types/String.h>

namespace corservices {

struct ConfigInfo : public RefCountedObject {
    ConfigInfo();
    ConfigInfo(const ConfigInfo& other) = default;
    ConfigInfo& operator=(const ConfigInfo& other) = default;

    // Reads a configuration document ({"configuration": ..., "relatedPopulations": [...]}) into `target`, which
    // should start as a new ConfigInfo. False when the document is refused; `target` may then be partly filled.
    static bool parseJson(ConfigInfo& target, const Json& document);

    Map<String, String> m_platformConfigs;
    Map<String, String> m_clubServices;
    Map<String, String> m_stormUrls;
    Map<String, ConfigInfoResource> m_resources;
    ConfigInfoSdk m_sdk;
    ConfigInfoCustom m_custom;
    Map<String, bool> m_featuresSwitches;
    StringKeyMap<String> m_relatedPopulations;
};

}  // namespace corservices
