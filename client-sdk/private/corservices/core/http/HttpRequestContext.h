// The shared state of one request between the job that sent it (and waits for it, and may cancel it) and the
// engine that runs it: the request itself, its retry rules, and under the context's own lock its state, retry
// count, traffic, cancel mark and outcome. Both sides hold it through SmartPtr.
#pragma once

#include "corservices/core/http/HttpCompletionListener.h"
#include "corservices/core/http/HttpRetryHandler.h"
#include "corservices/core/http/HttpTrafficStats.h"

#include <corservices/core/errors/Errors.h>
#include <corservices/core/http/HttpResponse.h>
#include <corservices/core/locks/CriticalSection.h>
#include <corservices/core/memory/RefCountedObject.h>
#include <corservices/core/memory/SmartPtr.h>

#include <cstdint>

namespace corservices {

class HttpEngineWakeUp;
class HttpRequest;
class HttpStreamContextData;

class HttpRequestContext : public RefCountedObject {
public:
    enum State : std::uint32_t {
        Created = 0,
        // Handed to the engine, waiting for its try to start.
        Queued = 1,
        Transferring = 2,
        WaitingForRetry = 3,
        Done = 4,
    };

    // Takes `request`, a copy of the caller's made for this context.
    HttpRequestContext(HttpRequest* request, const HttpRetryHandler& retryHandler);
    ~HttpRequestContext() override;
    HttpRequestContext(const HttpRequestContext&) = delete;
    HttpRequestContext& operator=(const HttpRequestContext&) = delete;

    const HttpRequest& getRequest() const { return *m_request; }
    // Never changes, so it is read without the lock.
    const HttpRetryHandler& getRetryHandler() const { return m_retryHandler; }
    // The stream of a streamed request, or null.
    HttpStreamContextData* getStream() const { return m_stream; }

    bool isComplete() const;
    // Handed to the engine and not complete yet.
    bool isProcessing() const;
    bool isCanceled() const;
    bool isWaitingForRetry() const;
    std::uint32_t getRetryCount() const;
    HttpTrafficStats getStats() const;
    // Steady-clock milliseconds of the last byte moved, or of the start of the current try.
    std::uint64_t getLastActivity() const;
    Errors::ErrorCode getErrorCode() const;
    HttpResponse getResponse() const;
    // An earlier send of the request may have reached the service: a try broke off once sent or was answered with
    // a server error before the next went, or libcurl sent it again within a try. A refusal that comes after says
    // nothing of what that earlier send did.
    bool followsUnsettledTry() const;

    // Marks the request cancelled unless it is complete, and wakes the engine that holds it. A streamed request
    // whose transfer has started is told after the mark, outside the lock.
    void cancel();
    // Told when the request completes; set before the context goes to the engine.
    void setCompletionListener(const SmartPtr<HttpCompletionListener>& listener);

    // The engine's side.
    // Handed to the engine: Queued, and its cancel mark wakes the engine.
    void setQueued(const SmartPtr<HttpEngineWakeUp>& engineWakeUp);
    void startTry(std::uint64_t now);
    // The next try waits: one more retry.
    void startRetryWait();
    void noteUnsettledTry();
    void addTraffic(const HttpTrafficStats& moved, std::uint64_t now);
    // Stores the outcome once; false when the context was complete already. The listener comes out to be told by
    // the caller once the lock is left.
    bool complete(Errors::ErrorCode code, const HttpResponse& response, SmartPtr<HttpCompletionListener>& listener);

private:
    HttpRequest* m_request;
    const HttpRetryHandler m_retryHandler;
    HttpStreamContextData* m_stream;

    mutable CriticalSection m_lock;
    State m_state;
    bool m_complete;
    bool m_canceled;
    std::uint32_t m_retryCount;
    bool m_followsUnsettledTry;
    HttpTrafficStats m_stats;
    std::uint64_t m_lastActivity;
    Errors::ErrorCode m_errorCode;
    HttpResponse m_response;
    SmartPtr<HttpCompletionListener> m_listener;
    SmartPtr<HttpEngineWakeUp> m_engineWakeUp;
};

}  // namespace corservices
