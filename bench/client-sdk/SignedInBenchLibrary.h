// The library configured for a services test server and a facade signed in to it, for a whole benchmark run. The
// benchmark serves what it measures before it makes one.
#pragma once

#include "tests/support/client-sdk/LibraryInstance.h"
#include "tests/support/client-sdk/ServicesTestServer.h"

#include "BenchHost.h"
#include "BenchMain.h"

#include <corservices/Corservices.h>
#include <corservices/Facade.h>
#include <corservices/core/host/Lifetime.h>
#include <corservices/core/json/JsonNodesPoolManager.h>
#include <corservices/services/authentication/PlayerCredentials.h>
#include <corservices/services/authentication/SessionConfig.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <thread>

namespace benchhost {

class SignedInBenchLibrary {
public:
    SignedInBenchLibrary(cstest::ServicesTestServer& services, std::uint64_t waitMs)
    {
        corservices::setupCJSON();
        m_configured = corservices::configureSdk(cstest::testGameConfig(), services.systemConfig()) ==
                       corservices::ConfigureResult::Success;
        if (!m_configured)
            return;
        m_facade = std::make_unique<corservices::Facade>();
        corservices::AsyncResult<void*> created = m_facade->createSession(
            corservices::PlayerCredentials("bench@example.com", "bench-pass", corservices::RememberMe::Disabled),
            corservices::SessionConfig());
        m_signedIn = created.wait(waitMs) && created.hasSucceeded();
    }
    ~SignedInBenchLibrary()
    {
        m_facade.reset();
        if (!m_configured)
            return;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (corservices::uninitializeSdk() != corservices::UninitializeResult::Success &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    SignedInBenchLibrary(const SignedInBenchLibrary&) = delete;
    SignedInBenchLibrary& operator=(const SignedInBenchLibrary&) = delete;

    bool signedIn() const { return m_signedIn; }
    corservices::Facade& facade() { return *m_facade; }

private:
    bool m_configured = false;
    bool m_signedIn = false;
    std::unique_ptr<corservices::Facade> m_facade;
};

// A benchmark program's main over a library made once for the run: `current` points at it while the
// benchmarks run.
template <class Library>
int runWithLibrary(Library*& current, int argc, char** argv)
{
    install();
    Library library;
    current = &library;
    const int status = runBenchmarks(argc, argv);
    current = nullptr;
    return status;
}

}  // namespace benchhost
