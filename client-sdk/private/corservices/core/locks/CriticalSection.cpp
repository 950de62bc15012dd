// Entering and leaving the library's lock, with the lock-order checks around the mutex.
#include "corservices/core/locks/CriticalSection.h"

#include "corservices/core/locks/CurrentThreadId.h"
#include "corservices/core/log/LogStatement.h"

namespace corservices {

CriticalSection::CriticalSection(const char* name, std::uint32_t level)
    : m_lockChecker(level), m_ownerThreadId(NoThreadId), m_recursionCount(0), m_name(name ? name : "UndefinedCS")
{
}

void CriticalSection::enter()
{
    m_lockChecker.beforeEnter();
    m_mutex.enter();
    m_lockChecker.afterEnter();
    m_ownerThreadId = getCurrentThreadId();
    ++m_recursionCount;
}

void CriticalSection::leave()
{
    if (m_recursionCount-- == 1)
        m_ownerThreadId = NoThreadId;
    m_lockChecker.beforeLeave();
    m_mutex.leave();
    m_lockChecker.afterLeave();
}

bool CriticalSection::validateOwnership(bool expectOwned) const
{
    const std::uint32_t caller = getCurrentThreadId();
    const std::uint32_t owner = m_ownerThreadId.load();
    const bool owned = owner != NoThreadId && owner == caller;
    CORSERVICES_LOG(LogLevel::Debug, LogCategory::Task,
                    "Validating Thread Ownership: Id(" << hex << noshowbase << caller << "), Owner (" << owner
                                                       << ")");
    return expectOwned ? owned : !owned;
}

}  // namespace corservices
