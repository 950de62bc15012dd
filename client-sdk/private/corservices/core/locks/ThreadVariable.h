// One value per thread, kept in a map from thread id under an unchecked lock. A thread's entry is made with the
// default value on its first use and stays until the variable is destroyed.
#pragma once

#include "corservices/core/locks/CriticalSection.h"
#include "corservices/core/locks/CurrentThreadId.h"
#include "corservices/core/locks/LockLevels.h"
#include "corservices/core/locks/ScopedCS.h"

#include <corservices/core/containers/Map.h>
#include <corservices/core/memory/RootObject.h>

#include <cstdint>

namespace corservices {

template <class T>
class ThreadVariable : public RootObject {
public:
    // The constructing thread gets its entry at once.
    explicit ThreadVariable(const T& defaultValue)
        : m_default(defaultValue), m_lock("ThreadVariableLocks", LockLevels::Unchecked)
    {
        get();
    }
    ThreadVariable(const ThreadVariable&) = delete;
    ThreadVariable& operator=(const ThreadVariable&) = delete;

    // The calling thread's value; the reference stays valid as long as the variable.
    T& get()
    {
        ScopedCS hold(m_lock);
        return m_values.try_emplace(getCurrentThreadId(), m_default).first->second;
    }

private:
    T m_default;
    CriticalSection m_lock;
    Map<std::uint32_t, T> m_values;
};

}  // namespace corservices
