// The stats of any number of profiles. When the URL naming every profile and stat fits the service's limit, one
// request carries them all; otherwise the profiles go in batches of 50 without the names, and the job keeps only
// the named stats itself, a few milliseconds of work per run so that a long list does not hold a worker thread.
#pragma once

#include "corservices/core/tasks/JobManager.h"
#include "corservices/services/stats/jobs/JobStatsCall.h"

#include <cstddef>
#include <cstdint>

namespace corservices {

class JobRequestStatsProfiles : public JobStatsCall<StatsProfiles> {
public:
    // The longest URL sent, in bytes.
    static constexpr std::size_t kLongestUrl = 3900;

    JobRequestStatsProfiles(AsyncResultInternal<StatsProfiles>& result, const FacadeInterface& facade,
                            const Vector<String>& statNames, const Vector<ProfileId>& profileIds,
                            const SpaceId& spaceId);

private:
    void setupFilterType();
    void sendNextBatch();
    void verifyBatch();
    // Every batch has answered: the stats are filtered here, or the result reported.
    void finishBatches();
    void filterStats();

    Vector<String> m_statNames;
    Vector<ProfileId> m_profileIds;
    SpaceId m_spaceId;
    std::size_t m_batchCursor;
    StatsProfiles m_statsProfiles;
    JobManager m_jobManager;
    AsyncResultInternal<StatsProfiles> m_batchResult;
    Vector<ProfileId> m_profileIdsToFilter;
    std::uint64_t m_filterIndex;
    bool m_filterStats;
    std::uint32_t m_batchSize;
};

}  // namespace corservices
