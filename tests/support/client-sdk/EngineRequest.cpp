// The request's own copy goes into its context; the waiter is told on the thread that completed the request.
#include "tests/support/client-sdk/EngineRequest.h"

#include "corservices/core/http/HttpEngine.h"
#include "corservices/core/tasks/CompletionSignal.h"

#include <corservices/core/http/HttpRequest.h>
#include <corservices/core/memory/Allocation.h>

#include <algorithm>
#include <cstdint>

namespace cstest {

// Hands a copy of one request straight to the engine and lets the test block until it has
// finished. The context carries that copy with its retry handler, and the waiter, set as its
// completion listener, turns the engine's callback into a flag which `waitForCompletion` watches
// in short passes.
EngineRequest::EngineRequest(corservices::HttpEngine& engine, const corservices::HttpRequest& request,
                             const corservices::HttpRetryConfig& retry)
    : m_waiter(corservices::newObject<Waiter>(CORSERVICES_HERE)),
      m_context(corservices::newObject<corservices::HttpRequestContext>(CORSERVICES_HERE, request.clone(),
                                                                        corservices::HttpRetryHandler(retry, true)))
{
    // The listener is set before the engine gets the context, since a request that completed in
    // between would never raise the flag.
    m_context->setCompletionListener(corservices::SmartPtr<corservices::HttpCompletionListener>(m_waiter.getPtr()));
    engine.addRequest(m_context);
}

bool EngineRequest::waitForCompletion(std::chrono::milliseconds timeout)
{
    return m_waiter->wait(timeout);
}

void EngineRequest::Waiter::onRequestCompleted()
{
    // The flag goes up before the signal, so a waiter woken by it finds the request completed.
    m_completed.store(true);
    corservices::CompletionSignal::instance().notifyCompletion();
}

bool EngineRequest::Waiter::wait(std::chrono::milliseconds timeout)
{
    // In passes, as a host's wait on a call.
    constexpr std::chrono::milliseconds kPass(corservices::CompletionSignal::kPassMilliseconds);
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!m_completed.load()) {
        // Rounding up keeps a last fraction of a millisecond: 0.4 ms left counts as 1, not as an
        // expired deadline.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        const auto pass = static_cast<std::uint64_t>(std::min(left, kPass).count());
        corservices::CompletionSignal::instance().waitPass(pass, true, [this] { return !m_completed.load(); });
    }
    return true;
}

}  // namespace cstest
