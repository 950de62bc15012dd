// The library's own block of a configuration ("sdkConfig"): ticket lifetime, the retry settings of its HTTP
// requests and of the notification connection, remote logging, the notification ping interval, the rest period
// between failed session creations and a few delays. Defaults apply to every value the document does not set.
#pragma once

#include "corservices/services/configuration/ConfigInfoHttpParam.h"
#include "corservices/services/configuration/ConfigInfoWebSocketParam.h"
#include "corservices/services/configuration/RemoteLogsConfig.h"
#include "corservices/services/notification/ConnectionSettings.h"

#include <corservices/core/chrono/Duration.h>
#include <corservices/core/json/Json.h>

#include <cstdint>

namespace corservices {

struct ConfigInfoSdk {
    ConfigInfoSdk();

    // The least time between two session creations after a failure: the period plus the random part scaled by
    // `factor` (0 to 1).
    MilliDuration getCreateSessionRestPeriod(float factor) const;

    // The defaults of the two parameter records, at construction and when their block fails to read.
    void restoreDefaultHttpParam();
    void restoreDefaultWebsocketParam();

    // Reads "sdkConfig" into `target`; what it cannot read keeps its value or its default. Never fails.
    static bool readSdkConfigBlock(ConfigInfoSdk& target, const Json& block);

    // The notification connection's settings: the websocket parameters and the ping interval.
    ConnectionSettings getConnectionSettings() const;

    MilliDuration m_ticketTTL;
    MilliDuration m_popEventsTimeoutMsec;
    MilliDuration m_primaryStoreSyncDelayMsec;
    ConfigInfoHttpParam m_httpParam;
    ConfigInfoWebSocketParam m_websocketParam;
    RemoteLogsConfig m_remoteLogs;
    std::uint32_t m_connectionPingIntervalSec;
    std::uint32_t m_createSessionRestPeriodMSec;
    std::uint32_t m_createSessionRestRandomMSec;
    MilliDuration m_xboxOneResumeFromSuspendedDelayMsec;
};

}  // namespace corservices
