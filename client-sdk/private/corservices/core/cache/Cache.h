// A single cached list with a validity flag and no time to live: filled (which makes it valid) from a request's
// answer, marked invalid when its data may have changed, and read under its lock. The list is kept when it is
// marked invalid; only a new fill replaces it.
#pragma once

#include "corservices/core/locks/CriticalSection.h"
#include "corservices/core/locks/LockLevels.h"
#include "corservices/core/locks/ScopedCS.h"

#include <corservices/core/containers/Vector.h>
#include <corservices/core/memory/RootObject.h>

#include <cstdint>

namespace corservices {

template <class T>
class Cache : public RootObject {
public:
    Cache() : m_lock("Cache", LockLevels::Cache), m_data(), m_isValid(false) {}
    Cache(const Cache&) = delete;
    Cache& operator=(const Cache&) = delete;

    // Replaces the list by a copy of `list`, in order, and marks it valid.
    void insertData(const Vector<T>& list)
    {
        ScopedCS guard(m_lock);
        m_data.assign(list.begin(), list.end());
        m_isValid = true;
    }

    void invalidate()
    {
        ScopedCS guard(m_lock);
        m_isValid = false;
    }

    bool isValid() const
    {
        ScopedCS guard(m_lock);
        return m_isValid;
    }

    // A reader holds this lock while it copies the list from getData.
    CriticalSection& getLock() const { return m_lock; }
    const Vector<T>& getData() const { return m_data; }

private:
    mutable CriticalSection m_lock;
    Vector<T> m_data;
    bool m_isValid;
};

}  // namespace corservices
