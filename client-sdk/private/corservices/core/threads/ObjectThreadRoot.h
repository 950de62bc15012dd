// A named library thread: launching it starts a system thread with the library's threading configuration
// (affinity and priority), which logs its start and runs the object's `run`. A launched object must not be deleted
// before its thread has finished; wait() joins it.
#pragma once

#include "corservices/core/threads/ObjectThreadRootPlatform.h"

#include <corservices/core/memory/RootObject.h>
#include <corservices/core/threads/ThreadingConfig.h>

#include <atomic>
#include <cstdint>

namespace corservices {

class ObjectThreadRoot : public RootObject {
public:
    // `name` is borrowed and must outlive the object.
    ObjectThreadRoot(const char* name, const ThreadingConfig& config);
    virtual ~ObjectThreadRoot();
    ObjectThreadRoot(const ObjectThreadRoot&) = delete;
    ObjectThreadRoot& operator=(const ObjectThreadRoot&) = delete;

    bool isValid() const { return m_platform.isValid(); }
    bool setThreadAffinity(std::uint32_t mask) { return m_platform.setAffinity(mask); }
    // 0 until the thread has started.
    std::uint32_t getThreadId() const { return m_platform.getThreadId(); }
    // See ObjectThreadRootPlatform::wait.
    bool wait(std::uint64_t milliseconds) { return m_platform.wait(milliseconds); }
    const char* getName() const { return m_name; }

    // The body of the thread: called by the platform part on the new thread only.
    void runThreadBody();

protected:
    // Starts the thread unless one is running already; true when it started.
    bool launchThread();
    // What the thread does; it ends when this returns.
    virtual void run() = 0;

private:
    const char* m_name;
    ObjectThreadRootPlatform m_platform;
    std::atomic<bool> m_launched;
    std::atomic<bool> m_syncThread;
    std::atomic<bool> m_finished;
};

}  // namespace corservices
