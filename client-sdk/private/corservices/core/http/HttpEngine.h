// The library's HTTP engine. Requests come in from job steps on any thread (addRequest) and are driven on the
// engine's thread "CSHttpEngine": it starts each try on the transfer side (which runs on the executor thread),
// watches the tries' time-outs and cancel marks, retries what the retry rules allow after their delay, and
// completes each request's context once with its reply or its error. Started by initialize, stopped by shutDown,
// which completes every request still held (cancelled) before it returns.
#pragma once

#include "corservices/core/http/HttpEngineConfigHandle.h"
#include "corservices/core/http/HttpEngineWakeUp.h"
#include "corservices/core/http/HttpRetryComponent.h"
#include "corservices/core/http/HttpTimeoutComponent.h"
#include "corservices/core/threads/ObjectThread.h"
#include "corservices/core/threads/ThreadEvent.h"

#include <corservices/core/containers/Vector.h>
#include <corservices/core/errors/Errors.h>
#include <corservices/core/http/HttpConfig.h>
#include <corservices/core/locks/CriticalSection.h>
#include <corservices/core/memory/RootObject.h>
#include <corservices/core/memory/SmartPtr.h>
#include <corservices/core/threads/ThreadingConfig.h>

#include <atomic>
#include <cstdint>

namespace corservices {

class HttpEngineImpl;
class HttpRequestContext;
class HttpRequestExecutorThread;
class HttpResponse;

class HttpEngine : public RootObject {
public:
    // Not started yet; its threads will run with `threadingConfig`.
    explicit HttpEngine(const ThreadingConfig& threadingConfig);
    ~HttpEngine();
    HttpEngine(const HttpEngine&) = delete;
    HttpEngine& operator=(const HttpEngine&) = delete;

    // Starts the engine with the host's settings, the TLS trust settings in force and the library instance's
    // pinned keys; true once both threads run. Later calls do nothing and answer whether the engine runs.
    bool initialize(const HttpConfig& httpConfig);
    // Stops accepting, cancels and completes every request still held, then stops both threads.
    void shutDown();

    // Takes the request; it completes on the engine's thread. Refused (completed at once with ENGINE_STOPPED)
    // while the engine is not running.
    void addRequest(const SmartPtr<HttpRequestContext>& context);
    // The requests held: waiting to start or to be retried, and in transfer.
    std::uint32_t getNumberOfRequests() const;

    void threadMain(int);

private:
    struct Transfer {
        SmartPtr<HttpRequestContext> m_context;
        HttpTimeoutComponent::Timer m_timer;
        bool m_abortSent;
    };
    struct PendingRetry {
        SmartPtr<HttpRequestContext> m_context;
        std::uint64_t m_dueTime;
    };

    void takeNewRequests();
    void processFinishedTries(std::uint64_t now);
    void startDueRetries(std::uint64_t now);
    void watchTransfers(std::uint64_t now);
    // Completes what is queued and aborts what runs; true once nothing is left.
    bool drainForShutdown(std::uint64_t now);
    void startTry(const SmartPtr<HttpRequestContext>& context);
    void completeRequest(const SmartPtr<HttpRequestContext>& context, Errors::ErrorCode code,
                         const HttpResponse& response, std::uint64_t streamOffset);
    std::uint64_t nextWait(std::uint64_t now) const;

    const ThreadingConfig m_threadingConfig;
    SmartPtr<HttpEngineImpl> m_pImpl;
    HttpEngineConfigHandle m_config;
    SmartPtr<HttpEngineWakeUp> m_wakeUp;
    ThreadEvent m_started;
    ObjectThread<HttpEngine> m_thread;
    HttpRequestExecutorThread* m_executor;
    bool m_running;

    CriticalSection m_requestsLock;
    // Under the requests lock.
    bool m_accepting;
    Vector<SmartPtr<HttpRequestContext>> m_newRequests;

    // The two counts of requests held: waiting (to start or to be retried) and in transfer.
    std::atomic<std::uint32_t> m_waitingCount;
    std::atomic<std::uint32_t> m_transferCount;
    std::atomic<bool> m_stopRequested;

    // The engine thread's own.
    Vector<Transfer> m_transfers;
    Vector<PendingRetry> m_retries;
    HttpRetryComponent m_retryComponent;
    std::uint64_t m_stopTime;
    bool m_drainStarted;
    bool m_forcedAbort;
};

}  // namespace corservices
