// Readers of the stats service's answers. Each takes the JSON value the request picked out of the body, fills the
// record it is given without clearing it first, and answers false on the first part it cannot read (what was read
// before it stays in the record).
#pragma once

#include <corservices/services/stats/StatsRecords.h>

namespace corservices {

class Json;

namespace StatCardCommunityFieldsPrivate_BF {
// Every key is required; a date that is null or no date leaves its field unset.
bool extractData(const Json& json, StatCardCommunityFields& card);
}  // namespace StatCardCommunityFieldsPrivate_BF

namespace StatCardProfileFieldsPrivate_BF {
bool extractData(const Json& json, StatCardProfileFields& card);
}  // namespace StatCardProfileFieldsPrivate_BF

namespace StatCommunityFieldsPrivate_BF {
// Every key is required; a date given as a text that is no date fails the stat.
bool extractData(const Json& json, StatCommunityFields& stat);
}  // namespace StatCommunityFieldsPrivate_BF

namespace StatProfileFieldsPrivate_BF {
bool extractData(const Json& json, StatProfileFields& stat);
// The binder's callback for "obj": a copy of the object, marked set.
bool ParseObj(const Json& json, StatProfileFields& stat);
}  // namespace StatProfileFieldsPrivate_BF

namespace StatCardsCommunityPrivate_BF {
// The "communitystats" array.
bool extractData(const Json& json, StatCardsCommunity& cards);
}  // namespace StatCardsCommunityPrivate_BF

namespace StatCardsProfilesPrivate_BF {
// The "profiles" array; a profile named twice keeps its first cards.
bool extractData(const Json& json, StatCardsProfiles& cards);
// The binder's callback for "Statscards".
bool parseStatCards(const Json& json, Vector<StatCardProfileFields>& cards);
}  // namespace StatCardsProfilesPrivate_BF

namespace StatsCommunityExPrivate {
// The "stats" object; a stat named twice keeps its later value.
bool extractData(const Json& json, StatsCommunity& stats);
}  // namespace StatsCommunityExPrivate

namespace StatsInfoProfilePrivate_BF {
// The "stats" object; a stat named twice keeps its first value.
bool extractData(const Json& json, StatsInfoProfile& stats);
}  // namespace StatsInfoProfilePrivate_BF

namespace StatsProfilesPrivate_BF {
// The "profiles" array; a profile named twice keeps its first stats.
bool extractData(const Json& json, StatsProfiles& profiles);
// The binder's callback for "stats".
bool ParseStats(const Json& json, StatsInfoProfile& stats);
}  // namespace StatsProfilesPrivate_BF

}  // namespace corservices
