// Readers of the club service's challenge progress reports: each fills a record fresh from its default
// constructor from one JSON object, and answers whether the record is complete and valid (a record refused may
// be partly filled).
#pragma once

#include <corservices/services/club/ChallengeInfo.h>

namespace corservices {

class Json;

namespace ChallengeInfoPrivate {
// Refused: an invalid id, or a status other than activated, completed or banked (any letter case).
bool extractData(const Json& json, ChallengeInfo& info);
}  // namespace ChallengeInfoPrivate

namespace ChallengeInfoCommunityPrivate {
// Refused: an invalid id, or an activation date that is not one.
bool extractData(const Json& json, ChallengeInfoCommunity& info);
}  // namespace ChallengeInfoCommunityPrivate

namespace ChallengeInfoProfilePrivate {
bool extractData(const Json& json, ChallengeInfoProfile& info);
}  // namespace ChallengeInfoProfilePrivate

}  // namespace corservices
