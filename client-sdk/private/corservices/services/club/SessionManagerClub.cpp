// The session's club progressions.
#include "corservices/services/club/SessionManagerClub.h"

#include "corservices/core/cache/CacheBase.h"
#include "corservices/core/tasks/JobManager.h"

#include <corservices/core/memory/Allocation.h>

namespace corservices {

namespace {

constexpr std::uint16_t kParallelProgressionsRequests = 4;

}  // namespace

SessionManagerClub::SessionManagerClub(FacadeInternal&)
    : m_jobManager(newObject<JobManager>(CORSERVICES_HERE, kParallelProgressionsRequests, "ClubClient")),
      m_progressionsCache(newObject<ProgressionsCache>(CORSERVICES_HERE))
{
}

SessionManagerClub::~SessionManagerClub()
{
    deleteObject(m_jobManager, CORSERVICES_HERE);
    deleteObject(m_progressionsCache, CORSERVICES_HERE);
}

}  // namespace corservices
