// The session's club progressions cache by unit.
#include "corservices/services/club/SessionManagerClubProxy.h"

#include "corservices/core/cache/CacheBase.h"
#include "corservices/core/errors/SdkAssert.h"
#include "corservices/services/club/SessionManagerClub.h"

namespace corservices {

namespace {

// Whether `unit` is the progressions cache's; a failed check for any other.
bool isProgressionsUnit(CacheUnit::Enum unit)
{
    const bool own = unit == CacheUnit::ClubProgressions;
    CORSERVICES_CHECK(own, "unintended behaviour.", "false");
    return own;
}

}  // namespace

void SessionManagerClubProxy::invalidateCache(SessionManagerClub& manager, CacheUnit::Enum unit)
{
    if (isProgressionsUnit(unit))
        manager.getProgressionsCache().clearEntries(CacheAction::ClearAll);
}

bool SessionManagerClubProxy::isCacheFilled(const SessionManagerClub& manager, CacheUnit::Enum unit)
{
    return isProgressionsUnit(unit) && manager.getProgressionsCache().hasEntries();
}

}  // namespace corservices
