// The standings of a leaderboard of a space as the leaderboard service returns them, and the standing a value
// would reach.
#pragma once

#include <corservices/Export.h>
#include <corservices/core/containers/Vector.h>
#include <corservices/core/types/DateTime.h>
#include <corservices/core/types/GuidBasedIds.h>
#include <corservices/core/types/String.h>

#include <cstdint>

namespace corservices {

// The integers of a default-constructed record are 0; a successful read sets them all.
struct CORSERVICES_API LeaderboardStanding {
    ProfileId profileId;
    std::int32_t rank = 0;
    // As the service writes it.
    String value;
    std::int32_t percentile = 0;
    DateTime lastModified;
};

struct CORSERVICES_API LeaderboardInfo {
    Vector<LeaderboardStanding> standings;
    std::int32_t cardinality = 0;
    DateTime startDate;
    DateTime endDate;
    DateTime lastModified;
};

struct CORSERVICES_API LeaderboardPrediction {
    std::int32_t rank = 0;
    String value;
    std::int32_t percentile = 0;
    std::int32_t cardinality = 0;
    DateTime startDate;
    // The default date when the service gives none (null).
    DateTime endDate;
};

}  // namespace corservices
