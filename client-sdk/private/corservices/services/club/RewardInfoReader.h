// The reader of one reward of the club service's "rewards" answer.
#pragma once

#include <corservices/services/club/RewardInfo.h>

namespace corservices {

class Json;

namespace RewardInfoPrivate {
// Fills a reward fresh from its default constructor; true when it is accepted (its texts, value and requirement
// members present). Every image address gets `movieBaseUrl` in front. Requirements without a valid space are
// left out with a log line.
bool extractData(const Json& json, const String& movieBaseUrl, RewardInfo& reward);
}  // namespace RewardInfoPrivate

}  // namespace corservices
