// Shared pieces of the HTTP engine tests: the library started as a host starts it (scheduler and HTTP engine
// running) under the test's TLS trust settings, an HTTP client on its engine, and retry settings that keep tests
// fast.
#pragma once

#include "corservices/core/http/HttpClientImpl.h"
#include "corservices/core/http/HttpEngine.h"
#include <corservices/core/helpers/InstancesManager.h>

#include "tests/support/client-sdk/EngineRequest.h"
#include "tests/support/client-sdk/JsonPools.h"
#include "tests/support/client-sdk/LibraryInstance.h"
#include "tests/support/client-sdk/ResultWaits.h"
#include "tests/support/client-sdk/TestCertificateAuthority.h"
#include "tests/support/client-sdk/TlsTrustOverride.h"

#include <corservices/core/http/HttpRequest.h>
#include <corservices/core/http/HttpResponse.h>
#include <corservices/core/http/HttpRetryConfig.h>
#include <corservices/core/tasks/AsyncResult.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace cstest {

// `count` retries without delay (or with `delay` ms between tries), each try limited to `timeout` ms.
inline corservices::HttpRetryConfig quickRetries(unsigned count, std::uint64_t timeout = 5000, std::uint64_t delay = 0)
{
    return corservices::HttpRetryConfig(count, corservices::HttpRetryConfig::RetryParam(delay, 0, 0),
                                        corservices::HttpRetryConfig::TimeoutParam(timeout, 0));
}

class HttpLibrary {
public:
    explicit HttpLibrary(const std::vector<Pin>& pins = {}) : m_trust(pins) {}

    corservices::HttpEngine& engine() { return corservices::InstancesManager::getInstanceNoCheck()->getHttpEngine(); }
    corservices::HttpClientImpl& client() { return m_client; }
    LibraryInstance& instance() { return m_instance; }

    corservices::AsyncResult<corservices::HttpResponse> send(const corservices::HttpRequest& request,
                                                             const corservices::HttpRetryConfig& retry = quickRetries(0),
                                                             bool checkServiceErrorCode = true, int remoteLogMode = 0)
    {
        return m_client.sendRequest(request, corservices::HttpRetryHandler(retry, checkServiceErrorCode),
                                     corservices::HttpRequestConfig(corservices::LogCategory::Test, "HttpTest",
                                                                    remoteLogMode));
    }

private:
    JsonPools m_jsonPools;
    TlsTrustOverride m_trust;
    LibraryInstance m_instance{LibraryInstance::SchedulerThread::Running};
    corservices::HttpClientImpl m_client{corservices::InstancesManager::getInstanceNoCheck()->getHttpEngine()};
};

}  // namespace cstest
