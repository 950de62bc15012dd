// Requests in; on the executor thread, tries settled, time-outs and cancel marks; on the engine thread, retries
// that are due and the shutdown drain.
#include "corservices/core/http/HttpEngine.h"

#include "corservices/core/chrono/ClockSteady.h"
#include "corservices/core/errors/SdkAssert.h"
#include "corservices/core/http/HttpEngineCurl.h"
#include "corservices/core/http/HttpErrors.h"
#include "corservices/core/http/HttpRequestContext.h"
#include "corservices/core/http/HttpRequestExecutorThread.h"
#include "corservices/core/http/HttpStreamingComponent.h"
#include <corservices/core/helpers/InstancesManager.h>
#include "corservices/core/locks/LockLevels.h"
#include "corservices/core/log/LogStatement.h"
#include "corservices/core/network/TlsTrustSettings.h"

#include <corservices/core/http/HttpResponse.h>
#include <corservices/core/locks/ScopedCS.h>
#include <corservices/core/memory/Allocation.h>

#include <algorithm>
#include <limits>
#include <utility>

namespace corservices {

namespace {

constexpr std::uint64_t kEngineStartTimeoutMilliseconds = 30000;
// While deadlines are pending they are read again at least this often: the steady clock is replaceable, so a
// long sleep computed from it is not trusted.
constexpr std::uint64_t kLongestTimedWaitMilliseconds = 100;
// How often shutdown looks whether the aborted tries have come back.
constexpr std::uint64_t kShutdownPassMilliseconds = 10;
// How long shutdown lets tries finish their host-name resolution before it tears them down anyway (which waits
// for the resolver).
constexpr std::uint64_t kResolutionGraceMilliseconds = 2000;

HttpEngineImpl* makeCurlImpl()
{
    return newObject<HttpEngineCurl>(CORSERVICES_HERE);
}

HttpEngineWakeUp* makeWakeUp(const SmartPtr<HttpEngineImpl>& transfers)
{
    HttpEngineWakeUp* wakeUp = newObject<HttpEngineWakeUp>(CORSERVICES_HERE, transfers);
    if (!wakeUp)
        failOutOfMemory(sizeof(HttpEngineWakeUp), CORSERVICES_HERE);
    return wakeUp;
}

HttpTransferResult endedWith(const SmartPtr<HttpRequestContext>& context, Errors::ErrorCode code)
{
    HttpTransferResult outcome;
    outcome.m_context = context;
    outcome.m_code = code;
    return outcome;
}

}  // namespace

HttpEngine::HttpEngine(const ThreadingConfig& threadingConfig)
    : m_threadingConfig(threadingConfig),
      m_pImpl(makeCurlImpl()),
      m_wakeUp(makeWakeUp(m_pImpl)),
      m_started("HttpEngineStarted"),
      m_thread("CSHttpEngine", threadingConfig),
      m_executor(nullptr),
      m_running(false),
      m_stopRequested(false),
      m_waitingCount(0),
      m_transferCount(0),
      m_requestsLock("HttpEngine::m_requestsLock", LockLevels::Cache),
      m_accepting(false),
      m_stopTime(0),
      m_drainStarted(false),
      m_forcedAbort(false)
{
}

HttpEngine::~HttpEngine()
{
    shutDown();
}

bool HttpEngine::initialize(const HttpConfig& httpConfig)
{
    CORSERVICES_CHECK(m_pImpl.isValid(), "HttpEngineImpl not set!", "m_pImpl != 0");
    if (m_running || !m_pImpl.isValid())
        return m_running;
    const InstancesManager* instance = InstancesManager::getInstanceNoCheck();
    HttpEngineConfig* config =
        newObject<HttpEngineConfig>(CORSERVICES_HERE, httpConfig, TlsTrustSettings::get(),
                                    instance ? instance->getSSLPinningKeys() : Vector<TlsTrustSettings::PinningKey>());
    if (!config)
        return false;
    m_config = HttpEngineConfigHandle(SmartPtr<HttpEngineConfig>(config));
    if (!m_pImpl->initialize(m_config))
        return false;
    m_stopRequested.store(false);
    m_drainStarted = false;
    m_forcedAbort = false;
    m_executor = newObject<HttpRequestExecutorThread>(CORSERVICES_HERE, *this, m_threadingConfig);
    const bool started = m_executor && m_executor->start() && m_thread.launch(this, &HttpEngine::threadMain, 0) &&
                         m_started.wait(kEngineStartTimeoutMilliseconds);
    if (!started) {
        m_stopRequested.store(true);
        m_wakeUp->getEvent().set();
        m_thread.wait(ThreadEvent::kWaitInfinite);
        deleteObject(m_executor, CORSERVICES_HERE);
        m_pImpl->uninitialize();
        return false;
    }
    m_running = true;
    ScopedCS hold(m_requestsLock);
    m_accepting = true;
    return true;
}

void HttpEngine::shutDown()
{
    if (!m_running)
        return;
    CORSERVICES_LOG(LogLevel::Debug, LogCategory::HttpEngine, "HttpEngine shutting down.");
    {
        ScopedCS hold(m_requestsLock);
        m_accepting = false;
    }
    m_stopRequested.store(true);
    m_wakeUp->getEvent().set();
    m_thread.wait(ThreadEvent::kWaitInfinite);
    deleteObject(m_executor, CORSERVICES_HERE);
    m_pImpl->uninitialize();
    m_running = false;
}

void HttpEngine::addRequest(const SmartPtr<HttpRequestContext>& context)
{
    CORSERVICES_CHECK(m_pImpl.isValid(), "HttpEngineImpl not set!", "m_pImpl != 0");
    context->setQueued(m_wakeUp);
    {
        ScopedCS hold(m_requestsLock);
        if (m_accepting) {
            startTryLocked(context, ClockSteady::getTimeMilli());
            return;
        }
    }
    CORSERVICES_LOG(LogLevel::Error, LogCategory::HttpEngine, "A request was sent while the HTTP engine is not running");
    completeRequest(endedWith(context, HttpErrors::ENGINE_STOPPED));
}

std::uint32_t HttpEngine::getNumberOfRequests() const
{
    return m_waitingCount.load() + m_transferCount.load();
}

void HttpEngine::threadMain(int)
{
    m_started.set();
    for (;;) {
        const std::uint64_t now = ClockSteady::getTimeMilli();
        Vector<HttpTransferResult> completions;
        bool drained = false;
        std::uint64_t wait;
        {
            ScopedCS hold(m_requestsLock);
            startDueRetriesLocked(now, completions);
            if (m_stopRequested.load())
                drained = drainForShutdownLocked(now, completions);
            wait = retryWaitLocked(now);
        }
        // Counted out before the caller can see the outcome, so a caller that saw it finds no request left.
        for (const HttpTransferResult& outcome : completions) {
            m_waitingCount.fetch_sub(1);
            completeRequest(outcome);
        }
        if (drained)
            return;
        m_wakeUp->getEvent().wait(wait);
    }
}

void HttpEngine::runTransfers(std::uint64_t maxWaitMilliseconds)
{
    m_pImpl->performRequests();
    const std::uint64_t now = ClockSteady::getTimeMilli();
    settleFinishedTries(now);
    std::uint64_t wait;
    {
        ScopedCS hold(m_requestsLock);
        watchTransfersLocked(now);
        wait = std::min(maxWaitMilliseconds, transferWaitLocked(now));
    }
    m_pImpl->waitForActivity(wait);
}

void HttpEngine::wakeUpTransfers()
{
    m_pImpl->wakeUp();
}

void HttpEngine::startTryLocked(const SmartPtr<HttpRequestContext>& context, std::uint64_t now)
{
    m_transferCount.fetch_add(1);
    context->startTry(now);
    m_transfers.push_back(Transfer{context, HttpTimeoutComponent::startTimer(*context, now), false});
    m_pImpl->createRequest(context);
}

void HttpEngine::settleFinishedTries(std::uint64_t now)
{
    Vector<HttpTransferResult> finished;
    m_pImpl->takeFinishedRequests(finished);
    if (finished.empty())
        return;
    Vector<HttpTransferResult> completions;
    bool retrying = false;
    {
        ScopedCS hold(m_requestsLock);
        for (HttpTransferResult& result : finished) {
            m_transfers.erase(std::remove_if(m_transfers.begin(), m_transfers.end(),
                                             [&result](const Transfer& transfer) {
                                                 return transfer.m_context == result.m_context;
                                             }),
                              m_transfers.end());
            std::uint64_t delay = 0;
            if (!m_stopRequested.load() && m_retryComponent.scheduleRetry(result, delay)) {
                m_retries.push_back(PendingRetry{result.m_context, now + delay});
                m_waitingCount.fetch_add(1);
                m_transferCount.fetch_sub(1);
                retrying = true;
                continue;
            }
            completions.push_back(std::move(result));
        }
    }
    // The engine thread times the retries.
    if (retrying)
        m_wakeUp->getEvent().set();
    for (const HttpTransferResult& outcome : completions) {
        m_transferCount.fetch_sub(1);
        completeRequest(outcome);
    }
}

void HttpEngine::startDueRetriesLocked(std::uint64_t now, Vector<HttpTransferResult>& completions)
{
    Vector<PendingRetry> waiting;
    waiting.swap(m_retries);
    for (const PendingRetry& retry : waiting) {
        if (retry.m_context->isCanceled()) {
            completions.push_back(endedWith(retry.m_context, Errors::CANCELED));
        } else if (retry.m_dueTime > now) {
            m_retries.push_back(retry);
        } else {
            m_waitingCount.fetch_sub(1);
            startTryLocked(retry.m_context, now);
        }
    }
}

void HttpEngine::watchTransfersLocked(std::uint64_t now)
{
    for (Transfer& transfer : m_transfers) {
        if (transfer.m_abortSent)
            continue;
        if (transfer.m_context->isCanceled()) {
            m_pImpl->abortRequest(transfer.m_context, Errors::CANCELED);
            transfer.m_abortSent = true;
        } else if (now >= HttpTimeoutComponent::getDeadline(transfer.m_timer, *transfer.m_context)) {
            CORSERVICES_LOG(LogLevel::Debug, LogCategory::HttpEngine,
                            "A request try timed out after " << transfer.m_timer.m_timeout << " ms");
            m_pImpl->abortRequest(transfer.m_context, HttpErrors::TIMED_OUT);
            transfer.m_abortSent = true;
        }
    }
}

bool HttpEngine::drainForShutdownLocked(std::uint64_t now, Vector<HttpTransferResult>& completions)
{
    for (const PendingRetry& retry : m_retries)
        completions.push_back(endedWith(retry.m_context, Errors::CANCELED));
    m_retries.clear();
    if (!m_drainStarted) {
        m_drainStarted = true;
        m_stopTime = now;
        for (Transfer& transfer : m_transfers) {
            m_pImpl->abortRequest(transfer.m_context, Errors::CANCELED);
            transfer.m_abortSent = true;
        }
    }
    if (!m_transfers.empty() && !m_forcedAbort &&
        (!m_pImpl->isNameResolutionPending() || now - m_stopTime >= kResolutionGraceMilliseconds)) {
        m_pImpl->abortAll(Errors::CANCELED);
        m_forcedAbort = true;
    }
    return m_transfers.empty();
}

std::uint64_t HttpEngine::retryWaitLocked(std::uint64_t now) const
{
    if (m_stopRequested.load())
        return kShutdownPassMilliseconds;
    if (m_retries.empty())
        return ThreadEvent::kWaitInfinite;
    std::uint64_t next = std::numeric_limits<std::uint64_t>::max();
    for (const PendingRetry& retry : m_retries)
        next = std::min(next, retry.m_dueTime);
    return next <= now ? 0 : std::min(next - now, kLongestTimedWaitMilliseconds);
}

std::uint64_t HttpEngine::transferWaitLocked(std::uint64_t now) const
{
    bool pending = false;
    std::uint64_t next = std::numeric_limits<std::uint64_t>::max();
    for (const Transfer& transfer : m_transfers) {
        if (transfer.m_abortSent)
            continue;
        pending = true;
        next = std::min(next, HttpTimeoutComponent::getDeadline(transfer.m_timer, *transfer.m_context));
    }
    if (!pending)
        return ThreadEvent::kWaitInfinite;
    return next <= now ? 0 : std::min(next - now, kLongestTimedWaitMilliseconds);
}

void HttpEngine::completeRequest(const HttpTransferResult& outcome)
{
    HttpRequestContext& context = *outcome.m_context;
    Errors::ErrorCode code = outcome.m_code;
    if (context.isCanceled())
        code = Errors::CANCELED;
    else if (code == Errors::SUCCESS && outcome.m_response.getStatusCode() >= 400)
        code = HttpErrors::HTTP_ERROR_STATUS;
    // The host gets its buffers back before the request is seen complete.
    HttpStreamingComponent::finishRequest(context, outcome.m_streamOffset);
    HttpResponse response = code == Errors::CANCELED ? HttpResponse() : outcome.m_response;
    if (context.followsUnsettledTry())
        response.markFollowsUnsettledTry();
    SmartPtr<HttpCompletionListener> listener;
    if (context.complete(code, response, listener) && listener.isValid())
        listener->onRequestCompleted();
}

}  // namespace corservices
