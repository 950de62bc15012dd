// The focus-change handler's own step.
#include "corservices/services/cacheManager/CacheManagerOnFocus.h"

namespace corservices {

void CacheManagerOnFocus::emptyInvalidate(FacadeInternal&) {}

}  // namespace corservices
