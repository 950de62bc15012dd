// The library's shared-ownership handle: one atomically accessed pointer to an object that carries its own count
// (a RefCountedObject). A non-empty handle owns exactly one reference. One handle may be copied, compared and read
// on some threads while another thread assigns to it; nothing takes a lock. There is no move (moving copies),
// no assignment from a raw pointer other than through a temporary handle, and no conversion between held types.
#pragma once

#include <corservices/core/memory/AcquireGuard.h>
#include <corservices/core/memory/RefCountedObject.h>

#include <atomic>
#include <cstdint>

namespace corservices {

template <class T>
class SmartPtr {
public:
    SmartPtr() : m_ptr(nullptr) {}

    // Takes a reference of its own, so a handle may be made from any raw pointer to a live object (null included).
    SmartPtr(T* object) : m_ptr(object)
    {
        if (object != nullptr) {
            object->incRefCount();
        }
    }

    // No other thread can see a handle under construction, so the pointer is set without an atomic exchange.
    SmartPtr(const SmartPtr& other) : m_ptr(atomicAcquire(other)) {}

    ~SmartPtr()
    {
        T* old = m_ptr.exchange(nullptr);
        if (old != nullptr) {
            old->decRefCount();
        }
    }

    // The new reference is taken before the old one is released, so assigning a handle that holds the last
    // reference to what this one holds is safe.
    SmartPtr& operator=(const SmartPtr& other)
    {
        if (other.m_ptr.load() == m_ptr.load()) {
            return *this;
        }
        T* acquired = atomicAcquire(other);
        T* old = m_ptr.exchange(acquired);
        if (old != nullptr) {
            old->decRefCount();
        }
        return *this;
    }

    // No test for an empty handle: callers check isValid() first.
    T* operator->() const { return m_ptr.load(); }
    T& operator*() const { return *m_ptr.load(); }
    T* getPtr() const { return m_ptr.load(); }
    bool isValid() const { return m_ptr.load() != nullptr; }

    bool operator==(const SmartPtr& other) const { return m_ptr.load() == other.m_ptr.load(); }
    bool operator!=(const SmartPtr& other) const { return !(*this == other); }
    bool operator==(const T* pointer) const { return m_ptr.load() == pointer; }
    bool operator!=(const T* pointer) const { return !(*this == pointer); }
    // By address, an empty handle first: the order of sets and maps keyed by handles.
    bool operator<(const SmartPtr& other) const
    {
        return reinterpret_cast<std::uintptr_t>(m_ptr.load()) < reinterpret_cast<std::uintptr_t>(other.m_ptr.load());
    }

private:
    // The source's object with one reference added for the caller, or null. The count is raised by a
    // compare-and-exchange only while the source still holds the object, so a concurrent reassignment of the source
    // makes the loop start over rather than resurrect or miscount the object it let go of.
    static T* atomicAcquire(const SmartPtr& source)
    {
        AcquireGuard guard;
        for (;;) {
            T* object = source.m_ptr.load();
            if (object == nullptr) {
                return nullptr;
            }
            guard.protect(object);
            if (source.m_ptr.load() != object) {
                continue;
            }
            std::int32_t expected = object->RefCountedObject::m_refCount.load();
            if (source.m_ptr.load() != object) {
                continue;
            }
            if (object->RefCountedObject::m_refCount.compare_exchange_strong(expected, expected + 1)) {
                return object;
            }
        }
    }

    std::atomic<T*> m_ptr;
};

}  // namespace corservices
