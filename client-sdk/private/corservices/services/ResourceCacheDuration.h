// How long a service's answers are served from its cache: the time to live of its REST resource in the session's
// configuration, 120000 ms for a resource the configuration does not list.
#pragma once

#include <corservices/core/chrono/Duration.h>

namespace corservices {

class FacadeInternal;

NanoDuration getResourceCacheDuration(FacadeInternal& facade, const char* resourceName);

}  // namespace corservices
