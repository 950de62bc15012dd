// Accepting a club invitation.
#pragma once

#include "corservices/services/friend/jobs/JobFriendChange.h"

#include <corservices/core/types/GuidBasedIds.h>

namespace corservices {

// Keeps the id of the player whose invitation is accepted; startRequest() sends it, and
// reportOutcome() passes 0 so that any success status will do.
class JobAcceptInviteClub : public JobFriendChange {
public:
    JobAcceptInviteClub(AsyncResultInternal<void*>& result, FacadeInternal& facade, const ProfileId& profileId);

private:
    void startRequest() override;
    void reportOutcome() { reportChange(0); }

    ProfileId m_profileId;
};

}  // namespace corservices
