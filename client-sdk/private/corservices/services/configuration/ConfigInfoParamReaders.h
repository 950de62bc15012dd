// The readers of the retry and time-out blocks ("httpParam", "websocketParam") of the library's and the game's
// configuration blocks. A value read from the document must not be negative: such a block does not read.
#pragma once

#include "corservices/services/configuration/ConfigInfoHttpParam.h"
#include "corservices/services/configuration/ConfigInfoWebSocketParam.h"

#include <corservices/core/json/Json.h>

namespace corservices {

// "retryParam": "initialDelayMsec", "incrementFactorMsec" and "randomDelayMsec" mandatory,
// "connectionLostDelayMsec" optional (kept by the websocket form only); all start from 0 and are written only when
// the block reads.
bool readRetryParam(const Json& block, ConfigInfoHttpParam::RetryParam& target);
bool readRetryParam(const Json& block, ConfigInfoWebSocketParam::RetryParam& target);

// A whole parameter block. In the library's block only "timeoutParam" and its "initialDelayMsec" are mandatory (an
// absent "incrementFactorMsec" keeps its value); in the game's block every key is. False when the block did not
// read; the caller then restores its defaults.
bool readHttpParam(const Json& block, ConfigInfoHttpParam& target, bool everyKeyMandatory);
bool readWebsocketParam(const Json& block, ConfigInfoWebSocketParam& target, bool everyKeyMandatory);

}  // namespace corservices
