// The steps of the dynamic updates.
#include "corservices/services/profile/jobs/JobApplyDynamicUpdates.h"

#include "corservices/core/errors/LibraryErrors.h"
#include "corservices/services/authentication/SessionManager.h"
#include "corservices/services/configuration/jobs/JobRequestConfig.h"
#include "corservices/services/facade/FacadeInternal.h"
#include "corservices/services/profile/jobs/JobRequestConfigMatchingPopulation.h"
#include "corservices/services/profile/jobs/JobRequestPopulation.h"

#include <corservices/services/profile/ProfileClient.h>

namespace corservices {

JobApplyDynamicUpdates::JobApplyDynamicUpdates(AsyncResultInternal<Vector<PopulationInfo>>& result,
                                               const FacadeInterface& facade,
                                               const Vector<PrimaryStoreInventoryItem>& inventory,
                                               const DynamicPopulationCustomParams& params)
    : JobCorservicesCall<Vector<PopulationInfo>>(
          result, facade, Job::Step(&JobApplyDynamicUpdates::requestConfig, "JobApplyDynamicUpdates::requestConfig"),
          kInitialWaitMilliseconds),
      m_configResult("JobRequestConfigMatchingPopulation/JobRequestConfig"),
      m_inventory(inventory),
      m_params(params),
      m_populationResult("JobRequestConfigMatchingPopulation/JobUpadePopulation")
{
}

Vector<String> JobApplyDynamicUpdates::getInventoryDurableIds(const Vector<PrimaryStoreInventoryItem>& inventory)
{
    Vector<String> ids;
    for (const PrimaryStoreInventoryItem& item : inventory) {
        if (item.m_type == PrimaryStoreInventoryItem::Durable &&
            (item.m_state == PrimaryStoreInventoryItem::ReadyToUse ||
             item.m_state == PrimaryStoreInventoryItem::DownloadRequired))
            ids.push_back(item.m_productId);
    }
    return ids;
}

void JobApplyDynamicUpdates::requestConfig()
{
    launchAndWait<JobRequestConfig>(&JobApplyDynamicUpdates::processConfigResult,
                                    "JobApplyDynamicUpdates::processConfigResult", m_configResult,
                                    static_cast<const SessionInfo*>(nullptr));
}

void JobApplyDynamicUpdates::processConfigResult()
{
    if (!m_configResult.hasSucceeded()) {
        const ErrorDetails& error = m_configResult.getError();
        log(LogLevel::Error, LogCategory::Authentication, error.m_message);
        reportError(ErrorDetails(error.m_code, error.m_message, CORSERVICES_HERE));
        return;
    }
    setConfig(m_configResult.getResult());
    if (isSwitchEnabled(FeatureSwitchId::PopulationsAutomaticUpdate))
        setStep(&JobApplyDynamicUpdates::requestConfigMatchingPopulation,
                "JobApplyDynamicUpdates::requestConfigMatchingPopulation");
    else
        setStep(&JobApplyDynamicUpdates::requestPopulation, "JobApplyDynamicUpdates::requestPopulation");
}

void JobApplyDynamicUpdates::requestConfigMatchingPopulation()
{
    if (!hasValidSession()) {
        succeedWithoutSession();
        return;
    }
    m_params.addPlatformDefaults(getSessionInfo().getSpaceId());
    m_params.addCustomDataMultiValues("CS_SDK_DURABLES", getInventoryDurableIds(m_inventory));
    log(LogLevel::Debug, LogCategory::Authentication, "RequestPrimaryStoreInventory succeeded");
    launchAndWait<JobRequestConfigMatchingPopulation>(&JobApplyDynamicUpdates::processPopulationResult,
                                                      "JobApplyDynamicUpdates::processPopulationResult",
                                                      m_populationResult, m_params, true);
}

void JobApplyDynamicUpdates::requestPopulation()
{
    if (!hasValidSession()) {
        succeedWithoutSession();
        return;
    }
    if (!isSwitchEnabled(FeatureSwitchId::PopulationsSendInPlayerStart) ||
        !isSwitchEnabled(FeatureSwitchId::PopulationsAutomaticFetch)) {
        log(LogLevel::Warning, LogCategory::Event,
            "corservices::JobApplyDynamicUpdates::requestPopulation Adding AB population to the player start event is "
            "disabled. If this is unexpected, active the feature switch in the Corservices Portal.");
        m_populationResult.setToComplete(ErrorDetails(Errors::SUCCESS, String(), CORSERVICES_HERE));
        setStep(&JobApplyDynamicUpdates::primaryStoreSyncAndSendEvent,
                "JobApplyDynamicUpdates::primaryStoreSyncAndSendEvent");
        return;
    }
    Vector<SpaceId> spaces;
    spaces.push_back(SpaceId(getPlatformConfig("spaceId")));
    ProfileClient& client = getFacade().getProfileClient();
    launchAndWait<JobRequestPopulation>(&JobApplyDynamicUpdates::processPopulationResult,
                                        "JobApplyDynamicUpdates::processPopulationResult", m_populationResult, spaces,
                                        client.getPopulationsCache(), client.takeClearPopulationsCacheFlag());
}

void JobApplyDynamicUpdates::processPopulationResult()
{
    if (m_populationResult.hasSucceeded()) {
        log(LogLevel::Debug, LogCategory::Event, "Population data retrieved with success");
    } else {
        log(LogLevel::Error, LogCategory::Event,
            String("Could not retrieve population data. Error: ") + m_populationResult.getDescription());
    }
    setStep(&JobApplyDynamicUpdates::primaryStoreSyncAndSendEvent, "JobApplyDynamicUpdates::primaryStoreSyncAndSendEvent");
}

void JobApplyDynamicUpdates::primaryStoreSyncAndSendEvent()
{
    log(LogLevel::Debug, LogCategory::Authentication, "Launch Primary-Secondary store sync and send event.");
    getSessionManager().getStore().primaryStoreSyncAndSendEvent(SpaceId(getPlatformConfig("spaceId")), m_inventory);
    reportSuccess(ErrorDetails(Errors::SUCCESS, "OK", CORSERVICES_HERE), m_populationResult.getResult());
}

void JobApplyDynamicUpdates::succeedWithoutSession()
{
    const char* text = "Can't proceed with JobApplyDynamicUpdates without a valid session.";
    log(LogLevel::Debug, LogCategory::Authentication, text);
    getSessionManager().getStore().setPrimaryStoreUpdateDone();
    m_populationResult.setToComplete(ErrorDetails(LibraryErrors::kNoSession, text, CORSERVICES_HERE));
    reportSuccess(ErrorDetails(Errors::SUCCESS, "OK", CORSERVICES_HERE), m_populationResult.getResult());
}

}  // namespace corservices
