// The club part of a facade's session: the three progression lists of a space (conditions, unit actions, XP
// actions), fetched by one request and kept in one cache, so that the club's three list requests of a space share
// one request within the lifetime of the "profiles/actions" resource. Its own job manager ("ClubClient", 4 at a
// time) runs those requests.
#pragma once

#include "corservices/core/tasks/AsyncResultInternal.h"
#include "corservices/core/types/TypeName.h"

#include <corservices/core/types/GuidBasedIds.h>
#include <corservices/services/club/ProgressionItems.h>

namespace corservices {

template <class K, class V>
class CacheBase;
class CriticalSection;
class FacadeInternal;
class JobManager;

// The cache's log lines name its value type.
template <>
struct TypeName<ClubProgressions> {
    static void write(StringStream& out) { out << "corservices::ClubProgressions"; }
};

class SessionManagerClub {
public:
    using ProgressionsCache = CacheBase<SpaceId, ClubProgressions>;

    explicit SessionManagerClub(FacadeInternal& facade);
    // Cancels the requests still running before the cache goes.
    ~SessionManagerClub();
    SessionManagerClub(const SessionManagerClub&) = delete;
    SessionManagerClub& operator=(const SessionManagerClub&) = delete;

    // The progressions of a space: the cached result (running or done), else a new request's. No session, switch
    // or space check: the club operation that asks has made them.
    AsyncResult<ClubProgressions> requestProgressions(const SpaceId& spaceId);

    ProgressionsCache& getProgressionsCache() { return *m_progressionsCache; }
    const ProgressionsCache& getProgressionsCache() const { return *m_progressionsCache; }

private:
    FacadeInternal& m_facade;
    JobManager* m_jobManager;
    ProgressionsCache* m_progressionsCache;
    // The lookup and the start of the request are one step under it, so two first callers of a space cannot
    // both find the entry unstarted.
    CriticalSection* m_requestLock;
    AsyncResultInternal<ClubProgressions> m_progressionsResult;
};

}  // namespace corservices
