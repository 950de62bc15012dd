// The POSIX part of a library thread object: creates the thread, names it, sets its affinity and priority, and
// joins it with a time-out.
#pragma once

#include <corservices/core/threads/ThreadingConfig.h>

#include <atomic>
#include <cstdint>

#include <pthread.h>

namespace corservices {

class ObjectThreadRoot;

class ObjectThreadRootPlatform {
public:
    // The longest thread name the system keeps; longer names are cut to it.
    static constexpr std::size_t kMaximumNameLength = 15;

    explicit ObjectThreadRootPlatform(const ThreadingConfig& config);
    // A thread that was never joined is detached, so its resources go back when it ends.
    ~ObjectThreadRootPlatform();
    ObjectThreadRootPlatform(const ObjectThreadRootPlatform&) = delete;
    ObjectThreadRootPlatform& operator=(const ObjectThreadRootPlatform&) = delete;

    // Starts a thread that runs the body of `root` at once, named `name`; false when the system refused.
    bool launch(const char* name, ObjectThreadRoot& root);
    // Bit n of `mask` allows processor n; false, with a log line, when the system refuses the mask.
    bool setAffinity(std::uint32_t mask);
    // Applies the configured priority to the calling thread, which must be this object's thread.
    void setPriority();
    void setThreadId(std::uint32_t id) { m_threadId.store(id); }
    // 0 until the thread has stored its id.
    std::uint32_t getThreadId() const { return m_threadId.load(); }
    void setThreadName(const char* name);
    // Waits for the thread to end: true once it has (or when there is none), false when the time ran out first.
    // Milliseconds of WaitWithoutLimit or more wait without limit.
    bool wait(std::uint64_t milliseconds);
    bool isValid() const { return m_valid.load(); }
    const ThreadingConfig& getConfig() const { return m_config; }

private:
    ThreadingConfig m_config;
    std::atomic<std::uint32_t> m_threadId;
    pthread_t m_thread;
    std::atomic<bool> m_valid;
};

}  // namespace corservices
