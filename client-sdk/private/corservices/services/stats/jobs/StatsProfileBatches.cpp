// Cutting a profile list into batches of valid ids.
#include "corservices/services/stats/jobs/StatsProfileBatches.h"

#include "corservices/core/tasks/Job.h"

#include <corservices/core/types/String.h>

namespace corservices {

Vector<ProfileId> StatsProfileBatches::takeBatch(Job& job, const Vector<ProfileId>& profileIds, std::size_t& cursor,
                                                 std::size_t size)
{
    Vector<ProfileId> batch;
    for (; cursor < profileIds.size() && batch.size() < size; ++cursor) {
        const ProfileId& id = profileIds[cursor];
        if (id.isValid())
            batch.push_back(id);
        else
            job.log(LogLevel::Warning, LogCategory::Stats,
                    static_cast<const String&>(id) + "' is not a valid ProfileId.");
    }
    return batch;
}

}  // namespace corservices
