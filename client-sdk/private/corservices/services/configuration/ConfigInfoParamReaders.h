// The readers of the retry and time-out blocks ("httpParam", "websocketParam") of the library's and the game's
// configuration blocks. A value read from the document must not be negative, nor ask retries beyond the bounds
// below: such a block does not read.
#pragma once

#include "corservices/services/configuration/ConfigInfoHttpParam.h"
#include "corservices/services/configuration/ConfigInfoWebSocketParam.h"

#include <corservices/core/json/Json.h>

#include <cstdint>
#include <limits>

namespace corservices {

// The start value of an integer the document may leave out: no value a document gives can be it.
constexpr std::int32_t kUnread = std::numeric_limits<std::int32_t>::min();

// What a document may ask of the retries: at most this many, each after at least this wait ("initialDelayMsec"
// of "retryParam"), so that a failing service is not asked again and again without pause. A block asking more
// or less does not read: the refused value is logged and the block's defaults apply.
constexpr std::int32_t kMostConfiguredRetries = 10;
constexpr std::int32_t kLeastConfiguredRetryDelayMsec = 100;

// A whole parameter block. In the library's block only "timeoutParam" and its "initialDelayMsec" are mandatory (an
// absent "incrementFactorMsec" keeps its value); in the game's block every key is. False when the block did not
// read; the caller then restores its defaults.
bool readHttpParam(const Json& block, ConfigInfoHttpParam& target, bool everyKeyMandatory);
bool readWebsocketParam(const Json& block, ConfigInfoWebSocketParam& target, bool everyKeyMandatory);

}  // namespace corservices
