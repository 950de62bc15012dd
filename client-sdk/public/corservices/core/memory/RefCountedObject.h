// The base of every object the library shares between threads or keeps beyond the code that made it: an atomic
// reference count in the object itself, and the hook that disposes of the object when its last reference goes.
// A count describes references to one object in memory, never its value: copies start at 0 and assignment leaves
// both counts alone. Nothing here takes a lock.
#pragma once

#include <corservices/Export.h>
#include <corservices/core/memory/RootObject.h>

#include <atomic>
#include <cstdint>

namespace corservices {

class CORSERVICES_API RefCountedObject : public RootObject {
public:
    RefCountedObject() : m_refCount(0) {}
    RefCountedObject(const RefCountedObject&) : RootObject(), m_refCount(0) {}
    RefCountedObject& operator=(const RefCountedObject&) { return *this; }

    // Destroying an object that is still referenced would leave its holders pointing at freed memory, so that
    // ends the process.
    virtual ~RefCountedObject();

    void incRefCount() { m_refCount.fetch_add(1); }
    // Disposes of the object, on this thread, when the count falls to exactly 0; the object is not touched after.
    void decRefCount();
    std::int32_t getRefCount() const { return m_refCount.load(); }
    bool isShared() const { return m_refCount.load() > 1; }

    // Runs the most-derived destructor and returns the object's block to the host.
    virtual void deleteSmartPointable();

private:
    template <class T>
    friend class SmartPtr;

    std::atomic<std::int32_t> m_refCount;
};

}  // namespace corservices
