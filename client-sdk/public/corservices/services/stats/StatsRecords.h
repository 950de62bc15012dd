// The answers of the stats service: the stat cards of a space and of profiles, the community value of stats, and
// the stat values of profiles, each as the plain records the host receives.
#pragma once

#include <corservices/Export.h>
#include <corservices/core/containers/Map.h>
#include <corservices/core/containers/Optional.h>
#include <corservices/core/containers/Vector.h>
#include <corservices/core/json/Json.h>
#include <corservices/core/types/DateTime.h>
#include <corservices/core/types/GuidBasedIds.h>
#include <corservices/core/types/StatFormatType.h>
#include <corservices/core/types/StatSemanticType.h>
#include <corservices/core/types/StatSortType.h>
#include <corservices/core/types/String.h>

#include <cstdint>

namespace corservices {

// One stat card of a space. A successful read sets every enumeration and the ordinal; the defaults are only the
// first values of each.
struct CORSERVICES_API StatCardCommunityFields {
    String statName;
    String displayName;
    String locale;
    std::int32_t ordinal = 0;
    String unit;
    String value;
    // A date the service gives as null or as a text that is no date stays unset.
    Optional<DateTime> startDate;
    Optional<DateTime> endDate;
    Optional<DateTime> lastModified;
    StatFormatType::Enum format = StatFormatType::String;
    StatSemanticType::Enum semantic = StatSemanticType::Cumulative;
    StatSortType::Enum sort = StatSortType::Ascending;
};

// One stat card of a profile.
struct CORSERVICES_API StatCardProfileFields {
    String statName;
    String displayName;
    String locale;
    std::int32_t ordinal = 0;
    String unit;
    String value;
    // The card's own data, as the text the service gives.
    Optional<String> obj;
    Optional<DateTime> startDate;
    Optional<DateTime> endDate;
    Optional<DateTime> lastModified;
    StatFormatType::Enum format = StatFormatType::String;
    StatSemanticType::Enum semantic = StatSemanticType::Cumulative;
    StatSortType::Enum sort = StatSortType::Ascending;
};

// The community value of one stat.
struct CORSERVICES_API StatCommunityFields {
    String value;
    Optional<DateTime> startDate;
    Optional<DateTime> endDate;
    Optional<DateTime> lastModified;
};

// One stat of a profile.
struct CORSERVICES_API StatProfileFields {
    String value;
    Optional<DateTime> startDate;
    Optional<DateTime> endDate;
    // Unset, it holds the empty object.
    Optional<Json> obj;
    Optional<DateTime> lastModified;
};

// The stat cards of a space, in the service's order.
struct CORSERVICES_API StatCardsCommunity : Vector<StatCardCommunityFields> {};

// Each profile's stat cards, in the service's order.
struct CORSERVICES_API StatCardsProfiles : Map<ProfileId, Vector<StatCardProfileFields>> {};

// The community value of each stat, by stat name.
struct CORSERVICES_API StatsCommunity : Map<String, StatCommunityFields> {};

// A profile's stats, by stat name.
struct CORSERVICES_API StatsInfoProfile : Map<String, StatProfileFields> {};

// Each profile's stats.
struct CORSERVICES_API StatsProfiles : Map<ProfileId, StatsInfoProfile> {
    // Keeps of `profileId`'s stats only those named in `statNames` (names compared exactly, letter case counts);
    // a profile that is not here is left alone.
    void filterStats(const ProfileId& profileId, const Vector<String>& statNames);
};

}  // namespace corservices
