// The instance's server clock as a calendar time.
#include "corservices/core/helpers/ServerClockNow.h"

#include "corservices/core/chrono/ClockServer.h"
#include "corservices/core/chrono/ClockSystem.h"

#include <corservices/core/helpers/InstancesManager.h>

namespace corservices {

DateTime serverClockNow()
{
    InstancesManager* instance = InstancesManager::getInstanceNoCheck();
    if (!instance)
        return DateTime();
    return DateTime(ClockSystem::getUniversalTimeComponents(instance->getServerClock().getTime()));
}

}  // namespace corservices
