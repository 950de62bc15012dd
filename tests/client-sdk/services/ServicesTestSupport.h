// What the services tests share: the library configured against the services test server for the length of a
// test (configureSdk, and uninitializeSdk retried until the last job and JSON value are gone), and a facade with a
// session created through it.
#pragma once

#include "tests/support/client-sdk/LibraryInstance.h"
#include "tests/support/client-sdk/ResultWaits.h"
#include "tests/support/client-sdk/ServicesTestServer.h"

#include "corservices/core/json/JsonNodesPoolManager.h"

#include <corservices/Corservices.h>
#include <corservices/Facade.h>
#include <corservices/core/encoding/Base64.h>
#include <corservices/core/host/Lifetime.h>
#include <corservices/services/authentication/PlayerCredentials.h>
#include <corservices/services/authentication/SessionConfig.h>

#include <gtest/gtest.h>

#include <string>

namespace cstest {

inline constexpr const char* kTestEmail = "tester@example.com";
inline constexpr const char* kTestPassword = "pa55-w0rd";
// Base64 text that, appended to the fixture's session key without its "==", decodes whole.
inline constexpr const char* kTestSecretKey = "c2VjcmV0LWtleQ";

inline corservices::GameConfig securedGameConfig()
{
    corservices::GameConfig config = testGameConfig();
    config.m_secretKey = kTestSecretKey;
    return config;
}

class ConfiguredServices {
public:
    explicit ConfiguredServices(const ServicesTestServer& server,
                                const corservices::GameConfig& gameConfig = securedGameConfig())
    {
        corservices::setupCJSON();
        m_result = corservices::configureSdk(gameConfig, server.systemConfig());
    }
    ~ConfiguredServices() { EXPECT_TRUE(uninitialize()); }
    ConfiguredServices(const ConfiguredServices&) = delete;
    ConfiguredServices& operator=(const ConfiguredServices&) = delete;

    corservices::ConfigureResult::Enum result() const { return m_result; }

    // uninitializeSdk until it succeeds, for at most ten seconds; true once it did.
    bool uninitialize()
    {
        m_done = m_done ||
                 eventually([] { return corservices::uninitializeSdk() == corservices::UninitializeResult::Success; });
        return m_done;
    }

private:
    corservices::ConfigureResult::Enum m_result;
    bool m_done = false;
};

// The Authorization value of a name and password, encoded with the library's own Base64.
inline std::string basicAuthorization(const std::string& name, const std::string& password)
{
    const std::string pair = name + ":" + password;
    return std::string("Basic ") +
           corservices::Base64::encode(corservices::Vector<unsigned char>(pair.begin(), pair.end())).c_str();
}

// The outcome of a session creation (with the test account unless told otherwise), waited for at most ten
// seconds.
inline corservices::AsyncResult<void*> createTestSession(
    corservices::Facade& facade,
    const corservices::PlayerCredentials& credentials =
        corservices::PlayerCredentials(kTestEmail, kTestPassword, corservices::RememberMe::Disabled))
{
    corservices::AsyncResult<void*> created = facade.createSession(credentials, corservices::SessionConfig());
    created.wait(cstest::kCallDeadlineMs);
    return created;
}

// The library configured for `server` and a facade signed in to it with the test account; the facade goes before
// the library.
class SignedInFacade {
public:
    explicit SignedInFacade(const ServicesTestServer& server) : m_library(server)
    {
        m_sessionCreated = createTestSession(m_facade).hasSucceeded();
    }

    corservices::Facade& facade() { return m_facade; }
    bool sessionCreated() const { return m_sessionCreated; }

private:
    ConfiguredServices m_library;
    corservices::Facade m_facade;
    bool m_sessionCreated = false;
};

}  // namespace cstest
