// The profile client's caches.
#include "corservices/services/profile/ProfileClientCaches.h"

#include <corservices/core/memory/Allocation.h>

namespace corservices {

ProfileClientCaches::ProfileClientCaches(std::atomic<bool>& clearPopulationsFlag)
    : m_applicationsUsed(newObject<ApplicationsUsedCache>(CORSERVICES_HERE)), m_populationsFlag(clearPopulationsFlag)
{
}

}  // namespace corservices
