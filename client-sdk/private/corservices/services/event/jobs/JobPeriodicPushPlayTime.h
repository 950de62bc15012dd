// The periodic play-time event: the queue's play time is pushed as a player.stats.playtime event, then again after
// every play-time period of the events configuration (5 minutes when it sets none), until the job is cancelled.
#pragma once

#include "corservices/core/tasks/JobAsync.h"

namespace corservices {

class FacadeInternal;

class JobPeriodicPushPlayTime : public JobAsync<void*> {
public:
    static constexpr std::uint64_t kDefaultPeriodMilliseconds = 300000;

    JobPeriodicPushPlayTime(AsyncResultInternal<void*>& result, FacadeInternal& facade);

private:
    void pushPlayTime();

    FacadeInternal& m_facade;
};

}  // namespace corservices
