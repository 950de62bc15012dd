// The library's lock: a named, recursive mutex with a lock level checked by its LockChecker. The owning thread may
// enter it again; other threads wait until it has left every entry.
#pragma once

#include "corservices/core/locks/LockChecker.h"
#include "corservices/core/locks/MutexPrimitive.h"

#include <atomic>
#include <cstdint>

namespace corservices {

class CriticalSection {
public:
    // A null name becomes "UndefinedCS". The name is borrowed and must outlive the lock.
    CriticalSection(const char* name, std::uint32_t level);
    // Does not check whether the lock is still held.
    ~CriticalSection() = default;
    CriticalSection(const CriticalSection&) = delete;
    CriticalSection& operator=(const CriticalSection&) = delete;

    void enter();
    void leave();

    // Whether the calling thread owns the lock is `expectOwned`; logged (Debug, Task) with both thread ids.
    bool validateOwnership(bool expectOwned) const;
    // The owner as stored, 0xFFFFFFFF when no thread holds the lock; read without entering it.
    std::uint32_t getOwnerThreadId() const { return m_ownerThreadId.load(); }
    std::int32_t getRecursionCount() const { return m_recursionCount; }
    const char* getName() const { return m_name; }

    std::uint32_t getRecursionLevel() const { return m_lockChecker.getRecursionLevel(); }
    std::uint32_t getMaximumLockRecursion() const { return m_lockChecker.getMaximumLockRecursion(); }
    void setMaximumLockRecursion(std::uint32_t maximum) { m_lockChecker.setMaximumLockRecursion(maximum); }

private:
    MutexPrimitive m_mutex;
    LockChecker m_lockChecker;
    std::atomic<std::uint32_t> m_ownerThreadId;
    std::int32_t m_recursionCount;
    const char* m_name;
};

}  // namespace corservices
