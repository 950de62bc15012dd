// The session's club progressions cache (unit 8) as the facade's cache manager and notification connection reach it
// by cache unit: the cache manager's club area and the notifications of a progression empty it before the lists
// cut from it.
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
