// The session's population update.
#include "corservices/services/profile/SessionManagerProfile.h"

#include "corservices/core/helpers/ServiceRequirements.h"
#include "corservices/core/tasks/AsyncResultInternal.h"
#include "corservices/core/tasks/JobManager.h"
#include "corservices/services/FacadeInterface.h"
#include "corservices/services/facade/FacadeInternal.h"
#include "corservices/services/profile/jobs/JobRequestConfigMatchingPopulation.h"

#include <corservices/core/memory/Allocation.h>
#include <corservices/services/authentication/AuthenticationClient.h>
#include <corservices/services/configuration/ConfigurationClient.h>

namespace corservices {

namespace {

constexpr std::uint16_t kParallelSessionPopulationJobs = 2;

}  // namespace

SessionManagerProfile::SessionManagerProfile(FacadeInternal& facade)
    : m_facade(facade),
      m_jobManager(newObject<JobManager>(CORSERVICES_HERE, kParallelSessionPopulationJobs, "ProfileClient"))
{
}

SessionManagerProfile::~SessionManagerProfile()
{
    deleteObject(m_jobManager, CORSERVICES_HERE);
}

AsyncResult<Vector<PopulationInfo>> SessionManagerProfile::updatePopulationData(
    const DynamicPopulationCustomParams& params)
{
    AsyncResultInternal<Vector<PopulationInfo>> result("ProfileClient::updatePopulationData");
    if (!validateSessionCreated(m_facade.getAuthenticationClient(), result, CORSERVICES_HERE) ||
        !validateFeatureSwitch(m_facade.getConfigurationClient(), result, FeatureSwitchId::Populations,
                               LogCategory::Population))
        return result;
    // The profile client's clear flag is left alone here: the update job takes it (and resets it) when it builds
    // the population request, so a clear asked for just before, by the resume's cache pass, still empties the cache.
    m_jobManager->launchNew<JobRequestConfigMatchingPopulation>(result, "No memory for the session's population update",
                                                                FacadeInterface(m_facade), params, false);
    return result;
}

}  // namespace corservices
