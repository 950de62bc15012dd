// The place of a watch that a library thread calls between two steps, and that a test sets and removes while the
// library runs: a removal returns only once no thread is inside the watch any more, so a watch may end as soon as it
// was removed, whatever calls were still on their way to it. The library sets none; without one a call costs a
// shared lock.
#pragma once

#include <mutex>
#include <shared_mutex>

namespace corservices {

template <class Watch>
class WatchSlot {
public:
    // Null removes the watch, waiting for the calls inside it.
    void set(Watch* watch)
    {
        std::unique_lock hold(m_mutex);
        m_watch = watch;
    }
    // Calls `step(watch)` when a watch is set; it stays set until `step` returned.
    template <class Step>
    void call(Step&& step)
    {
        std::shared_lock hold(m_mutex);
        if (m_watch != nullptr)
            step(*m_watch);
    }

private:
    std::shared_mutex m_mutex;
    Watch* m_watch = nullptr;
};

}  // namespace corservices
