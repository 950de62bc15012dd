// Calendar readings of the server clock.
#include <corservices/ServerTimeHelper.h>

#include "corservices/core/chrono/ClockServer.h"
#include "corservices/core/chrono/ClockSystem.h"
#include "corservices/core/errors/SdkAssert.h"

#include <corservices/core/helpers/InstancesManager.h>

namespace corservices {

namespace {

// The synchronised server clock, or null.
const ClockServer* synchronisedClock()
{
    InstancesManager* instance = InstancesManager::getInstanceNoCheck();
    if (!instance || !instance->getServerClock().isTimeSync())
        return nullptr;
    return &instance->getServerClock();
}

DateTime checked(const DateTime& serverTime)
{
    CORSERVICES_CHECK(serverTime.isValid(), "The server time is not valid.", "serverTime.isValid()");
    return serverTime;
}

}  // namespace

DateTime ServerTimeHelper::getServerTime()
{
    const ClockServer* clock = synchronisedClock();
    return clock ? checked(DateTime(ClockSystem::getUniversalTimeComponents(clock->getTime()))) : DateTime();
}

DateTime ServerTimeHelper::getAdjustedLocalTime()
{
    const ClockServer* clock = synchronisedClock();
    return clock ? checked(DateTime(ClockSystem::getLocalTimeComponents(clock->getTime()))) : DateTime();
}

}  // namespace corservices
