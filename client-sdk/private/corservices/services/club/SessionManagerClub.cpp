// The session's club progressions.
#include "corservices/services/club/SessionManagerClub.h"

#include "corservices/core/cache/CacheBase.h"
#include "corservices/core/locks/CriticalSection.h"
#include "corservices/core/locks/LockLevels.h"
#include "corservices/core/log/LogStatement.h"
#include "corservices/core/tasks/JobManager.h"
#include "corservices/services/FacadeInterface.h"
#include "corservices/services/club/ClubViewLifetime.h"
#include "corservices/services/club/jobs/JobRequestProgressionsHelper.h"

#include <corservices/core/locks/ScopedCS.h>
#include <corservices/core/memory/Allocation.h>

namespace corservices {

namespace {

constexpr std::uint16_t kParallelProgressionsRequests = 4;

}  // namespace

SessionManagerClub::SessionManagerClub(FacadeInternal& facade)
    : m_facade(facade),
      m_jobManager(newObject<JobManager>(CORSERVICES_HERE, kParallelProgressionsRequests, "ClubClient")),
      m_progressionsCache(newObject<ProgressionsCache>(CORSERVICES_HERE)),
      m_requestLock(newObject<CriticalSection>(CORSERVICES_HERE, "SessionManagerClub::m_requestLock",
                                               LockLevels::Unchecked)),
      m_progressionsResult("SessionManagerClub/requestProgressions")
{
}

// The job manager, cache and lock are raw pointers this class owns, so they are freed here by
// hand. The job manager goes first, while the cache and lock still exist.
SessionManagerClub::~SessionManagerClub()
{
    deleteObject(m_jobManager, CORSERVICES_HERE);
    deleteObject(m_progressionsCache, CORSERVICES_HERE);
    deleteObject(m_requestLock, CORSERVICES_HERE);
}

// Returns one shared result per space. The lookup gives the space's entry, and a job is launched
// only when that entry has not been started yet. A second caller gets the same running or finished
// result.
AsyncResult<ClubProgressions> SessionManagerClub::requestProgressions(const SpaceId& spaceId)
{
    CORSERVICES_LOG(LogLevel::Debug, LogCategory::Club,
                    "corservices::SessionManagerClub::requestProgressions Fetching Club progressions[Units, Xp, "
                    "Conditions]");
    // Read before the lock is taken, so the helper does not run under m_requestLock.
    const NanoDuration lifetime = getNotifiedClubViewLifetime(m_facade, "profiles/actions");
    ScopedCS guard(*m_requestLock);
    // The member is one slot shared by the calls for every space and overwritten each time, so it
    // may only be touched under the guard. The returned copy is built before the guard is
    // released, so another call cannot swap in its own space's result.
    m_progressionsResult = m_progressionsCache->getResult(spaceId, lifetime, "ClubProgressionsCache");
    if (m_progressionsResult.isAvailable())
        m_jobManager->launchNew<JobRequestProgressionsHelper>(m_progressionsResult,
                                                              "No memory for the club progressions request",
                                                              FacadeInterface(m_facade), spaceId);
    return m_progressionsResult;
}

}  // namespace corservices
