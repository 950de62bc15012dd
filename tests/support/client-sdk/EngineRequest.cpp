// The request's own copy goes into its context; the waiter is told on the engine's thread.
#include "tests/support/client-sdk/EngineRequest.h"

#include "corservices/core/http/HttpEngine.h"

#include <corservices/core/http/HttpRequest.h>
#include <corservices/core/memory/Allocation.h>

namespace cstest {

EngineRequest::EngineRequest(corservices::HttpEngine& engine, const corservices::HttpRequest& request,
                             const corservices::HttpRetryConfig& retry)
    : m_waiter(corservices::newObject<Waiter>(CORSERVICES_HERE)),
      m_context(corservices::newObject<corservices::HttpRequestContext>(CORSERVICES_HERE, request.clone(),
                                                                        corservices::HttpRetryHandler(retry, true)))
{
    m_context->setCompletionListener(corservices::SmartPtr<corservices::HttpCompletionListener>(m_waiter.getPtr()));
    engine.addRequest(m_context);
}

bool EngineRequest::waitForCompletion(std::chrono::milliseconds timeout)
{
    return m_waiter->wait(timeout);
}

void EngineRequest::Waiter::onRequestCompleted()
{
    std::lock_guard lock(m_mutex);
    m_completed = true;
    m_condition.notify_all();
}

bool EngineRequest::Waiter::wait(std::chrono::milliseconds timeout)
{
    std::unique_lock lock(m_mutex);
    return m_condition.wait_for(lock, timeout, [this] { return m_completed; });
}

}  // namespace cstest
