// The lock-order checks at a lock's outermost entry and release, and the per-thread lock state behind them.
#include <corservices/core/locks/LockChecker.h>

#include "corservices/core/errors/SdkAssert.h"
#include "corservices/core/locks/ThreadVariable.h"
#include "corservices/core/log/LogStatement.h"

#include <corservices/core/memory/Allocation.h>

#include <atomic>

namespace corservices {

namespace {

// Each thread's OR of the levels it holds. Created and destroyed by the library's start and shutdown on the
// host's thread while no other thread takes a lock; read by every thread in between.
std::atomic<ThreadVariable<std::uint32_t>*> s_lockState{nullptr};

}  // namespace

LockChecker::LockChecker(std::uint32_t mask)
    : m_active(false), m_mask(mask), m_recursionLevel(0), m_maximumLockRecursion(0)
{
}

void LockChecker::afterEnter()
{
    if (m_recursionLevel == 0 && m_mask != 0)
        m_active = true;
    if (m_active && m_recursionLevel == 0 && m_mask != 0) {
        const std::uint32_t state = getCurrentLockState();
        if (m_mask <= state) {
            CORSERVICES_LOG(LogLevel::Debug, LogCategory::Core,
                            "Possibility of dead lock: " << "Mask: " << hex << m_mask << ", " << "State: " << state
                                                         << ", " << "Checker instance: "
                                                         << static_cast<const void*>(this));
        }
        CORSERVICES_CHECK(m_mask > state,
                          (StringStream() << "Possibility of dead lock: Mask shall not be lower than current lock "
                                             "state. "
                                          << "Mask: " << hex << m_mask << ", State: " << state)
                              .getContent()
                              .getUtf8(),
                          "mask > currentLockState");
        setCurrentLockState(state | m_mask);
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
    if (!m_active || levelBefore != 1 || m_mask == 0)
        return;
    const std::uint32_t state = getCurrentLockState();
    if ((state & m_mask) == 0) {
        CORSERVICES_LOG(LogLevel::Debug, LogCategory::Core,
                        "Invalid state: The mask we are about to leave is not part of the current state.");
        CORSERVICES_LOG(LogLevel::Debug, LogCategory::Core, "Current mask: " << hex << m_mask);
        CORSERVICES_LOG(LogLevel::Debug, LogCategory::Core, "Current lock state: " << hex << state);
        CORSERVICES_LOG(LogLevel::Debug, LogCategory::Core, "Current recursion level: " << hex << m_recursionLevel);
        CORSERVICES_LOG(LogLevel::Debug, LogCategory::Core,
                        "Locker checker instance: " << static_cast<const void*>(this));
    }
    CORSERVICES_CHECK((m_mask & state) != 0,
                      "Invalid state: The mask we are about to leave is not part of the current state.",
                      "(mask & currentLockState) != 0");
    setCurrentLockState(state & ~m_mask);
}

void LockChecker::createGlobals()
{
    if (s_lockState.load() != nullptr)
        return;
    s_lockState = newObject<ThreadVariable<std::uint32_t>>(CORSERVICES_HERE, 0u);
}

void LockChecker::destroyGlobals()
{
    ThreadVariable<std::uint32_t>* state = s_lockState.exchange(nullptr);
    deleteObject(state, CORSERVICES_HERE);
}

bool LockChecker::hasGlobals()
{
    return s_lockState.load() != nullptr;
}

std::uint32_t LockChecker::getCurrentLockState()
{
    ThreadVariable<std::uint32_t>* state = s_lockState.load();
    CORSERVICES_CHECK(state != nullptr, "LockChecker::createGlobals must be called before getCurrentLockState.",
                      "LockChecker_BF::s_lockState != 0");
    return state ? state->get() : 0;
}

void LockChecker::setCurrentLockState(std::uint32_t lockState)
{
    ThreadVariable<std::uint32_t>* state = s_lockState.load();
    CORSERVICES_CHECK(state != nullptr, "LockChecker::createGlobals must be called before setCurrentLockState.",
                      "LockChecker_BF::s_lockState != 0");
    if (state)
        state->get() = lockState;
}

}  // namespace corservices
