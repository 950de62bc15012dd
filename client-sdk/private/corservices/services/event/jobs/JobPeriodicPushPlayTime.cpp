// The periodic play-time event.
#include "corservices/services/event/jobs/JobPeriodicPushPlayTime.h"

#include "corservices/services/event/EventClientImpl.h"
#include "corservices/services/facade/FacadeInternal.h"

#include <corservices/services/event/EventInfoPlayerPlayTime.h>

namespace corservices {

JobPeriodicPushPlayTime::JobPeriodicPushPlayTime(AsyncResultInternal<void*>& result, FacadeInternal& facade)
    : JobAsync<void*>(result,
                      Job::Step(&JobPeriodicPushPlayTime::pushPlayTime, "JobPeriodicPushPlayTime::pushPlayTime"), 10),
      m_facade(facade)
{
}

void JobPeriodicPushPlayTime::pushPlayTime()
{
    EventClientImpl& events = m_facade.getEventClient().getEventClientImpl();
    const EventQueue::PlayTime playTime = events.getEventQueue().getPlayTime();
    events.pushEvent(EventInfoPlayerPlayTime(static_cast<std::int32_t>(playTime.absolute),
                                             static_cast<std::int32_t>(playTime.relative)));
    const Optional<std::int32_t> period = events.getEventConfig().getPlaytimeEventPeriodSeconds();
    std::uint64_t wait = kDefaultPeriodMilliseconds;
    if (period.isSpecified() && period.value() > 0)
        wait = static_cast<std::uint64_t>(period.value()) * 1000u;
    setToWaiting(wait);
}

}  // namespace corservices
