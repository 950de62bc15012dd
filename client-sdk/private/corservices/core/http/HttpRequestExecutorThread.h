// The HTTP engine's executor thread "HttpExecutorThread": it runs the engine's transfer passes until it is stopped.
#pragma once

#include "corservices/core/threads/ObjectThread.h"
#include "corservices/core/threads/ThreadEvent.h"

#include <corservices/core/memory/RootObject.h>
#include <corservices/core/threads/ThreadingConfig.h>

#include <atomic>
#include <cstdint>

namespace corservices {

class HttpEngine;

class HttpRequestExecutorThread : public RootObject {
public:
    HttpRequestExecutorThread(HttpEngine& engine, const ThreadingConfig& config);
    ~HttpRequestExecutorThread();
    HttpRequestExecutorThread(const HttpRequestExecutorThread&) = delete;
    HttpRequestExecutorThread& operator=(const HttpRequestExecutorThread&) = delete;

    // Launches the thread and returns once it runs; false when it could not start.
    bool start();
    // Asks the thread to end and waits until it has.
    void stop();

    // The longest wait of a pass that nothing wakes: how late a lost wake-up would be made good. A test that
    // proves no wake-up is lost sets it beyond its own deadline; each pass reads it anew.
    static std::uint64_t getLongestPassMilliseconds();
    static void setLongestPassMilliseconds(std::uint64_t milliseconds);

private:
    void run(int);

    HttpEngine& m_engine;
    ObjectThread<HttpRequestExecutorThread> m_thread;
    ThreadEvent m_started;
    std::atomic<bool> m_stopRequested;
};

}  // namespace corservices
