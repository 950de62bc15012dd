// The game's free block of a configuration ("custom"): named switches and resources of its own, and the retry
// settings of the host's own HTTP requests (and of the game's remote logs).
#pragma once

#include "corservices/services/configuration/ConfigInfoHttpParam.h"
#include "corservices/services/configuration/ConfigInfoWebSocketParam.h"

#include <corservices/core/containers/Map.h>
#include <corservices/core/json/Json.h>
#include <corservices/core/types/String.h>

namespace corservices {

struct ConfigInfoCustom {
    ConfigInfoCustom();

    void restoreDefaultHttpParam();
    void restoreDefaultWebsocketParam();

    // Reads "custom" into `target`; nameless entries are skipped, a parameter block that fails goes back to its
    // defaults. Never fails.
    static bool readCustomBlock(ConfigInfoCustom& target, const Json& block);

    Map<String, bool> m_featuresSwitches;
    Map<String, String> m_resources;
    ConfigInfoHttpParam m_httpParam;
    ConfigInfoWebSocketParam m_websocketParam;
};

}  // namespace corservices
