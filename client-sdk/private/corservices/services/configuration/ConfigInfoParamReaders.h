// The readers of the retry and time-out blocks ("httpParam", "websocketParam") of the library's and the game's
// configuration blocks. A value read from the document must not be negative: such a block does not read.
#pragma once

#include "corservices/services/configuration/ConfigInfoHttpParam.h"
#include "corservices/services/configuration/ConfigInfoWebSocketParam.h"

#include <corservices/core/json/Json.h>

#include <cstdint>
#include <limits>

namespace corservices {

// The start value of an integer the document may leave out: no value a document gives can be it.
constexpr std::int32_t kUnread = std::numeric_limits<std::int32_t>::min();

// A whole parameter block. In the library's block only "timeoutParam" and its "initialDelayMsec" are mandatory (an
// absent "incrementFactorMsec" keeps its value); in the game's block every key is. False when the block did not
// read; the caller then restores its defaults.
bool readHttpParam(const Json& block, ConfigInfoHttpParam& target, bool everyKeyMandatory);
bool readWebsocketParam(const Json& block, ConfigInfoWebSocketParam& target, bool everyKeyMandatory);

}  // namespace corservices
