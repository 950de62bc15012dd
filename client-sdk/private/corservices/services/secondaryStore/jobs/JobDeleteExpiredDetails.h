// The expired quantities of a player's store inventory deleted up to a date: one DELETE of
// "profiles/inventory/expiredDetails" with the space and the date.
#pragma once

#include "corservices/services/JobCorservicesCall.h"

#include <corservices/core/types/DateTime.h>
#include <corservices/core/types/GuidBasedIds.h>

namespace corservices {

class JobDeleteExpiredDetails : public JobCorservicesCall<void*> {
public:
    JobDeleteExpiredDetails(AsyncResultInternal<void*>& result, FacadeInternal& facade, const DateTime& expiredBefore,
                            const ProfileId& profileId, const SpaceId& spaceId);

private:
    void startRequest() override;
    void reportOutcome();

    String m_url;
};

}  // namespace corservices
