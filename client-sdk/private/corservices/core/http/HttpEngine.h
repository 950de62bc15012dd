// The library's HTTP engine. A request comes in from a job step on any thread (addRequest) and its first try goes
// straight to the transfer side, which runs every try on the executor thread "HttpExecutorThread". That thread
// also ends the tries that are over their time-out or whose request was cancelled, and settles each try that
// ended: it completes the request's context with its reply or its error, or leaves it to be retried. The engine's
// thread "CSHttpEngine" starts the retries once their delay has passed and drains everything at shutdown.
// Started by initialize, stopped by shutDown, which completes every request still held (cancelled) first.
#pragma once

#include "corservices/core/http/HttpEngineConfigHandle.h"
#include "corservices/core/http/HttpEngineWakeUp.h"
#include "corservices/core/http/HttpRetryComponent.h"
#include "corservices/core/http/HttpTimeoutComponent.h"
#include "corservices/core/http/HttpTransferResult.h"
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

    // Takes the request and starts its first try; it completes on the executor thread. Refused (completed at
    // once with ENGINE_STOPPED) while the engine is not running.
    void addRequest(const SmartPtr<HttpRequestContext>& context);
    // The requests held: waiting to be retried, and in transfer.
    std::uint32_t getNumberOfRequests() const;
    // The settings the engine runs with (the defaults before initialize); the websocket connections share them.
    const HttpEngineConfigHandle& getConfig() const { return m_config; }

    void threadMain(int);
    // One pass of the executor thread: the transfers move, the tries that ended are settled, tries over time or
    // cancelled are ended, then the thread waits up to `maxWaitMilliseconds` for more to do.
    void runTransfers(std::uint64_t maxWaitMilliseconds);
    // Ends the executor thread's wait.
    void wakeUpTransfers();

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

    // Under the requests lock: the try is counted, watched and handed to the transfer side.
    void startTryLocked(const SmartPtr<HttpRequestContext>& context, std::uint64_t now);
    void settleFinishedTries(std::uint64_t now);
    // Under the requests lock; what must be completed is added to `completions`.
    void startDueRetriesLocked(std::uint64_t now, Vector<HttpTransferResult>& completions);
    void watchTransfersLocked(std::uint64_t now);
    // Completes what waits and aborts what runs; true once nothing is left.
    bool drainForShutdownLocked(std::uint64_t now, Vector<HttpTransferResult>& completions);
    // How long the engine thread and the executor thread may wait before a deadline of theirs.
    std::uint64_t retryWaitLocked(std::uint64_t now) const;
    std::uint64_t transferWaitLocked(std::uint64_t now) const;
    // With no lock held: stream, context and whoever waits for the request.
    void completeRequest(const HttpTransferResult& outcome);

    const ThreadingConfig m_threadingConfig;
    SmartPtr<HttpEngineImpl> m_pImpl;
    HttpEngineConfigHandle m_config;
    SmartPtr<HttpEngineWakeUp> m_wakeUp;
    ThreadEvent m_started;
    ObjectThread<HttpEngine> m_thread;
    HttpRequestExecutorThread* m_executor;
    bool m_running;
    std::atomic<bool> m_stopRequested;

    // The two counts of requests held: waiting to be retried, and in transfer.
    std::atomic<std::uint32_t> m_waitingCount;
    std::atomic<std::uint32_t> m_transferCount;

    // Guards what follows; taken by callers, the engine thread and the executor thread.
    CriticalSection m_requestsLock;
    bool m_accepting;
    Vector<Transfer> m_transfers;
    Vector<PendingRetry> m_retries;
    HttpRetryComponent m_retryComponent;
    std::uint64_t m_stopTime;
    bool m_drainStarted;
    bool m_forcedAbort;
};

}  // namespace corservices
