// The session's club progressions cache (unit 8) as the facade's cache manager reaches it by cache unit. The cache
// manager's clear-all pass leaves it: only its lifetime, a failure and the end of the session empty it.
#pragma once

#include "corservices/services/cacheManager/CacheUnit.h"

namespace corservices {

class SessionManagerClub;

class SessionManagerClubProxy {
public:
    // Unit 8: empties the progressions cache; any other unit is a failed check and nothing is emptied.
    static void invalidateCache(SessionManagerClub& manager, CacheUnit::Enum unit);
    // Unit 8: whether the progressions cache holds an entry; any other unit is a failed check and answers false.
    static bool isCacheFilled(const SessionManagerClub& manager, CacheUnit::Enum unit);
};

}  // namespace corservices
