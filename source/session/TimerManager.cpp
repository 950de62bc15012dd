// The game's timer list.
#include "source/session/TimerManager.h"

#include "engine/core/BaseApp.h"

#include <algorithm>
#include <utility>

namespace {

// Keeps timers in due order against the tick of the active timing system. Insertion finds the
// place by due time, an update looks at the front entry alone, and a repeating timer goes back
// through the same insertion.
uint32_t TimerNow() { return GetTick(GetTiming()); }

}  // namespace

TimerHandle TimerManager::AddTimer(int32_t intervalMs, bool repeat, std::function<bool()> callback)
{
    auto timer = std::make_shared<Timer>();
    timer->interval = intervalMs;
    timer->due = TimerNow() + static_cast<uint32_t>(intervalMs);
    timer->repeat = repeat ? 1 : 0;
    timer->callback = std::move(callback);
    Insert(timer);
    return timer;
}

void TimerManager::RemoveTimer(const TimerHandle& timer) { m_timers.remove(timer); }

void TimerManager::Insert(const TimerHandle& timer)
{
    const auto later = std::find_if(m_timers.begin(), m_timers.end(),
                                    [&](const TimerHandle& other) { return other->due > timer->due; });
    m_timers.insert(later, timer);
}

void TimerManager::Update()
{
    if (m_timers.empty())
        return;
    const uint32_t now = TimerNow();
    TimerHandle first = m_timers.front();
    if (now < first->due)
        return;
    // Taken out before the call, so a callback that removes its own timer finds nothing; returning
    // false is what ends it.
    m_timers.pop_front();
    const bool goOn = first->callback();
    if (!first->repeat || !goOn)
        return;
    // Counted from after the callback, so a late run shifts the schedule.
    first->due = TimerNow() + static_cast<uint32_t>(first->interval);
    Insert(first);
}

TimerManager* GetTimerManager()
{
    static TimerManager* manager = new TimerManager;
    return manager;
}
