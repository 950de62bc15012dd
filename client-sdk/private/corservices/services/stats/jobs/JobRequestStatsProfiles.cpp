// The batches of a stats-profiles request and the filtering of their stats.
#include "corservices/services/stats/jobs/JobRequestStatsProfiles.h"

#include "corservices/core/chrono/HighResolutionChrono.h"
#include "corservices/services/stats/jobs/JobRequestStatsProfilesBatch.h"
#include "corservices/services/stats/jobs/StatsProfileBatches.h"

namespace corservices {

namespace {

// The time one run of the filtering step may take before it leaves the rest to the next run.
constexpr std::uint64_t kStatsFilterRunNanoseconds = 3000000;

}  // namespace

JobRequestStatsProfiles::JobRequestStatsProfiles(AsyncResultInternal<StatsProfiles>& result,
                                                 const FacadeInterface& facade, const Vector<String>& statNames,
                                                 const Vector<ProfileId>& profileIds, const SpaceId& spaceId)
    : JobStatsCall<StatsProfiles>(result, facade,
                                  Job::Step(&JobRequestStatsProfiles::setupFilterType,
                                            "JobRequestStatsProfiles::setupFilterType"),
                                  nullptr),
      m_statNames(statNames),
      m_profileIds(profileIds),
      m_spaceId(spaceId),
      m_batchCursor(0),
      m_jobManager(1, "JobRequestStatsProfiles"),
      m_batchResult("JobRequestStatsProfiles::m_batchResult"),
      m_filterIndex(0),
      m_filterStats(!statNames.empty()),
      m_batchSize(StatsProfileBatches::kProfilesPerBatch)
{
    checkStatsRequirements(m_spaceId);
}

void JobRequestStatsProfiles::setupFilterType()
{
    if (m_profileIds.empty()) {
        reportError(ErrorDetails(StatsErrors::kInvalidParameter, "Invalid parameter: Empty list", CORSERVICES_HERE));
        return;
    }
    m_batchCursor = 0;
    const String url = JobRequestStatsProfilesPrivate_BF::buildUrl(*this, m_statNames, m_profileIds, m_spaceId);
    if (url.isEmpty()) {
        failStats(StatsErrors::kStatsFailure, "Couldn't get url to get StatsProfiles");
        return;
    }
    if (url.getLength() <= kLongestUrl) {
        log(LogLevel::Debug, LogCategory::Stats,
            "URL size ok, no need to batch, all profiles and stats filters are sent in same request.");
        m_filterStats = false;
        m_batchSize = static_cast<std::uint32_t>(m_profileIds.size());
    } else {
        log(LogLevel::Debug, LogCategory::Stats, "URL too big, need to batch profiles and we filter stats ourself.");
        m_profileIdsToFilter.reserve(m_profileIds.size());
        m_filterIndex = 0;
    }
    setStep(&JobRequestStatsProfiles::sendNextBatch, "JobRequestStatsProfiles::sendNextBatch");
}

void JobRequestStatsProfiles::sendNextBatch()
{
    const Vector<ProfileId> batch = StatsProfileBatches::takeBatch(*this, m_profileIds, m_batchCursor, m_batchSize);
    if (batch.empty()) {
        // Only invalid ids were left after the batches already answered: what they gave is the result.
        if (m_batchResult.hasSucceeded())
            finishBatches();
        else
            failStats(StatsErrors::kInvalidParameter, "Invalid parameter");
        return;
    }
    m_batchResult = AsyncResultInternal<StatsProfiles>("ConsoleClient::requestStatsProfiles");
    m_jobManager.launchNew<JobRequestStatsProfilesBatch>(m_batchResult, "No memory for the stats batch",
                                                         static_cast<const FacadeInterface&>(*this),
                                                         m_filterStats ? Vector<String>() : m_statNames, batch,
                                                         m_spaceId);
    waitAsync(m_batchResult, &JobRequestStatsProfiles::verifyBatch, "JobRequestStatsProfiles::verifyBatch");
}

void JobRequestStatsProfiles::verifyBatch()
{
    if (m_batchResult.hasFailed()) {
        const ErrorDetails& error = m_batchResult.getError();
        failStats(error.m_code, "Request failed for the following reason: '" + error.m_message + "'");
        return;
    }
    for (const auto& [profile, stats] : m_batchResult.getResult()) {
        m_statsProfiles[profile] = stats;
        if (m_filterStats)
            m_profileIdsToFilter.push_back(profile);
    }
    if (m_batchCursor < m_profileIds.size()) {
        setStep(&JobRequestStatsProfiles::sendNextBatch, "JobRequestStatsProfiles::sendNextBatch");
        return;
    }
    finishBatches();
}

void JobRequestStatsProfiles::finishBatches()
{
    log(LogLevel::Debug, LogCategory::Stats, "No more profiles to retrieve.");
    if (m_filterStats) {
        setStep(&JobRequestStatsProfiles::filterStats, "JobRequestStatsProfiles::filterStats");
        return;
    }
    log(LogLevel::Debug, LogCategory::Stats, "JobRequestStatsProfiles::verifyBatch() reporting result.");
    reportSuccess(ErrorDetails(Errors::SUCCESS, "OK", CORSERVICES_HERE), m_statsProfiles);
}

// Every run filters at least one profile before it looks at the clock, so the job always finishes.
void JobRequestStatsProfiles::filterStats()
{
    const HighResolutionChrono chrono;
    while (m_filterIndex < m_profileIdsToFilter.size()) {
        m_statsProfiles.filterStats(m_profileIdsToFilter[m_filterIndex], m_statNames);
        ++m_filterIndex;
        if (chrono.getElapsed() > kStatsFilterRunNanoseconds) {
            log(LogLevel::Debug, LogCategory::Stats, "JobRequestStatsProfiles::filterStats() max processing time reached.");
            // The step stays current: waiting hands the worker back until the job's next turn.
            setToWaiting(0);
            return;
        }
    }
    log(LogLevel::Debug, LogCategory::Stats, "JobRequestStatsProfiles::filterStats() reporting result.");
    reportSuccess(ErrorDetails(Errors::SUCCESS, "OK", CORSERVICES_HERE), m_statsProfiles);
}

}  // namespace corservices
