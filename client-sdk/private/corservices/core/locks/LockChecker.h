// The checking record of one lock. Every lock has a level, a single bit; a higher bit is an inner lock. Per
// thread the checker keeps the OR of the levels of the checked locks the thread holds, and reports a lock taken
// from outside whose level is not above all of them: if every thread takes locks in rising order, no two threads
// can deadlock each other. A violation is logged and reported as a failed check; the lock is taken all the same.
// Level 0 is never checked.
#pragma once


#include <cstdint>

namespace corservices {

class LockChecker {
public:
    explicit LockChecker(std::uint32_t mask);

    std::uint32_t getRecursionLevel() const { return m_recursionLevel; }
    std::uint32_t getMaximumLockRecursion() const { return m_maximumLockRecursion; }
    // 0 means no limit.
    void setMaximumLockRecursion(std::uint32_t maximum) { m_maximumLockRecursion = maximum; }

    // Called by the lock around its mutex; the middle two run while the calling thread owns the mutex.
    void beforeEnter() {}
    void afterEnter();
    void beforeLeave();
    void afterLeave() {}

    // The process-wide per-thread state: created once (later calls do nothing) and destroyed by the library's
    // start and shutdown, on the host's thread. Locks taken while it does not exist (objects a host keeps after the
    // shutdown) are not checked; a lock is charged at its release only to the state its entry was counted in.
    // Asked directly without it, the state reads as 0 and writes are dropped, each reported as a failed check.
    static void createGlobals();
    static void destroyGlobals();
    static bool hasGlobals();
    static std::uint32_t getCurrentLockState();
    static void setCurrentLockState(std::uint32_t state);

private:
    void countEntry();
    void countRelease();

    bool m_active;
    std::uint32_t m_mask;
    std::uint32_t m_recursionLevel;
    std::uint32_t m_maximumLockRecursion;
    // Which creation of the per-thread state the outermost entry added the mask to; 0 when it added it to none.
    std::uint64_t m_countedGeneration;
};

}  // namespace corservices
