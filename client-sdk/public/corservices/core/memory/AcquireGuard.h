// Keeps an object's memory valid while a SmartPtr copy takes a reference to it. A copy reads the object's count
// before it holds a reference; if another thread meanwhile replaces the source handle and releases the last
// reference, the object would be freed under the copy. The copying thread therefore publishes the object in a
// per-thread slot first, and the thread that drops a count to 0 waits until no slot names the object any more.
// Lock-free for the copier; the final release waits only for copies already in flight.
#pragma once

#include <corservices/Export.h>

#include <atomic>
#include <cstdint>

namespace corservices {

class RefCountedObject;

class CORSERVICES_API AcquireGuard {
public:
    // Takes this thread's slot; a thread that finds none free is counted among the unslotted copiers instead.
    AcquireGuard();
    // Clears the slot (or leaves the unslotted count).
    ~AcquireGuard();
    AcquireGuard(const AcquireGuard&) = delete;
    AcquireGuard& operator=(const AcquireGuard&) = delete;

    // Publishes `object`; only an object the caller has just read out of a handle, to be re-checked after this.
    void protect(const RefCountedObject* object)
    {
        if (m_slot != nullptr) {
            m_slot->store(object);
        }
    }

private:
    friend class RefCountedObject;

    // Returns once no copy in flight has `object` published.
    CORSERVICES_INTERNAL static void waitUntilUnprotected(const RefCountedObject* object);

    std::atomic<const RefCountedObject*>* m_slot;
    // Without a slot: which of the two epoch counts this copy is in.
    std::uint32_t m_unslottedParity;
};

}  // namespace corservices
