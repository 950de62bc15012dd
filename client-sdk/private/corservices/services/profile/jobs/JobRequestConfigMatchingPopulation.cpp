// The steps of a population update that may reload the configuration.
#include "corservices/services/profile/jobs/JobRequestConfigMatchingPopulation.h"

#include "corservices/core/log/InstancesHelper.h"
#include "corservices/core/log/RemoteLoggerHelper.h"
#include "corservices/services/authentication/SessionManager.h"
#include "corservices/services/configuration/jobs/JobRequestConfig.h"
#include "corservices/services/facade/FacadeInternal.h"
#include "corservices/services/profile/jobs/JobUpdatePopulation.h"

#include <corservices/services/profile/ProfileClient.h>

namespace corservices {

namespace {

constexpr Errors::ErrorCode kEmptyPopulationList = 1792;

}  // namespace

JobRequestConfigMatchingPopulation::JobRequestConfigMatchingPopulation(
    AsyncResultInternal<Vector<PopulationInfo>>& result, const FacadeInterface& facade,
    const DynamicPopulationCustomParams& params, bool reloadConfig)
    : JobCorservicesCall<Vector<PopulationInfo>>(
          result, facade,
          Job::Step(&JobRequestConfigMatchingPopulation::updatePopulationData,
                    "JobRequestConfigMatchingPopulation::updatePopulationData"),
          kInitialWaitMilliseconds),
      m_params(params),
      m_data("{}"),
      m_populationResult("JobRequestConfigMatchingPopulation/JobUpdatePopulation"),
      m_configResult("JobRequestConfigMatchingPopulation/JobRequestConfig"),
      m_reloadConfig(reloadConfig)
{
}

JobRequestConfigMatchingPopulation::JobRequestConfigMatchingPopulation(
    AsyncResultInternal<Vector<PopulationInfo>>& result, const FacadeInterface& facade, const Json& data,
    const SpaceId& spaceId)
    : JobCorservicesCall<Vector<PopulationInfo>>(
          result, facade,
          Job::Step(&JobRequestConfigMatchingPopulation::updatePopulationData,
                    "JobRequestConfigMatchingPopulation::updatePopulationData"),
          kInitialWaitMilliseconds),
      m_data(data),
      m_spaceId(spaceId),
      m_populationResult("JobRequestConfigMatchingPopulation/JobRequestABTesting"),
      m_configResult("JobRequestConfigMatchingPopulation/JobRequestConfig"),
      m_reloadConfig(false)
{
}

void JobRequestConfigMatchingPopulation::updatePopulationData()
{
    log(LogLevel::Debug, LogCategory::Population, "Updating Population with custom JSON data.");
    const SpaceId spaceId = m_params.getSpaceId().isDefaultGuid() ? m_spaceId : m_params.getSpaceId();
    if (!isSwitchEnabled(FeatureSwitchId::PopulationsAutomaticFetch) ||
        !isSwitchEnabled(FeatureSwitchId::PopulationsAutomaticUpdate)) {
        log(LogLevel::Warning, LogCategory::Event,
            "corservices::JobRequestConfigMatchingPopulation::updatePopulationData Adding AB population to the player "
            "start event is disabled. If this is unexpected, active the feature switch in the Corservices Portal.");
        reportSuccess(ErrorDetails(Errors::SUCCESS, "OK", CORSERVICES_HERE), Vector<PopulationInfo>());
        return;
    }
    ProfileClient& client = getFacade().getProfileClient();
    launchAndWait<JobUpdatePopulation>(&JobRequestConfigMatchingPopulation::processPopulation,
                                       "JobRequestConfigMatchingPopulation::processPopulation", m_populationResult,
                                       spaceId, client.getPopulationsCache(), client.takeClearPopulationsCacheFlag(),
                                       m_params, m_data);
}

bool JobRequestConfigMatchingPopulation::findPopulationMismatch(const Vector<PopulationInfo>& populations)
{
    const SmartPtr<ConfigInfo> config = getSessionManager().getConfigInfo();
    if (!config.isValid())
        return false;
    for (const PopulationInfo& population : populations) {
        const auto related = config->m_relatedPopulations.find(population.m_subject);
        if (related == config->m_relatedPopulations.end() || related->second == population.m_name)
            continue;
        const String text = "Difference found in config's Related population: " + related->second +
                            " vs Assigned population name: " + population.m_name + ". Will retrieve new config.";
        CORSERVICES_LOG(LogLevel::Info, LogCategory::Configuration, text);
        if (RemoteLoggerHelper::isRemoteLogEnabled(getFacade(), LogLevel::Info))
            InstancesHelper::sendRemoteLog(getFacade(), LogLevel::Info, LogCategory::Configuration, text, Json("{}"));
        return true;
    }
    return false;
}

void JobRequestConfigMatchingPopulation::processPopulation()
{
    if (!m_populationResult.hasSucceeded()) {
        const ErrorDetails& error = m_populationResult.getError();
        log(LogLevel::Error, LogCategory::Population, error.m_message);
        reportError(ErrorDetails(error.m_code, error.m_message, CORSERVICES_HERE));
        return;
    }
    const Vector<PopulationInfo>& populations = m_populationResult.getResult();
    if (!m_reloadConfig) {
        log(LogLevel::Debug, LogCategory::Population, "Population was updated and skipping config reload.");
        reportSuccess(ErrorDetails(Errors::SUCCESS, "OK", CORSERVICES_HERE), populations);
        return;
    }
    if (populations.empty()) {
        const char* text = "Call to request population return empty list.";
        log(LogLevel::Error, LogCategory::Population, text);
        reportError(ErrorDetails(kEmptyPopulationList, text, CORSERVICES_HERE));
        return;
    }
    if (!findPopulationMismatch(populations)) {
        log(LogLevel::Debug, LogCategory::Population, "No changes in Population(s). No need to retrieve configuration.");
        reportSuccess(ErrorDetails(Errors::SUCCESS, "OK", CORSERVICES_HERE), populations);
        return;
    }
    m_configResult = AsyncResultInternal<ConfigInfo>("JobRequestConfigMatchingPopulation/JobRequestConfig");
    launchAndWait<JobRequestConfig>(&JobRequestConfigMatchingPopulation::processGetConfig,
                                    "JobRequestConfigMatchingPopulation::processGetConfig", m_configResult,
                                    static_cast<const SessionInfo*>(nullptr));
}

void JobRequestConfigMatchingPopulation::processGetConfig()
{
    if (!m_configResult.hasSucceeded()) {
        const ErrorDetails& error = m_configResult.getError();
        log(LogLevel::Error, LogCategory::Population, error.m_message);
        reportError(ErrorDetails(error.m_code, error.m_message, CORSERVICES_HERE));
        return;
    }
    setConfig(m_configResult.getResult());
    reportSuccess(ErrorDetails(Errors::SUCCESS, "OK", CORSERVICES_HERE), m_populationResult.getResult());
}

}  // namespace corservices
