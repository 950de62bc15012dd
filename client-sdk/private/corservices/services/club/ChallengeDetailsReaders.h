// Readers of challenge descriptions: each fills a record fresh from its default constructor from one JSON object
// and answers whether it is complete and valid (a record refused may be partly filled). A bad threshold, reward or
// localization inside a description is logged and skipped; the description stays.
#pragma once

#include <corservices/services/club/ChallengeDetails.h>

namespace corservices {

class Json;

namespace ChallengeDetailsPrivate {
// The space id is optional for the descriptions inside a pool.
bool extractDataInternal(const Json& json, ChallengeDetails& details, bool spaceIdMandatory);
bool extractData(const Json& json, ChallengeDetails& details);
bool parseThresholds(const Json& thresholds, ChallengeDetails& details);
bool parseRewards(const Json& rewards, ChallengeThreshold& threshold);
}  // namespace ChallengeDetailsPrivate

namespace ChallengeDetailsCommunityPrivate {
bool extractDataInternal(const Json& json, ChallengeDetailsCommunity& details, bool spaceIdMandatory);
bool extractData(const Json& json, ChallengeDetailsCommunity& details);
bool parseThresholds(const Json& thresholds, ChallengeDetailsCommunity& details);
// A reward whose service or item is null is left out without a log line.
bool parseRewards(const Json& rewards, ChallengeCommunityThreshold& threshold);
}  // namespace ChallengeDetailsCommunityPrivate

namespace ChallengeDetailsProfilePrivate {
bool extractDataInternal(const Json& json, ChallengeDetailsProfile& details, bool spaceIdMandatory);
bool extractData(const Json& json, ChallengeDetailsProfile& details);
bool parseThresholds(const Json& thresholds, ChallengeDetailsProfile& details);
bool parseRewards(const Json& rewards, ChallengeProfileThreshold& threshold);
}  // namespace ChallengeDetailsProfilePrivate

}  // namespace corservices
