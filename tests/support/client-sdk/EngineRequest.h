// One request handed to an HTTP engine directly, without a job or a scheduler: its context, and a wait on its
// completion in real time (the library's clock may be one the test moves by hand). The wait is the one a host's
// wait on a call's result makes, on the library's completion signal. For engine tests and the engine's benchmarks.
#pragma once

#include "corservices/core/http/HttpCompletionListener.h"
#include "corservices/core/http/HttpRequestContext.h"

#include <corservices/core/http/HttpRetryConfig.h>
#include <corservices/core/memory/SmartPtr.h>

#include <atomic>
#include <chrono>

namespace corservices {
class HttpEngine;
class HttpRequest;
}  // namespace corservices

namespace cstest {

class EngineRequest {
public:
    // The service error code of a 503 is read, as for the library's own calls.
    EngineRequest(corservices::HttpEngine& engine, const corservices::HttpRequest& request,
                  const corservices::HttpRetryConfig& retry);

    bool waitForCompletion(std::chrono::milliseconds timeout);
    corservices::HttpRequestContext& context() { return *m_context; }

private:
    class Waiter : public corservices::HttpCompletionListener {
    public:
        void onRequestCompleted() override;
        bool wait(std::chrono::milliseconds timeout);

    private:
        std::atomic<bool> m_completed{false};
    };

    corservices::SmartPtr<Waiter> m_waiter;
    corservices::SmartPtr<corservices::HttpRequestContext> m_context;
};

}  // namespace cstest
