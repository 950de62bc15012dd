// The accounts of any number of user ids with their linked profiles: batches of at most 50 valid ids, one after
// the other, each a JobRequestUsersBatch on the job's own manager; invalid ids are left out with a Warning.
#pragma once

#include "corservices/core/tasks/JobManager.h"
#include "corservices/services/JobCorservicesCall.h"

#include <corservices/core/containers/Map.h>
#include <corservices/core/containers/Vector.h>
#include <corservices/services/user/UserInfo.h>

#include <cstddef>

namespace corservices {

class JobRequestUserInfo : public JobCorservicesCall<Map<UserId, UserInfo>> {
public:
    static constexpr std::size_t kIdsPerRequest = 50;

    JobRequestUserInfo(AsyncResultInternal<Map<UserId, UserInfo>>& result, const FacadeInterface& facade,
                       const Vector<UserId>& userIds);

private:
    void requestBatch();

    Vector<UserId> m_userIds;
    std::size_t m_cursor;
    AsyncResultInternal<Map<UserId, UserInfo>> m_batchResult;
    bool m_batchSucceeded;
    Map<UserId, UserInfo> m_users;
    JobManager m_jobManager;
};

}  // namespace corservices
