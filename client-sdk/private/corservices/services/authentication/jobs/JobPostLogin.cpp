// The post-login steps.
#include "corservices/services/authentication/jobs/JobPostLogin.h"

#include "corservices/core/log/RemoteLoggerSdk.h"
#include "corservices/services/authentication/SessionManager.h"
#include "corservices/services/event/EventClientImpl.h"
#include "corservices/services/facade/FacadeInternal.h"
#include "corservices/services/profile/jobs/JobApplyDynamicUpdates.h"
#include "corservices/services/profile/jobs/JobUpdatePopulation.h"

namespace corservices {

JobPostLogin::JobPostLogin(AsyncResultInternal<void*>& result, const FacadeInterface& facade,
                           const Vector<PrimaryStoreInventoryItem>& inventory, const Vector<PopulationInfo>& populations,
                           const DynamicPopulationCustomParams& customParams)
    : JobCorservicesCall<void*>(result, facade,
                                Job::Step(&JobPostLogin::initiateConnection, "JobPostLogin::initiateConnection"),
                                kInitialWaitMilliseconds),
      m_inventory(inventory),
      m_populations(populations),
      m_customParams(customParams),
      m_populationRequest("JobPostLogin/JobRequestPopulation")
{
}

void JobPostLogin::initiateConnection()
{
    log(LogLevel::Debug, LogCategory::Authentication, "Initiating connections");
    getSessionManager().restartExtendSessionJob();
    getFacade().getRemoteLoggerInstance().onActiveSession(*this);
    initWebSocketOnLogin();
    setToWaiting(kInitialWaitMilliseconds);
    if (isSwitchEnabled(FeatureSwitchId::PopulationsAutomaticUpdate))
        setStep(&JobPostLogin::retrievePopulationIfSpaceIdChanged, "JobPostLogin::retrievePopulationIfSpaceIdChanged");
    else
        setStep(&JobPostLogin::startEventsSession, "JobPostLogin::startEventsSession");
}

void JobPostLogin::retrievePopulationIfSpaceIdChanged()
{
    const SpaceId configured(getPlatformConfig("spaceId"));
    const SpaceId current = getSessionInfo().getSpaceId();
    if (configured != current) {
        StringStream text;
        text << "Difference found in config's SpaceId: " << configured << " vs default's SpaceId: " << current
             << ". Will retrieve new population.";
        log(LogLevel::Info, LogCategory::Authentication, text.getContent());
        setStep(&JobPostLogin::updatePopulation, "JobPostLogin::updatePopulation");
        return;
    }
    setToWaiting(kInitialWaitMilliseconds);
    setStep(&JobPostLogin::startEventsSession, "JobPostLogin::startEventsSession");
}

void JobPostLogin::updatePopulation()
{
    m_customParams.setSpaceId(SpaceId(getPlatformConfig("spaceId")));
    m_customParams.addCustomDataMultiValues("CS_SDK_DURABLES", JobApplyDynamicUpdates::getInventoryDurableIds(m_inventory));
    ProfileClient& client = getFacade().getProfileClient();
    launchAndWait<JobUpdatePopulation>(&JobPostLogin::processPopulation, "JobPostLogin::processPopulation",
                                       m_populationRequest, m_customParams.getSpaceId(), client.getPopulationsCache(),
                                       client.takeClearPopulationsCacheFlag(), m_customParams, Json("{}"));
}

void JobPostLogin::processPopulation()
{
    if (m_populationRequest.hasSucceeded())
        m_populations = m_populationRequest.getResult();
    else
        log(LogLevel::Error, LogCategory::Authentication, "Could not retrieve population.");
    setToWaiting(kInitialWaitMilliseconds);
    setStep(&JobPostLogin::startEventsSession, "JobPostLogin::startEventsSession");
}

void JobPostLogin::startEventsSession()
{
    getFacade().getEventClient().getEventClientImpl().startEventSession(m_populations);
    log(LogLevel::Debug, LogCategory::Authentication, "A session for the current profile has started.");
    reportSuccess(ErrorDetails(Errors::SUCCESS, "OK", CORSERVICES_HERE));
}

}  // namespace corservices
