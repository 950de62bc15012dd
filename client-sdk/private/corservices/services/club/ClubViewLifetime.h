// How long the club's views that notifications keep fresh (its lists but the unbundled pools, its panel addresses
// and the session's progressions) are served from their caches. A change made elsewhere reaches the session only
// as a notification, which empties the caches it concerns: while the session's notification connection is
// switched on but not open (not open yet, opened again after a gap, given up after every attempt failed), nothing
// would tell the session of such a change, so each read of these views goes to the service. Once a connection is
// open, the views are served for their resource's lifetime again. With the connection switched off by the
// configuration, no notification was ever to keep them fresh, and the lifetime alone bounds them.
#pragma once

#include <corservices/core/chrono/Duration.h>

namespace corservices {

class FacadeInternal;

// The lifetime of `resourceName` in the session's configuration, or zero while the connection is switched on and
// not open: an entry made then is served to no later read.
NanoDuration getNotifiedClubViewLifetime(FacadeInternal& facade, const char* resourceName);

}  // namespace corservices
