// Removing a club friend, or declining an invitation.
#pragma once

#include "corservices/services/friend/jobs/JobFriendChange.h"

#include <corservices/core/types/GuidBasedIds.h>

namespace corservices {

class JobRemoveFriendClub : public JobFriendChange {
public:
    JobRemoveFriendClub(AsyncResultInternal<void*>& result, FacadeInternal& facade, const ProfileId& profileId);

private:
    void startRequest() override;
    void reportOutcome() { reportChange(0); }

    ProfileId m_profileId;
};

}  // namespace corservices
