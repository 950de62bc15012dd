// The lock-order checks at a lock's outermost entry and release, and the per-thread lock state behind them.
#include "corservices/core/locks/LockChecker.h"

#include "corservices/core/errors/SdkAssert.h"
#include "corservices/core/locks/ThreadVariable.h"
#include "corservices/core/log/LogStatement.h"

#include <corservices/core/memory/Allocation.h>

#include <atomic>
#include <thread>

namespace corservices {

namespace {

// Each thread's OR of the levels it holds, created and destroyed by the library's start and shutdown on the host's
// thread. Hosts may keep results after the shutdown and use their locks on any thread, so the state may go while
// others read it: a reader counts itself in s_readers before it loads the pointer, and the destruction takes the
// pointer away first and then waits for the readers that may still hold it.
std::atomic<ThreadVariable<std::uint32_t>*> s_lockState{nullptr};
std::atomic<std::uint32_t> s_readers{0};
// Raised by every creation, so a lock counted in one state is never charged to a later one.
std::atomic<std::uint64_t> s_generation{0};

// The per-thread state as one reader sees it, kept alive until the end of the scope. Nothing that could call the
// host (a log line, a failed check) runs in that scope: a host that shut the library down from there would wait
// for itself.
class StateAccess {
public:
    StateAccess()
    {
        s_readers.fetch_add(1);
        m_state = s_lockState.load();
        m_generation = m_state ? s_generation.load() : 0;
    }
    ~StateAccess() { s_readers.fetch_sub(1); }
    StateAccess(const StateAccess&) = delete;
    StateAccess& operator=(const StateAccess&) = delete;

    // The calling thread's value, or null when there is no state.
    std::uint32_t* value() const { return m_state ? &m_state->get() : nullptr; }
    // 0 when there is no state.
    std::uint64_t generation() const { return m_generation; }

private:
    ThreadVariable<std::uint32_t>* m_state;
    std::uint64_t m_generation;
};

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
    std::uint32_t state = 0;
    {
        const StateAccess access;
        std::uint32_t* value = access.value();
        m_countedGeneration = access.generation();
        // Without the state there is no order to check: the library is not started, or is shut down and the host
        // uses an object it kept.
        if (!value)
            return;
        state = *value;
        *value = state | m_mask;
    }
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
    std::uint32_t state = 0;
    {
        const StateAccess access;
        std::uint32_t* value = access.value();
        // Charged only to the state the entry was counted in: there may be none now, or a newer one that never saw
        // the entry.
        if (!value || access.generation() != counted)
            return;
        state = *value;
        *value = state & ~m_mask;
    }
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
    if (s_lockState.load() != nullptr)
        return;
    ThreadVariable<std::uint32_t>* state = newObject<ThreadVariable<std::uint32_t>>(CORSERVICES_HERE, 0u);
    if (!state)
        return;
    s_generation.fetch_add(1);
    s_lockState.store(state);
}

void LockChecker::destroyGlobals()
{
    ThreadVariable<std::uint32_t>* state = s_lockState.exchange(nullptr);
    if (!state)
        return;
    while (s_readers.load() != 0)
        std::this_thread::yield();
    deleteObject(state, CORSERVICES_HERE);
}

bool LockChecker::hasGlobals()
{
    return s_lockState.load() != nullptr;
}

std::uint32_t LockChecker::getCurrentLockState()
{
    std::uint32_t state = 0;
    bool present = false;
    {
        const StateAccess access;
        if (const std::uint32_t* value = access.value()) {
            state = *value;
            present = true;
        }
    }
    CORSERVICES_CHECK(present, "LockChecker::createGlobals must be called before getCurrentLockState.",
                      "LockChecker_BF::s_lockState != 0");
    return state;
}

void LockChecker::setCurrentLockState(std::uint32_t lockState)
{
    bool present = false;
    {
        const StateAccess access;
        if (std::uint32_t* value = access.value()) {
            *value = lockState;
            present = true;
        }
    }
    CORSERVICES_CHECK(present, "LockChecker::createGlobals must be called before setCurrentLockState.",
                      "LockChecker_BF::s_lockState != 0");
}

}  // namespace corservices
