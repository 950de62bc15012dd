// The typed handle that every public operation returns: an AsyncResultBase that also reaches the value the call
// produces. The value lives in a holder shared by all handles of the call, like the call state, so the value a
// job stores through its copy is the one the host reads. Read it once hasSucceeded() is true; before that it is
// the freshly made value (zero, empty, null) or what the job has written so far.
#pragma once

#include <corservices/core/memory/Allocation.h>
#include <corservices/core/memory/RefCountedObject.h>
#include <corservices/core/memory/SmartPtr.h>
#include <corservices/core/tasks/AsyncResultBase.h>

namespace corservices {

template <class T>
class AsyncResult : public AsyncResultBase {
public:
    // The value holder of one call.
    class Internal : public RefCountedObject {
    public:
        Internal() : m_result() {}

        T m_result;
    };

    // A new call, Available, with a new value holder. `description` is borrowed (see AsyncResultBase).
    AsyncResult(const char* description = nullptr) : AsyncResultBase(description), m_internal(makeHolder()) {}
    // Copies and moves share the other handle's call and value; a moved-from handle keeps both.
    AsyncResult(const AsyncResult& other) = default;
    AsyncResult& operator=(const AsyncResult& other) = default;
    ~AsyncResult() override = default;

    const T& getResult() const { return m_internal->m_result; }
    T& getResult() { return m_internal->m_result; }

protected:
    SmartPtr<Internal> m_internal;

private:
    static Internal* makeHolder()
    {
        Internal* holder = newObject<Internal>(CORSERVICES_HERE);
        // A handle without its value could not answer getResult: without memory the library cannot go on.
        if (!holder)
            failOutOfMemory(sizeof(Internal), CORSERVICES_HERE);
        return holder;
    }
};

}  // namespace corservices
