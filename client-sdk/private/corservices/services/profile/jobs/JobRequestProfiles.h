// A profile lookup over any number of ids: batches of at most 50 ids, one after the other, each a
// JobRequestProfilesBatch on the job's own manager; ids that must be GUIDs and are not are left out with a Warning.
// The profiles of every batch are gathered into one map keyed by text.
#pragma once

#include "corservices/core/tasks/JobManager.h"
#include "corservices/services/JobCorservicesCall.h"
#include "corservices/services/profile/ProfilesRequestType.h"

#include <corservices/core/containers/Map.h>
#include <corservices/core/containers/Vector.h>
#include <corservices/services/profile/PlatformType.h>
#include <corservices/services/profile/ProfileInfo.h>

#include <cstddef>

namespace corservices {

class JobRequestProfiles : public JobCorservicesCall<Map<String, ProfileInfo>> {
public:
    static constexpr std::size_t kIdsPerRequest = 50;

    JobRequestProfiles(AsyncResultInternal<Map<String, ProfileInfo>>& result, const FacadeInterface& facade,
                       ProfilesRequestType::Enum type, PlatformType::Enum platform, const Vector<String>& ids);

private:
    void requestId();
    // The next ids from the cursor, at most 50 of them, invalid GUIDs skipped where the kind needs GUIDs.
    Vector<String> takeBatch();
    void failWith(Errors::ErrorCode code, const String& message);

    ProfilesRequestType::Enum m_type;
    Vector<String> m_ids;
    std::size_t m_cursor;
    Map<String, ProfileInfo> m_profiles;
    AsyncResultInternal<Map<String, ProfileInfo>> m_batchResult;
    bool m_batchSucceeded;
    JobManager m_jobManager;
    PlatformType::Enum m_platform;
};

}  // namespace corservices
