// Readers of challenge pools: each fills a record fresh from its default constructor from one JSON object and
// answers whether it is complete and valid (a record refused may be partly filled). A challenge or localization
// that cannot be read is logged and left out; the pool stays.
#pragma once

#include <corservices/services/club/ChallengePools.h>

namespace corservices {

class Json;

namespace ChallengePoolPrivate {
// Refused: an invalid space or pool id.
bool extractDataInternal(const Json& json, ChallengePool& pool);
}  // namespace ChallengePoolPrivate

namespace ChallengePoolsBundledPrivate {
// Refused also: an invalid expiration date, or a player part without its activation limit or challenges.
bool extractDataInternal(const Json& json, ChallengePoolsBundled& pool);
}  // namespace ChallengePoolsBundledPrivate

}  // namespace corservices
