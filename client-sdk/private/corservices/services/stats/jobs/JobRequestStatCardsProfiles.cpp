// The batches of a stat-card request.
#include "corservices/services/stats/jobs/JobRequestStatCardsProfiles.h"

#include "corservices/services/stats/jobs/JobRequestStatCardsProfilesBatch.h"
#include "corservices/services/stats/jobs/StatsProfileBatches.h"

namespace corservices {

JobRequestStatCardsProfiles::JobRequestStatCardsProfiles(AsyncResultInternal<StatCardsProfiles>& result,
                                                         const FacadeInterface& facade,
                                                         const Vector<ProfileId>& profileIds, const SpaceId& spaceId)
    : JobStatsCall<StatCardsProfiles>(result, facade,
                                      Job::Step(&JobRequestStatCardsProfiles::sendRequestBatch,
                                                "JobRequestStatCardsProfiles::sendRequestBatch"),
                                      nullptr),
      m_profileIds(profileIds),
      m_spaceId(spaceId),
      m_batchCursor(0),
      m_jobManager(1, "JobRequestStatCardsProfiles"),
      m_batchResult("JobRequestStatCardsProfiles::m_batchResult")
{
    CORSERVICES_CHECK(isSwitchEnabled(FeatureSwitchId::Stats),
                      "Missing requirement. Stats feature switch must be enable for this job to run",
                      "FacadeInterface::isSwitchEnabled(FeatureSwitchId::Stats)");
    for (const ProfileId& profile : m_profileIds)
        CORSERVICES_CHECK(profile.isValid(), "Missing requirement. ProfileID is not valid", "(*profileIt).isValid()");
    CORSERVICES_CHECK(m_spaceId.isValid(), "Missing requirement. SpaceID is not valid", "m_spaceId.isValid()");
}

void JobRequestStatCardsProfiles::sendRequestBatch()
{
    if (m_profileIds.empty()) {
        reportError(ErrorDetails(StatsErrors::kInvalidParameter, "Invalid parameter: empty list", CORSERVICES_HERE));
        return;
    }
    if (m_batchResult.hasSucceeded()) {
        for (const auto& [profile, cards] : m_batchResult.getResult())
            m_statCardsProfiles.emplace(profile, cards);
    } else if (m_batchResult.hasFailed()) {
        const ErrorDetails& error = m_batchResult.getError();
        failStats(error.m_code, "Request failed for the following reason: '" + error.m_message + "'");
        return;
    }
    if (m_batchCursor >= m_profileIds.size()) {
        reportSuccess(ErrorDetails(Errors::SUCCESS, "OK", CORSERVICES_HERE), m_statCardsProfiles);
        return;
    }
    const Vector<ProfileId> batch = StatsProfileBatches::takeBatch(*this, m_profileIds, m_batchCursor,
                                                                   StatsProfileBatches::kProfilesPerBatch);
    if (batch.empty()) {
        // Only invalid ids were left after the batches already answered: what they gave is the result.
        if (m_batchResult.hasSucceeded())
            reportSuccess(ErrorDetails(Errors::SUCCESS, "OK", CORSERVICES_HERE), m_statCardsProfiles);
        else
            failStats(StatsErrors::kInvalidParameter, "Invalid parameter");
        return;
    }
    m_batchResult = AsyncResultInternal<StatCardsProfiles>("ConsoleClient::requestStatCardsProfiles");
    m_jobManager.launchNew<JobRequestStatCardsProfilesBatch>(m_batchResult, "No memory for the stat cards batch",
                                                             static_cast<const FacadeInterface&>(*this), batch,
                                                             m_spaceId);
    waitAsync(m_batchResult, &JobRequestStatCardsProfiles::sendRequestBatch,
              "JobRequestStatCardsProfiles::sendRequestBatch");
}

}  // namespace corservices
