// The stat cards of any number of profiles: batches of at most 50 valid ids, one after the other, each a
// JobRequestStatCardsProfilesBatch on the job's own manager; a profile in two batches keeps its first cards.
#pragma once

#include "corservices/core/tasks/JobManager.h"
#include "corservices/services/stats/jobs/JobStatsCall.h"

#include <cstddef>

namespace corservices {

class JobRequestStatCardsProfiles : public JobStatsCall<StatCardsProfiles> {
public:
    JobRequestStatCardsProfiles(AsyncResultInternal<StatCardsProfiles>& result, const FacadeInterface& facade,
                                const Vector<ProfileId>& profileIds, const SpaceId& spaceId);

private:
    // Runs first and again after every batch.
    void sendRequestBatch();

    Vector<ProfileId> m_profileIds;
    SpaceId m_spaceId;
    StatCardsProfiles m_statCardsProfiles;
    std::size_t m_batchCursor;
    JobManager m_jobManager;
    AsyncResultInternal<StatCardsProfiles> m_batchResult;
};

}  // namespace corservices
