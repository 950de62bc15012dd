// The club's views of a space that its changes (a reward purchase, a completion, a challenge's change of state)
// may make stale, dropped by kind: the next look at them reaches the service.
#pragma once

#include "corservices/services/ChangedViews.h"

#include <corservices/core/types/GuidBasedIds.h>

namespace corservices {

class ClubCacheSet;
class SessionManagerClub;

// Drops `view` of `spaceId` from the club client's caches or, for the session's progressions, from `session`'s.
// A view the club does not keep is left to its own job.
void dropClubView(ClubCacheSet& caches, SessionManagerClub& session, const SpaceId& spaceId, ChangedView::Enum view);

}  // namespace corservices
