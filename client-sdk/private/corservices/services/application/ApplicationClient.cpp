// The application client's request.
#include <corservices/services/application/ApplicationClient.h>

#include "corservices/core/helpers/ServiceRequirements.h"
#include "corservices/core/tasks/AsyncResultInternal.h"
#include "corservices/core/tasks/JobManager.h"
#include "corservices/services/application/ApplicationErrorHandler.h"
#include "corservices/services/application/jobs/JobRequestApplicationMetadata.h"
#include "corservices/services/facade/FacadeInternal.h"

#include <corservices/services/authentication/AuthenticationClient.h>
#include <corservices/services/configuration/ConfigurationClient.h>

namespace corservices {

ApplicationClient::ApplicationClient(FacadeInternal& facade)
    : m_facade(facade), m_jobManager(newObject<JobManager>(CORSERVICES_HERE, 1, "ApplicationClient"))
{
}

ApplicationClient::~ApplicationClient()
{
    deleteObject(m_jobManager, CORSERVICES_HERE);
}

AsyncResult<ApplicationInfo> ApplicationClient::requestInfo(const ApplicationId& applicationId)
{
    AsyncResultInternal<ApplicationInfo> result("corservices::ApplicationClient::requestInfo");
    if (!validateServiceRequirements(m_facade.getAuthenticationClient(), result, CORSERVICES_HERE))
        return result;
    ConfigurationClient& configuration = m_facade.getConfigurationClient();
    const ApplicationId id = applicationId.isDefaultGuid() ? configuration.getApplicationId() : applicationId;
    if (!validateFeatureSwitch(configuration, result, FeatureSwitchId::ApplicationInformation,
                               LogCategory::ApplicationInformation) ||
        !validateApplicationId(result, id, LogCategory::ApplicationInformation,
                               ApplicationErrorHandler::kInvalidApplicationId))
        return result;
    m_jobManager->launch(result, SmartPtr<Job>(newObject<JobRequestApplicationMetadata>(CORSERVICES_HERE, result,
                                                                                        m_facade, id)));
    return result;
}

}  // namespace corservices
