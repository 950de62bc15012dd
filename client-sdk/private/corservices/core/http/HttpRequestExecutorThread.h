// The HTTP engine's executor thread "HttpExecutorThread": it runs the transfer side's passes until it is stopped.
#pragma once

#include "corservices/core/threads/ObjectThread.h"
#include "corservices/core/threads/ThreadEvent.h"

#include <corservices/core/memory/RootObject.h>
#include <corservices/core/threads/ThreadingConfig.h>

#include <atomic>

namespace corservices {

class HttpEngineImpl;

class HttpRequestExecutorThread : public RootObject {
public:
    HttpRequestExecutorThread(HttpEngineImpl& impl, const ThreadingConfig& config);
    ~HttpRequestExecutorThread();
    HttpRequestExecutorThread(const HttpRequestExecutorThread&) = delete;
    HttpRequestExecutorThread& operator=(const HttpRequestExecutorThread&) = delete;

    // Launches the thread and returns once it runs; false when it could not start.
    bool start();
    // Asks the thread to end and waits until it has.
    void stop();

private:
    void run(int);

    HttpEngineImpl& m_impl;
    ObjectThread<HttpRequestExecutorThread> m_thread;
    ThreadEvent m_started;
    std::atomic<bool> m_stopRequested;
};

}  // namespace corservices
