// Club invitations to players, in one POST.
#pragma once

#include "corservices/services/friend/jobs/JobFriendChange.h"

#include <corservices/core/containers/Vector.h>
#include <corservices/core/types/GuidBasedIds.h>

namespace corservices {

// Holds its own copy of the ids, because the job runs after the call that made it and the caller's
// vector may be gone by then.
class JobInviteFriendClub : public JobFriendChange {
public:
    JobInviteFriendClub(AsyncResultInternal<void*>& result, FacadeInternal& facade, const Vector<ProfileId>& newFriends);

private:
    void startRequest() override;
    void reportOutcome();

    Vector<ProfileId> m_newFriends;
};

}  // namespace corservices
