// The leaderboard client's requests: their checks on the caller's thread, then one job each.
#include <corservices/services/leaderboard/LeaderboardClient.h>

#include "corservices/core/helpers/ServiceRequirements.h"
#include "corservices/core/log/LogStatement.h"
#include "corservices/core/tasks/AsyncResultInternal.h"
#include "corservices/core/tasks/JobManager.h"
#include "corservices/services/FacadeInterface.h"
#include "corservices/services/configuration/ConfigurationHelper.h"
#include "corservices/services/facade/FacadeInternal.h"
#include "corservices/services/leaderboard/LeaderboardClientChecks.h"
#include "corservices/services/leaderboard/LeaderboardErrorHandler.h"
#include "corservices/services/leaderboard/jobs/JobRequestLeaderboard.h"
#include "corservices/services/leaderboard/jobs/JobRequestLeaderboardCentered.h"
#include "corservices/services/leaderboard/jobs/JobRequestLeaderboardPrediction.h"
#include "corservices/services/leaderboard/jobs/JobRequestLeaderboardProfiles.h"

#include <corservices/services/authentication/AuthenticationClient.h>
#include <corservices/services/configuration/ConfigurationClient.h>

namespace corservices {

namespace {

constexpr std::uint16_t kParallelLeaderboardJobs = 4;

// Fails `result` with the leaderboard's invalid-request code and `text`, logged first.
template <class Result>
bool refuseLeaderboardRequest(Result& result, const String& text)
{
    CORSERVICES_LOG(LogLevel::Error, LogCategory::Leaderboard, text);
    result.setToComplete(ErrorDetails(LeaderboardErrorHandler::kLeaderboardInvalidRequest, text, CORSERVICES_HERE));
    return false;
}

template <class Result>
bool validateLeaderboardName(Result& result, const String& name)
{
    return !name.isEmpty() || refuseLeaderboardRequest(result, "The leaderboard name to be search is empty");
}

template <class Result>
bool validateLeaderboardPeriod(Result& result, int period)
{
    return period <= 0 ||
           refuseLeaderboardRequest(result, String::formatText("Invalid period: %d, cannot be greater that 0.", period));
}

// The service's preconditions: a session (unless `withSession` is false), a valid space (the default one replaced
// by the configured space, left in `finalSpace`) and `featureSwitch` on.
template <class Result>
bool validateLeaderboardService(FacadeInternal& facade, Result& result, bool withSession, const SpaceId& spaceId,
                                FeatureSwitchId::Enum featureSwitch, SpaceId& finalSpace)
{
    if (withSession && !validateServiceRequirements(facade.getAuthenticationClient(), result, CORSERVICES_HERE))
        return false;
    ConfigurationClient& configuration = facade.getConfigurationClient();
    finalSpace = ConfigurationHelper::getFinalSpaceId(configuration, spaceId);
    return validateSpaceId(result, finalSpace, LogCategory::Leaderboard,
                           LeaderboardErrorHandler::kLeaderboardInvalidRequest) &&
           validateFeatureSwitch(configuration, result, featureSwitch, LogCategory::Leaderboard);
}

}  // namespace

const std::uint32_t LeaderboardClient::s_LIMIT_DEFAULT_VALUE = 10;
const std::int32_t LeaderboardClient::s_PERIOD_DEFAULT_VALUE = 0;
const std::uint32_t LeaderboardClient::s_RADIUS_DEFAULT_VALUE = 5;
const std::uint32_t LeaderboardClient::s_RANK_DEFAULT_VALUE = 1;

LeaderboardClient::LeaderboardClient(FacadeInternal& facade)
    : m_facade(facade),
      m_jobManager(newObject<JobManager>(CORSERVICES_HERE, kParallelLeaderboardJobs, "LeaderboardClient"))
{
}

LeaderboardClient::~LeaderboardClient()
{
    deleteObject(m_jobManager, CORSERVICES_HERE);
}

AsyncResult<LeaderboardInfo> LeaderboardClient::requestLeaderboard(const String& name,
                                                                   const Vector<unsigned int>& percentiles, int period,
                                                                   const SpaceId& spaceId)
{
    if (percentiles.empty()) {
        AsyncResultInternal<LeaderboardInfo> refused("corservices::LeaderboardClient::requestLeaderboard");
        refuseLeaderboardRequest(refused, "Invalid percentiles list, cannot be empty");
        return refused;
    }
    return requestLeaderboardInternal(name, period, ResultRange(0, 20), percentiles, spaceId);
}

AsyncResult<LeaderboardInfo> LeaderboardClient::requestLeaderboard(const String& name, int period,
                                                                   const ResultRange& range, const SpaceId& spaceId)
{
    return requestLeaderboardInternal(name, period, range, Vector<unsigned int>(), spaceId);
}

AsyncResult<LeaderboardInfo> LeaderboardClient::requestLeaderboardInternal(const String& name, int period,
                                                                           const ResultRange& range,
                                                                           const Vector<unsigned int>& percentiles,
                                                                           const SpaceId& spaceId)
{
    AsyncResultInternal<LeaderboardInfo> result("corservices::LeaderboardClient::requestLeaderboardInternal");
    SpaceId finalSpace;
    if (!validateLeaderboardService(m_facade, result, true, spaceId, FeatureSwitchId::LeaderboardMe, finalSpace) ||
        !validateLeaderboardName(result, name) || !validateLeaderboardPeriod(result, period))
        return result;
    m_jobManager->launchNew<JobRequestLeaderboard>(result, "No memory for the leaderboard request",
                                                   FacadeInterface(m_facade), name, period, range, percentiles,
                                                   finalSpace);
    return result;
}

AsyncResult<LeaderboardInfo> LeaderboardClient::requestLeaderboardCentered(const String& name, int period,
                                                                           unsigned int radius, const SpaceId& spaceId)
{
    AsyncResultInternal<LeaderboardInfo> result("corservices::LeaderboardClient::requestLeaderboardCentered");
    SpaceId finalSpace;
    if (!validateLeaderboardService(m_facade, result, true, spaceId, FeatureSwitchId::LeaderboardMe, finalSpace) ||
        !validateLeaderboardName(result, name) || !validateLeaderboardPeriod(result, period))
        return result;
    m_jobManager->launchNew<JobRequestLeaderboardCentered>(result, "No memory for the leaderboard request",
                                                           FacadeInterface(m_facade), name, period, radius, finalSpace);
    return result;
}

AsyncResult<LeaderboardInfo> LeaderboardClient::requestLeaderboardProfiles(const String& name,
                                                                           const Vector<ProfileId>& profileIds,
                                                                           int period, const SpaceId& spaceId)
{
    AsyncResultInternal<LeaderboardInfo> result("corservices::LeaderboardClient::requestLeaderboardProfiles");
    SpaceId finalSpace;
    if (!validateLeaderboardService(m_facade, result, true, spaceId, FeatureSwitchId::LeaderboardMe, finalSpace) ||
        !LeaderboardClientPrivate_BF::validateProfileIdCount(result, profileIds) ||
        !validateLeaderboardName(result, name) || !validateLeaderboardPeriod(result, period))
        return result;
    m_jobManager->launchNew<JobRequestLeaderboardProfiles>(result, "No memory for the leaderboard request",
                                                           FacadeInterface(m_facade), name, profileIds, period,
                                                           finalSpace);
    return result;
}

AsyncResult<LeaderboardPrediction> LeaderboardClient::requestPrediction(const String& name, const String& value,
                                                                        const SpaceId& spaceId)
{
    AsyncResultInternal<LeaderboardPrediction> result("LeaderboardClient::requestPrediction");
    SpaceId finalSpace;
    if (!validateLeaderboardService(m_facade, result, false, spaceId, FeatureSwitchId::LeaderboardSpaces, finalSpace) ||
        !validateLeaderboardName(result, name))
        return result;
    m_jobManager->launchNew<JobRequestLeaderboardPrediction>(result, "No memory for the prediction request",
                                                             FacadeInterface(m_facade), name, value, finalSpace);
    return result;
}

}  // namespace corservices
