// Event time texts and the clock offset.
#include "corservices/services/event/EventTimestamp.h"

#include "corservices/core/chrono/ClockServer.h"
#include "corservices/core/chrono/ClockSystem.h"

#include <corservices/core/helpers/InstancesManager.h>

#include <ctime>

namespace corservices {

String formatEventTimestamp(std::uint64_t nanosecondsSince1970)
{
    constexpr std::uint64_t kNanosecondsPerSecond = 1000000000ull;
    constexpr std::uint64_t kNanosecondsPerMillisecond = 1000000ull;
    const tm utc = ClockSystem::getUniversalTimeComponents(TimePoint<ClockSystem>(NanoDuration(nanosecondsSince1970)));
    const unsigned milliseconds =
        static_cast<unsigned>((nanosecondsSince1970 % kNanosecondsPerSecond) / kNanosecondsPerMillisecond);
    return String::formatText("%04d-%02d-%02dT%02d:%02d:%02d.%03uZ", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                              utc.tm_hour, utc.tm_min, utc.tm_sec, milliseconds);
}

std::uint64_t readEventClockNanoseconds()
{
    InstancesManager* instance = InstancesManager::getInstanceNoCheck();
    const TimePoint<ClockSystem> now = instance ? instance->getSystemClock().getTimeHD() : ClockSystem::getTime();
    return now.getTimeSinceOrigin().getCount();
}

EventClockOffset EventClockOffset::readNow()
{
    EventClockOffset offset;
    InstancesManager* instance = InstancesManager::getInstanceNoCheck();
    if (!instance)
        return offset;
    const ClockServer& serverClock = instance->getServerClock();
    offset.m_isSynchronised = serverClock.isTimeSync();
    const std::uint64_t server = serverClock.getTime().getTimeSinceOrigin().getCount();
    const std::uint64_t system = ClockSystem::getTime().getTimeSinceOrigin().getCount();
    offset.m_offsetNanoseconds = static_cast<std::int64_t>(server - system);
    return offset;
}

}  // namespace corservices
