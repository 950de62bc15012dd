// Holds a CriticalSection for the lifetime of a scope, or until released earlier.
#pragma once

#include "corservices/core/locks/CriticalSection.h"

namespace corservices {

class ScopedCS {
public:
    explicit ScopedCS(CriticalSection& lock) : m_lock(&lock) { m_lock->enter(); }
    ~ScopedCS() { release(); }
    ScopedCS(const ScopedCS&) = delete;
    ScopedCS& operator=(const ScopedCS&) = delete;

    // Leaves the lock now; later calls and the destructor do nothing.
    void release()
    {
        if (!m_lock)
            return;
        m_lock->leave();
        m_lock = nullptr;
    }

private:
    CriticalSection* m_lock;
};

}  // namespace corservices
