// The process-wide list of timers, sorted by due time (equal due times keep their insertion order),
// driven once per frame by the game logic. At most one timer fires per update. Game thread only.
#pragma once

#include "source/session/Timer.h"

#include <cstddef>
#include <list>

class TimerManager {
public:
    // A timer due `intervalMs` from now on the active timing system, inserted in order. The caller
    // keeps the handle; `callback` must be callable.
    TimerHandle AddTimer(int32_t intervalMs, bool repeat, std::function<bool()> callback);
    // Takes every entry holding this timer out of the list; a timer not in it is ignored.
    void RemoveTimer(const TimerHandle& timer);
    // Fires the first timer when it is due and re-arms it when it repeats and asked to go on.
    void Update();

    size_t GetTimerCount() const { return m_timers.size(); }

private:
    void Insert(const TimerHandle& timer);

    std::list<TimerHandle> m_timers;
};

// The single manager, made on the first call.
TimerManager* GetTimerManager();
