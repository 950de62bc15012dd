// The request context's state under its lock.
#include "corservices/core/http/HttpRequestContext.h"

#include "corservices/core/http/HttpEngineWakeUp.h"
#include "corservices/core/http/HttpStreamEntity.h"
#include "corservices/core/locks/LockLevels.h"

#include <corservices/core/http/HttpRequest.h>
#include <corservices/core/locks/ScopedCS.h>
#include <corservices/core/memory/Allocation.h>

namespace corservices {

namespace {

// Keeps the single record of a request that its sender and the engine both use, with everything
// that changes guarded by m_lock. The engine moves the state from Created to Queued and
// Transferring, through WaitingForRetry before another try, and complete ends it at Done. A cancel
// only sets a mark and wakes the engine; it stores no outcome. The stream pointer is looked up
// once, body before response entity, and stays usable because the owned request holds the entity.
HttpStreamContextData* findStream(const HttpRequest& request)
{
    for (const SmartPtr<HttpEntity>* entity : {&request.getBody(), &request.getResponseEntity()}) {
        if (entity->isValid() && (*entity)->getKind() == HttpEntity::Stream)
            return &static_cast<HttpStreamEntity&>(**entity).getStream();
    }
    return nullptr;
}

}  // namespace

// The request must not be null: it is dereferenced here to find its stream.
HttpRequestContext::HttpRequestContext(HttpRequest* request, const HttpRetryHandler& retryHandler)
    : m_request(request),
      m_retryHandler(retryHandler),
      m_stream(findStream(*request)),
      m_lock("HttpRequestContext::m_lock", LockLevels::Innermost),
      m_state(Created),
      m_complete(false),
      m_canceled(false),
      m_retryCount(0),
      m_followsUnsettledTry(false),
      m_lastActivity(0),
      m_errorCode(Errors::NOT_SET)
{
}

HttpRequestContext::~HttpRequestContext()
{
    deleteObject(m_request, CORSERVICES_HERE);
}

bool HttpRequestContext::isComplete() const
{
    ScopedCS hold(m_lock);
    return m_complete;
}

bool HttpRequestContext::isProcessing() const
{
    ScopedCS hold(m_lock);
    return m_state != Created && !m_complete;
}

bool HttpRequestContext::isCanceled() const
{
    ScopedCS hold(m_lock);
    return m_canceled;
}

bool HttpRequestContext::isWaitingForRetry() const
{
    ScopedCS hold(m_lock);
    return m_state == WaitingForRetry;
}

std::uint32_t HttpRequestContext::getRetryCount() const
{
    ScopedCS hold(m_lock);
    return m_retryCount;
}

bool HttpRequestContext::followsUnsettledTry() const
{
    ScopedCS hold(m_lock);
    return m_followsUnsettledTry;
}

HttpTrafficStats HttpRequestContext::getStats() const
{
    ScopedCS hold(m_lock);
    return m_stats;
}

std::uint64_t HttpRequestContext::getLastActivity() const
{
    ScopedCS hold(m_lock);
    return m_lastActivity;
}

Errors::ErrorCode HttpRequestContext::getErrorCode() const
{
    ScopedCS hold(m_lock);
    return m_errorCode;
}

HttpResponse HttpRequestContext::getResponse() const
{
    ScopedCS hold(m_lock);
    return m_response;
}

void HttpRequestContext::cancel()
{
    // What has to be told is picked under the lock and told after it is released.
    bool tellStream = false;
    SmartPtr<HttpEngineWakeUp> engineWakeUp;
    {
        ScopedCS hold(m_lock);
        // A second cancel, or one after completion, stops here, so the stream and the engine are
        // told at most once.
        if (m_complete || m_canceled)
            return;
        m_canceled = true;
        tellStream = m_stream != nullptr && m_state != Created;
        engineWakeUp = m_engineWakeUp;
    }
    // The stream's lock is outside this one in the lock order.
    if (tellStream)
        m_stream->notifyCancel();
    // Empty when the request was never queued; the mark stays set and is still there when the
    // engine takes the request.
    if (engineWakeUp.isValid())
        engineWakeUp->wakeAll();
}

void HttpRequestContext::setCompletionListener(const SmartPtr<HttpCompletionListener>& listener)
{
    ScopedCS hold(m_lock);
    m_listener = listener;
}

// State and wake-up change under one lock: a cancel that comes earlier leaves its mark for the
// engine to find, and one that comes later has the wake-up to call.
void HttpRequestContext::setQueued(const SmartPtr<HttpEngineWakeUp>& engineWakeUp)
{
    ScopedCS hold(m_lock);
    m_state = Queued;
    m_engineWakeUp = engineWakeUp;
}

void HttpRequestContext::startTry(std::uint64_t now)
{
    ScopedCS hold(m_lock);
    m_state = Transferring;
    // Counting idle time from the start of the try keeps the wait before a retry from looking like
    // a stalled transfer.
    m_lastActivity = now;
}

void HttpRequestContext::startRetryWait()
{
    ScopedCS hold(m_lock);
    ++m_retryCount;
    m_state = WaitingForRetry;
}

void HttpRequestContext::noteUnsettledTry()
{
    // Nothing clears this again, so it holds for every later try of the request.
    ScopedCS hold(m_lock);
    m_followsUnsettledTry = true;
}

void HttpRequestContext::addTraffic(const HttpTrafficStats& moved, std::uint64_t now)
{
    ScopedCS hold(m_lock);
    m_stats += moved;
    m_lastActivity = now;
}

bool HttpRequestContext::complete(Errors::ErrorCode code, const HttpResponse& response,
                                  SmartPtr<HttpCompletionListener>& listener)
{
    ScopedCS hold(m_lock);
    // The first outcome wins; a later call changes nothing and leaves the caller's listener
    // untouched.
    if (m_complete)
        return false;
    m_complete = true;
    m_state = Done;
    m_errorCode = code;
    m_response = response;
    listener = m_listener;
    m_listener = SmartPtr<HttpCompletionListener>();
    return true;
}

}  // namespace corservices
