// The host's state reports, and the development accounts.
#include <corservices/PlatformHelper.h>

#include "corservices/ApplicationStateManager.h"
#include "corservices/core/log/LogStatement.h"
#include "corservices/core/memory/MakeOwned.h"
#include "corservices/core/notifications/NotificationSourceImpl.h"
#include "corservices/core/tasks/AsyncResultInternal.h"
#include "corservices/services/facade/FacadeInternal.h"
#include "corservices/services/user/jobs/JobCreateVantapassAccountForDevelopment.h"

#include <corservices/core/helpers/InstancesManager.h>
#include <corservices/core/memory/Allocation.h>

namespace corservices {

namespace {

// The e-mail domain of the maker's test accounts: a setting of the deployment.
constexpr const char* kTestAccountSuffix = "@test-accounts.corservices.example";

std::int32_t toStateNotificationType(std::int32_t state)
{
    return state >= PlatformHelper::Foreground && state <= PlatformHelper::Suspended ? state + 1 : 0;
}

}  // namespace

PlatformHelper::State PlatformHelper::getState()
{
    InstancesManager* instance = InstancesManager::getInstanceNoCheck();
    if (!instance) {
        CORSERVICES_LOG(LogLevel::Error, LogCategory::Core, "Instance manager not available.");
        return Unavailable;
    }
    return instance->getApplicationStateManager().getState();
}

AsyncResultBatch<Facade*, void*> PlatformHelper::changeState(State state)
{
    AsyncResultInternal<Map<Facade*, AsyncResult<void*>>> internal("corservices::PlatformHelper::changeStateImpl");
    AsyncResultBatch<Facade*, void*> result(internal);
    InstancesManager* instance = InstancesManager::getInstanceNoCheck();
    if (!instance) {
        internal.setToComplete(ErrorDetails(1, "Instance manager couldn't be retrieved.", CORSERVICES_HERE));
        return result;
    }
    // The listeners hear of the request before the state moves, whatever the transition's outcome.
    instance->getStateNotificationSource().getInternal().pushNotification(
        StateNotification(toStateNotificationType(state)));
    return instance->getApplicationStateManager().transitionTo(result, *instance, state);
}

AsyncResult<UserInfoCreation> PlatformHelper::createVantapassAccountForDevelopment(const String& nameOnPlatform,
                                                                                 const String& password)
{
    AsyncResultInternal<UserInfoCreation> result("PlatformHelper::createUser");
    UserInfoCreation account;
    account.m_nameOnPlatform = nameOnPlatform;
    account.m_password = password;
    account.m_isPasswordGenerationRequested = false;
    account.m_email = nameOnPlatform + kTestAccountSuffix;
    account.m_dateOfBirth = Date(1970, 2, 1);
    account.m_age = 32;
    account.m_ageGroup = 3;
    account.m_firstName = nameOnPlatform;
    account.m_lastName = kTestAccountSuffix;
    account.m_gender = 0;
    FacadeInternal* facade = makeOwned<FacadeInternal>();
    const SmartPtr<FacadeInternal> owner(facade);
    result.startTask(SmartPtr<Job>(newObject<JobCreateVantapassAccountForDevelopment>(CORSERVICES_HERE, result, *facade, account)));
    return result;
}

}  // namespace corservices
