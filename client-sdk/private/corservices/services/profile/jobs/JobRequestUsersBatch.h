// One request of a user-information lookup: at most 50 valid user ids, a GET on the profiles resource by user id,
// and the profiles of the answer gathered by their account.
#pragma once

#include "corservices/services/JobCorservicesCall.h"

#include <corservices/core/containers/Map.h>
#include <corservices/core/containers/Vector.h>
#include <corservices/services/user/UserInfo.h>

namespace corservices {

class JobRequestUsersBatch : public JobCorservicesCall<Map<UserId, UserInfo>> {
public:
    JobRequestUsersBatch(AsyncResultInternal<Map<UserId, UserInfo>>& result, const FacadeInterface& facade,
                         const Vector<UserId>& userIds);

private:
    void startRequest() override;
    void reportOutcome();

    Vector<UserId> m_userIds;
};

}  // namespace corservices
