// The lock-order checks at a lock's outermost entry and release, and the per-thread lock state behind them.
#include "corservices/core/locks/LockChecker.h"

#include "corservices/core/errors/SdkAssert.h"
#include "corservices/core/log/LogStatement.h"

#include <atomic>

namespace corservices {

namespace {

// Which creation of the per-thread state is current: 0 while there is none (the library is not started, or is shut
// down and a host uses objects it kept). Every creation takes a new number, so a lock counted in one state is never
// charged to a later one.
std::atomic<std::uint64_t> s_currentGeneration{0};
std::atomic<std::uint64_t> s_lastGeneration{0};

// Each thread's OR of the levels it holds, with the creation it belongs to. Kept by the thread itself, so taking a
// lock costs no shared lock and no shared write; a value from an earlier creation reads as a fresh 0. Being plain
// thread storage, it cannot be freed under a thread that reads it while the state is torn down.
struct ThreadLockState {
    std::uint64_t generation = 0;
    std::uint32_t levels = 0;
};
thread_local ThreadLockState t_lockState;

// The calling thread's levels in the current state and that state's number, or null and 0 when there is none.
std::uint32_t* currentThreadLevels(std::uint64_t& generation)
{
    generation = s_currentGeneration.load(std::memory_order_acquire);
    if (generation == 0)
        return nullptr;
    ThreadLockState& state = t_lockState;
    if (state.generation != generation) {
        state.generation = generation;
        state.levels = 0;
    }
    return &state.levels;
}

}  // namespace

LockChecker::LockChecker(std::uint32_t mask)
    : m_active(false), m_mask(mask), m_recursionLevel(0), m_maximumLockRecursion(0), m_countedGeneration(0)
{
}

void LockChecker::afterEnter()
{
    if (m_recursionLevel == 0 && m_mask != 0) {
        m_active = true;
        countEntry();
    }
    ++m_recursionLevel;
    CORSERVICES_CHECK(m_maximumLockRecursion == 0 || m_recursionLevel <= m_maximumLockRecursion,
                      (StringStream() << "Maximum number of lock recursion reached: " << m_maximumLockRecursion)
                          .getContent()
                          .getUtf8(),
                      "m_maximumLockRecursion == 0 || m_recursionLevel <= m_maximumLockRecursion");
}

void LockChecker::beforeLeave()
{
    const std::uint32_t levelBefore = m_recursionLevel;
    --m_recursionLevel;
    if (m_active && levelBefore == 1 && m_mask != 0)
        countRelease();
}

void LockChecker::countEntry()
{
    std::uint32_t* value = currentThreadLevels(m_countedGeneration);
    // Without the state there is no order to check: the library is not started, or is shut down and the host uses
    // an object it kept.
    if (!value)
        return;
    const std::uint32_t state = *value;
    *value = state | m_mask;
    if (m_mask > state)
        return;
    CORSERVICES_LOG(LogLevel::Debug, LogCategory::Core,
                    "Possibility of dead lock: " << "Mask: " << hex << m_mask << ", " << "State: " << state << ", "
                                                 << "Checker instance: " << static_cast<const void*>(this));
    CORSERVICES_CHECK(m_mask > state,
                      (StringStream() << "Possibility of dead lock: Mask shall not be lower than current lock state. "
                                      << "Mask: " << hex << m_mask << ", State: " << state)
                          .getContent()
                          .getUtf8(),
                      "mask > currentLockState");
}

void LockChecker::countRelease()
{
    const std::uint64_t counted = m_countedGeneration;
    m_countedGeneration = 0;
    std::uint64_t generation = 0;
    std::uint32_t* value = currentThreadLevels(generation);
    // Charged only to the state the entry was counted in: there may be none now, or a newer one that never saw the
    // entry.
    if (!value || generation != counted)
        return;
    const std::uint32_t state = *value;
    *value = state & ~m_mask;
    if ((state & m_mask) != 0)
        return;
    CORSERVICES_LOG(LogLevel::Debug, LogCategory::Core,
                    "Invalid state: The mask we are about to leave is not part of the current state.");
    CORSERVICES_LOG(LogLevel::Debug, LogCategory::Core, "Current mask: " << hex << m_mask);
    CORSERVICES_LOG(LogLevel::Debug, LogCategory::Core, "Current lock state: " << hex << state);
    CORSERVICES_LOG(LogLevel::Debug, LogCategory::Core, "Current recursion level: " << hex << m_recursionLevel);
    CORSERVICES_LOG(LogLevel::Debug, LogCategory::Core, "Locker checker instance: " << static_cast<const void*>(this));
    CORSERVICES_CHECK((m_mask & state) != 0,
                      "Invalid state: The mask we are about to leave is not part of the current state.",
                      "(mask & currentLockState) != 0");
}

void LockChecker::createGlobals()
{
    if (s_currentGeneration.load() != 0)
        return;
    s_currentGeneration.store(s_lastGeneration.fetch_add(1) + 1, std::memory_order_release);
}

void LockChecker::destroyGlobals()
{
    s_currentGeneration.store(0, std::memory_order_release);
}

bool LockChecker::hasGlobals()
{
    return s_currentGeneration.load() != 0;
}

std::uint32_t LockChecker::getCurrentLockState()
{
    std::uint64_t generation = 0;
    const std::uint32_t* value = currentThreadLevels(generation);
    CORSERVICES_CHECK(value != nullptr, "LockChecker::createGlobals must be called before getCurrentLockState.",
                      "LockChecker_BF::s_lockState != 0");
    return value ? *value : 0;
}

void LockChecker::setCurrentLockState(std::uint32_t lockState)
{
    std::uint64_t generation = 0;
    std::uint32_t* value = currentThreadLevels(generation);
    if (value)
        *value = lockState;
    CORSERVICES_CHECK(value != nullptr, "LockChecker::createGlobals must be called before setCurrentLockState.",
                      "LockChecker_BF::s_lockState != 0");
}

}  // namespace corservices
