// The session's configuration as a host and the services read it through the configuration client, after a real
// download over HTTPS on loopback: the values, the fallbacks of what the configuration does not hold, the check
// before the configuration is ready, and the configuration requests that fail without touching the session's copy.
#include "tests/client-sdk/services/ServicesTestSupport.h"

#include "corservices/core/helpers/ServiceRequirements.h"
#include "corservices/core/tasks/AsyncResultInternal.h"
#include "corservices/services/configuration/ConfigInfo.h"
#include "corservices/services/configuration/ConfigurationHelper.h"
#include "corservices/services/facade/FacadeInternal.h"

#include <corservices/services/authentication/AuthenticationClient.h>
#include <corservices/services/configuration/ConfigurationClient.h>

#include "tests/support/client-sdk/StringText.h"
#include "tests/support/client-sdk/TestHost.h"
#include "tests/support/client-sdk/TestPki.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

namespace {

using corservices::ConfigurationClient;
using corservices::FeatureSwitchId;
using corservices::String;
using cstest::anyContains;
using cstest::ConfigurationFixture;
using cstest::ScriptedResponse;
using cstest::ServicesTestServer;
using cstest::SessionFixture;
using cstest::text;

TEST(ConfigurationClientTest, AHostReadsTheDownloadedValuesAndTheFallbacksOfWhatIsMissing)
{
    ServicesTestServer services;
    ConfigurationFixture configuration;
    configuration.platformConfig = {{"vantapassGameCode", "game-code"}, {"region", "eu"}};
    configuration.custom = R"({"featuresSwitches": [{"name": "fastMenus", "value": false}],
                              "resources": [{"name": "page", "value": "https://page.example"}]})";
    configuration.resources = {{"users", 4}};
    services.serve(SessionFixture(), configuration);
    cstest::ConfiguredServices library(services);
    corservices::Facade facade;
    ConfigurationClient& client = facade.getConfigurationClient();

    cstest::TestHost::instance().takeHostAsserts();
    EXPECT_EQ(text(static_cast<const String&>(client.getApplicationId())), cstest::kTestApplicationId);
    const std::vector<cstest::HostAssert> early = cstest::TestHost::instance().takeHostAsserts();
    ASSERT_EQ(early.size(), 1u) << "reading before the configuration is ready is a failed check";
    EXPECT_EQ(early[0].message, "getApplicationId: Trying to access configuration before it is ready. The program "
                                "must wait for CreateSession AsyncResult to return success.");
    EXPECT_EQ(early[0].expression, "m_session.isReady()");

    ASSERT_TRUE(cstest::createTestSession(facade).hasSucceeded());
    cstest::takeLogTexts();
    EXPECT_EQ(text(client.getPlatformConfig("region")), "eu");
    EXPECT_EQ(text(client.getClubGameCode()), "game-code") << "without \"clubGameCode\", \"vantapassGameCode\"";
    EXPECT_FALSE(client.getCustomFeatureSwitch("fastMenus"));
    EXPECT_EQ(text(client.getCustomResource("page")), "https://page.example");
    EXPECT_EQ(text(client.getResourceUrl("users", 3)), services.base() + "/v3/users") << "the library's version wins";

    const struct {
        const char* name;
        std::function<std::string()> read;
        const char* warning;
    } missing[] = {
        {"platform value", [&] { return text(client.getPlatformConfig("absent")); },
         "Platform configuration not found: absent"},
        {"club service", [&] { return text(client.getClubServicesUrl("absent")); }, "ClubServices not found: absent"},
        {"storm URL", [&] { return text(client.getStormUrl("absent")); }, "Couldn't find URL key absent"},
        {"custom resource", [&] { return text(client.getCustomResource("absent")); },
         "Could not find the custom resource in the section.absent"},
        {"resource", [&] { return text(client.getResourceUrl("absent", 1)); }, "Resource not found: absent"},
    };
    for (const auto& m : missing) {
        SCOPED_TRACE(m.name);
        EXPECT_EQ(m.read(), "");
        EXPECT_TRUE(anyContains(cstest::takeLogTexts(), m.warning)) << m.warning;
    }
    EXPECT_TRUE(client.getCustomFeatureSwitch("absent")) << "a custom switch the configuration does not name is on";
    EXPECT_TRUE(anyContains(cstest::takeLogTexts(), "Could not find custom the feature swicth in the section.absent"));

    // A service call that leaves the space to the library uses the configuration's.
    const corservices::SpaceId own(String("7c3c4d5e-6f70-4b8c-9d0e-1f2a3b4c5d6e"));
    EXPECT_EQ(corservices::ConfigurationHelper::getFinalSpaceId(client, own), own);
    EXPECT_EQ(corservices::ConfigurationHelper::getFinalSpaceId(client, corservices::SpaceId()),
              corservices::SpaceId(String(configuration.spaceId.c_str())));

    // The switches can be replaced as a whole; a service whose switch is off refuses its call with code 2.
    corservices::AsyncResultInternal<void*> allowed("allowed");
    EXPECT_TRUE(corservices::validateFeatureSwitch(client, allowed, FeatureSwitchId::Stats,
                                                   corservices::LogCategory::Configuration));
    corservices::FeatureSwitch replaced;
    replaced.enable(FeatureSwitchId::Stats, false);
    facade.getFacadeInternal()->setFeatureSwitch(replaced);
    EXPECT_FALSE(client.getFeatureSwitch().isEnabled(FeatureSwitchId::Stats));
    corservices::AsyncResultInternal<void*> refused("refused");
    EXPECT_FALSE(corservices::validateFeatureSwitch(client, refused, FeatureSwitchId::Stats,
                                                    corservices::LogCategory::Configuration));
    ASSERT_TRUE(refused.hasFailed());
    EXPECT_EQ(refused.getError().m_code, 2u);
    EXPECT_EQ(text(refused.getError().m_message),
              "Stats feature/service shut down by feature switch. Skipping the request.");
    EXPECT_TRUE(anyContains(cstest::takeLogTexts(),
                            "Stats feature/service shut down by feature switch. Skipping the request."));
    EXPECT_TRUE(cstest::TestHost::instance().takeHostAsserts().empty());
}

// A configuration that switches session creation off ends the login it was downloaded for.
TEST(ConfigurationClientTest, AConfigurationWithoutSessionCreationInvalidatesTheNewSession)
{
    ServicesTestServer services;
    ConfigurationFixture configuration;
    configuration.switches = {{"CreateSession", false}};
    services.serve(SessionFixture(), configuration);
    cstest::ConfiguredServices library(services);
    corservices::Facade facade;
    const corservices::AsyncResult<void*> created = cstest::createTestSession(facade);
    ASSERT_TRUE(created.hasFailed());
    EXPECT_EQ(created.getError().m_code, 2u);
    EXPECT_EQ(text(created.getError().m_message), "FeatureSwitch CreateSession was disabled. Session invalidated");
    EXPECT_FALSE(facade.getAuthenticationClient().hasValidSessionInfo());
    EXPECT_FALSE(facade.getAuthenticationClient().getSessionInfo().isValid());
}

// A configuration request whose reply cannot be read fails with code 10; the session keeps the configuration it
// had. The client runs one request at a time and refuses a second while the first is under way.
TEST(ConfigurationClientTest, AReplyThatCannotBeReadFailsTheRequestAndLeavesTheSessionsConfiguration)
{
    ServicesTestServer services;
    ConfigurationFixture configuration;
    configuration.platformConfig = {{"region", "eu"}};
    services.serve(SessionFixture(), configuration);
    cstest::ConfiguredServices library(services);
    corservices::Facade facade;
    ASSERT_TRUE(cstest::createTestSession(facade).hasSucceeded());
    ConfigurationClient& client = facade.getConfigurationClient();

    const struct {
        const char* body;
        const char* message;
    } cases[] = {
        {"not a document", "Unexpected JSON object"},
        {R"({"configuration": []})", "Unexpected JSON object for configuration"},
        {R"({"relatedPopulations": []})", "Unexpected JSON object for configuration"},
        {R"({"configuration": {"featuresSwitches": [{"value": false}]}})", "Unexpected JSON object for configuration"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        services.http().route(ServicesTestServer::configurationPath(), {ScriptedResponse::withBody(200, c.body)});
        corservices::AsyncResult<corservices::ConfigInfo> request = client.retrieveConfig();
        ASSERT_TRUE(request.wait(cstest::kCallDeadlineMs));
        ASSERT_TRUE(request.hasFailed());
        EXPECT_EQ(request.getError().m_code, 10u);
        EXPECT_EQ(text(request.getError().m_message), c.message);
        EXPECT_EQ(text(client.getPlatformConfig("region")), "eu");
    }

    services.http().route(ServicesTestServer::configurationPath(),
                          {ScriptedResponse::withBody(200, configuration.json(services.base()))});
    corservices::AsyncResult<corservices::ConfigInfo> first = client.retrieveConfig();
    corservices::AsyncResult<corservices::ConfigInfo> second = client.retrieveConfig();
    ASSERT_TRUE(first.wait(cstest::kCallDeadlineMs));
    ASSERT_TRUE(second.wait(cstest::kCallDeadlineMs));
    EXPECT_TRUE(first.hasSucceeded()) << first.getError().m_message.getUtf8();
    ASSERT_TRUE(second.hasFailed());
    EXPECT_EQ(text(second.getError().m_message), "Couldn't queue a new job.");
    EXPECT_EQ(text(first.getResult().m_platformConfigs.at("region")), "eu");
}

// A downloaded configuration may move a resource to another host; the session's credentials do not follow it.
TEST(ConfigurationClientTest, AResourceMovedToAnotherHostIsCalledThereWithoutTheSessionsCredentials)
{
    ServicesTestServer services;
    cstest::LoopbackHttpServer elsewhere(cstest::TestPki::get().storage);
    const std::string elsewhereBase = "https://127.0.0.1:" + std::to_string(elsewhere.port());
    const SessionFixture session;
    ConfigurationFixture configuration;
    configuration.platformConfig = {{"region", "eu"}};
    nlohmann::json moved = nlohmann::json::parse(configuration.json(services.base()));
    moved["configuration"]["gatewayResources"].push_back(
        {{"name", "applications"},
         {"url", elsewhereBase + "/{version}/applications/{applicationId}/configuration"},
         {"version", 2}});
    services.serve(session, configuration);
    services.http().route(ServicesTestServer::configurationPath(), {ScriptedResponse::withBody(200, moved.dump())});
    elsewhere.route(ServicesTestServer::configurationPath(),
                    {ScriptedResponse::withBody(200, configuration.json(services.base()))});
    cstest::ConfiguredServices library(services);
    corservices::Facade facade;
    ASSERT_TRUE(cstest::createTestSession(facade).hasSucceeded());
    EXPECT_EQ(services.requestsOf("GET", ServicesTestServer::configurationPath()).front().header("Authorization"),
              "Cor_v1 t=" + session.ticket);

    cstest::takeLogTexts();
    corservices::AsyncResult<corservices::ConfigInfo> request = facade.getConfigurationClient().retrieveConfig();
    ASSERT_TRUE(request.wait(cstest::kCallDeadlineMs));
    EXPECT_TRUE(request.hasSucceeded()) << request.getError().m_message.getUtf8();
    const std::vector<cstest::ReceivedRequest> received = elsewhere.requests();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].path(), ServicesTestServer::configurationPath());
    EXPECT_FALSE(received[0].hasHeader("Authorization"));
    EXPECT_TRUE(
        anyContains(cstest::takeLogTexts(), "Credentials are not sent to a host outside the services' domain or without TLS: "));
    EXPECT_EQ(services.requestsOf("GET", ServicesTestServer::configurationPath()).size(), 1u);
}

}  // namespace
