// The population request's steps.
#include "corservices/services/profile/jobs/JobRequestPopulation.h"

#include "corservices/core/errors/DefaultCSErrorHandler.h"
#include "corservices/core/errors/SdkAssert.h"

#include <corservices/core/http/HttpGet.h>

namespace corservices {

namespace {

constexpr Errors::ErrorCode kNoValidSpace = 1794;
constexpr std::uint64_t kStepPauseMilliseconds = 10;

}  // namespace

JobRequestPopulation::JobRequestPopulation(AsyncResultInternal<Vector<PopulationInfo>>& result,
                                           const FacadeInterface& facade, const Vector<SpaceId>& spaceIds,
                                           const SmartPtr<PopulationsCache>& cache, bool clearCache)
    : JobPopulationCall<JobRequestPopulation>(
          result, facade, Job::Step(&JobRequestPopulation::checkSpaceIds, "JobRequestPopulation::checkSpaceIds"),
          cache, clearCache),
      m_spaceIds(spaceIds),
      m_useCache(false)
{
    CORSERVICES_CHECK(!m_spaceIds.empty(), "Invalid input parameters", "!m_spaceIds.empty()");
}

void JobRequestPopulation::checkSpaceIds()
{
    for (const SpaceId& spaceId : m_spaceIds) {
        if (!spaceId.isValid()) {
            log(LogLevel::Warning, LogCategory::Population,
                "The spaceId '" + static_cast<const String&>(spaceId) +
                    "' is invalid. No populations are retrieved from this spaceId.");
            continue;
        }
        // The service is asked for one space at a time.
        if (m_validSpaceIds.empty())
            m_validSpaceIds.push_back(spaceId);
    }
    if (m_validSpaceIds.empty()) {
        const char* text = "No valid SpaceId. No populations are retrieved";
        log(LogLevel::Error, LogCategory::Population, text);
        reportError(ErrorDetails(kNoValidSpace, text, CORSERVICES_HERE));
        return;
    }
    setStep(&JobRequestPopulation::requestPopulations, "JobRequestPopulation::requestPopulations");
    setToWaiting(kStepPauseMilliseconds);
}

void JobRequestPopulation::requestPopulations()
{
    if (!readyToSend())
        return;
    if (!getClearCache() && getCache().isValid() && m_validSpaceIds.size() == 1 &&
        getCache()->find(m_validSpaceIds[0], m_cached)) {
        // The answer is at hand: the slot goes back at once for the next request.
        m_useCache = true;
        releaseSlot();
        setStep(&JobRequestPopulation::reportOutcome, "JobRequestPopulation::reportOutcome");
        setToWaiting(kStepPauseMilliseconds);
        return;
    }
    String ids;
    for (const SpaceId& spaceId : m_validSpaceIds)
        ids += (ids.isEmpty() ? "" : ",") + static_cast<const String&>(spaceId);
    const HttpGet request(getResourceUrl(ResourceId::Populations) + "?spaceIds=" + ids, getRestHeaders());
    noteRequestSent();
    getAsyncResultRest() = sendRequest(request, LogCategory::Population, "JobRequestAbtesting", 2);
    waitAsyncRest(&JobRequestPopulation::reportOutcome, "JobRequestPopulation::reportOutcome", request,
                  newObject<DefaultCSErrorHandler>(CORSERVICES_HERE, LogCategory::Population));
}

void JobRequestPopulation::reportOutcome()
{
    if (m_useCache) {
        reportSuccess(ErrorDetails(Errors::SUCCESS, "OK", CORSERVICES_HERE), m_cached);
        return;
    }
    reportAnswer(m_spaceIds.size() == 1 ? &m_spaceIds[0] : nullptr);
}

}  // namespace corservices
