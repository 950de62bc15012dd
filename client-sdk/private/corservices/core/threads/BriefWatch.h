// A thread about to sleep until another thread has done something first watches for it for a short while: seeing
// it while still running spares the wake-up of a sleeping thread, which on a busy or virtual machine costs far more
// than the watch. The watch yields rather than spins, so a thread waiting for the processor (perhaps the one being
// watched for) gets it, and it is bounded by the real clock: the library's clock is replaceable, and one that a
// test holds still must not keep a thread watching.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>

namespace corservices {

// True as soon as `done` answers true, false once `length` has passed without.
template <class Predicate>
bool watchBriefly(std::chrono::nanoseconds length, Predicate done)
{
    if (done())
        return true;
    const auto until = std::chrono::steady_clock::now() + length;
    while (std::chrono::steady_clock::now() < until) {
        std::this_thread::yield();
        if (done())
            return true;
    }
    return false;
}

// Whether the waits of one kind are worth watching: watches that keep running out only burn processor time, so
// after a few in a row the waiters go to sleep at once, until a wait that a watch would have spared shows that
// what they wait for comes soon again. Shared by the threads that wait alike; any thread.
class WatchStreak {
public:
    static constexpr std::uint32_t kMissesBeforeSleepingAtOnce = 3;

    bool isWorthWatching() const { return m_misses.load(std::memory_order_relaxed) < kMissesBeforeSleepingAtOnce; }
    // How a watch ended, or a wait that was not watched: `soon` when what it waited for came within a watch's
    // length.
    void record(bool soon)
    {
        if (soon)
            m_misses.store(0, std::memory_order_relaxed);
        else if (isWorthWatching())
            m_misses.fetch_add(1, std::memory_order_relaxed);
    }

private:
    std::atomic<std::uint32_t> m_misses{0};
};

}  // namespace corservices
