// The configuration document as the services send it: which documents are refused, what each block stores, the
// parameter blocks that fall back to their defaults, the remote-log levels, the resources' URLs and times to live,
// the feature switches a document sets, and the platform and space check of a configuration read.
#include "corservices/core/log/EventLog.h"
#include "corservices/services/configuration/ConfigInfo.h"
#include "corservices/services/configuration/ConfigurationHelper.h"
#include "corservices/services/configuration/jobs/JobRequestConfig.h"

#include <corservices/core/configs/Environment.h>
#include <corservices/services/configuration/FeatureSwitch.h>

#include "tests/support/client-sdk/JsonPools.h"
#include "tests/support/client-sdk/LibraryInstance.h"
#include "tests/support/client-sdk/StringText.h"
#include "tests/support/client-sdk/TestHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace corservices {
namespace {

using cstest::anyContains;
using cstest::countContaining;
using cstest::text;

class ConfigurationDocumentTest : public ::testing::Test {
protected:
    ConfigurationDocumentTest() { m_instance.eventLog().setLogLevel(LogLevel::Debug); }

    // Reads `document` into a new configuration; `accepted` tells whether the document was taken.
    ConfigInfo read(const std::string& document, bool& accepted)
    {
        ConfigInfo config;
        accepted = ConfigInfo::parseJson(config, Json(document.c_str()));
        return config;
    }

    ConfigInfo readAccepted(const std::string& document)
    {
        bool accepted = false;
        ConfigInfo config = read(document, accepted);
        EXPECT_TRUE(accepted) << document;
        return config;
    }

    // The "sdkConfig" block `block` read over a default library block.
    ConfigInfoSdk readSdk(const std::string& block, ConfigInfoSdk sdk = ConfigInfoSdk())
    {
        EXPECT_TRUE(ConfigInfoSdk::readSdkConfigBlock(sdk, Json(block.c_str()))) << block;
        return sdk;
    }

    cstest::JsonPools m_jsonPools;
    cstest::LibraryInstance m_instance;
};

TEST_F(ConfigurationDocumentTest, ADocumentIsRefusedOnlyForTheFaultsThatRefuseIt)
{
    const struct {
        const char* document;
        bool accepted;
        const char* line;  // a line the reading writes, or null
    } cases[] = {
        {R"({})", false, "Missing mandatory field: "},
        {R"({"configuration": []})", false, nullptr},
        {R"({"configuration": {}})", true, nullptr},
        {R"({"configuration": {"featuresSwitches": [{"value": true}]}})", false, "The feature switch has no name"},
        {R"({"configuration": {"custom": {"featuresSwitches": [{"value": true}]}}})", true,
         "The custom feature switch has no name."},
        {R"({"configuration": {"custom": {"resources": [{"value": "v"}]}}})", true, "The custom resource has no name."},
        {R"({"configuration": {"clubServices": [{"url": "https://club"}]}})", false,
         "Club service URL is missing a name."},
        {R"({"configuration": {"vantapassServices": [{"name": "a"}, {"url": "https://club"}]}})", false,
         "Club service URL is missing a name."},
        {R"({"configuration": {"gatewayResources": [{"name": 5}, {"url": "u"}]}})", true, nullptr},
        {R"({"configuration": {"sdkConfig": {"httpParam": {}}}})", true,
         "Error during the parsing of HttpParam in SDK configuration. All values in HttpParam are set to default."},
        {R"({"configuration": {}, "relatedPopulations": [{"name": "n", "subject": ""}]})", true,
         "Related Population name or subject is empty"},
        {R"({"configuration": {}, "unknownKey": 1})", true, "Unused JSON field: unknownKey"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.document);
        cstest::takeLogTexts();
        bool accepted = !c.accepted;
        read(c.document, accepted);
        EXPECT_EQ(accepted, c.accepted);
        if (c.line) {
            EXPECT_TRUE(anyContains(cstest::takeLogTexts(), c.line)) << c.line;
        }
    }
}

TEST_F(ConfigurationDocumentTest, EachBlockStoresItsValues)
{
    const ConfigInfo config = readAccepted(R"({
        "configuration": {
            "platformConfig": {"platform": "PC", "spaceId": "s", "clubGameCode": 7},
            "clubServices": [{"name": "dynamic", "url": "https://club/{spaceId}"}, {"name": "noUrl"}],
            "featuresSwitches": [{"name": "Event", "value": false}, {"name": "Stats"},
                                 {"name": "Unknown", "value": true}],
            "custom": {"featuresSwitches": [{"name": "mine", "value": true}, {"value": true}],
                       "resources": [{"name": "page", "value": "https://page"}]}
        },
        "relatedPopulations": [{"name": "pop", "subject": "sub"}, {"name": "", "subject": "x"}]
    })");
    EXPECT_EQ(text(config.m_platformConfigs.at("platform")), "PC");
    EXPECT_EQ(text(config.m_platformConfigs.at("clubGameCode")), "") << "a value that is not a text is kept empty";
    EXPECT_EQ(text(config.m_clubServices.at("dynamic")), "https://club/{spaceId}");
    EXPECT_EQ(text(config.m_clubServices.at("noUrl")), "");
    EXPECT_EQ(config.m_featuresSwitches.size(), 3u);
    EXPECT_FALSE(config.m_featuresSwitches.at("Event"));
    EXPECT_FALSE(config.m_featuresSwitches.at("Stats")) << "a switch without a value is off";
    ASSERT_EQ(config.m_custom.m_featuresSwitches.size(), 1u);
    EXPECT_TRUE(config.m_custom.m_featuresSwitches.at("mine"));
    EXPECT_EQ(text(config.m_custom.m_resources.at("page")), "https://page");
    ASSERT_EQ(config.m_relatedPopulations.size(), 1u);
    EXPECT_EQ(text(config.m_relatedPopulations.at("sub")), "pop");
}

TEST_F(ConfigurationDocumentTest, TheStormBlocksSkipWhatIsNotATextAndTheLaterBlockWins)
{
    const struct {
        const char* document;
        const char* shared;  // the value of the key both blocks name
    } cases[] = {
        {R"({"configuration": {"punch": {"a": "1", "n": 5, "z": null, "b": "2"}, "storm": {"a": "3"}}})", "3"},
        {R"({"configuration": {"storm": {"a": "3"}, "punch": {"a": "1", "n": 5, "z": null, "b": "2"}}})", "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.document);
        cstest::takeLogTexts();
        const ConfigInfo config = readAccepted(c.document);
        EXPECT_TRUE(anyContains(cstest::takeLogTexts(), "ConfigInfo Field Ignored: n"));
        EXPECT_EQ(text(config.m_stormUrls.at("a")), c.shared);
        EXPECT_EQ(text(config.m_stormUrls.at("b")), "2") << "the members after a skipped one are still read";
        EXPECT_EQ(text(config.m_stormUrls.at("z")), "");
        EXPECT_EQ(config.m_stormUrls.count("n"), 0u);
    }
}

TEST_F(ConfigurationDocumentTest, GatewayResourcesReplaceTheBuiltInOnesAndTakeTheirTimesToLive)
{
    const ConfigInfo defaults;
    ASSERT_EQ(defaults.m_resources.size(), 5u);
    for (const char* name : {"applications", "sessions", "users", "policies", "profiles/external"}) {
        SCOPED_TRACE(name);
        ASSERT_EQ(defaults.m_resources.count(name), 1u);
        EXPECT_EQ(defaults.m_resources.at(name).m_timeToLive.getCount(), 120000u);
    }
    EXPECT_EQ(defaults.m_resources.at("applications").m_version, 2);
    EXPECT_EQ(defaults.m_resources.at("users").m_version, 3);
    EXPECT_NE(text(defaults.m_resources.at("applications").m_url).find("/applications/{applicationId}/configuration"),
              std::string::npos);

    const ConfigInfo config = readAccepted(R"({"configuration": {"gatewayResources": [
        {"name": "applications", "url": "https://other/{version}/apps", "version": 2},
        {"name": "noUrl"},
        {"name": "friends", "url": "https://f"},
        {"name": "news", "url": "https://n", "version": 4},
        {"name": "none", "url": "https://a", "timeToLiveMs": -1},
        {"name": "zero", "url": "https://b", "timeToLiveMs": 0},
        {"name": "own", "url": "https://c", "timeToLiveMs": 5000}
    ]}})");
    EXPECT_EQ(text(config.m_resources.at("applications").m_url), "https://other/{version}/apps");
    EXPECT_EQ(config.m_resources.count("noUrl"), 0u);
    EXPECT_EQ(config.m_resources.count("sessions"), 1u) << "the built-in resources the document does not name stay";
    const struct {
        const char* name;
        std::uint64_t timeToLive;
    } times[] = {{"friends", 1800000}, {"news", 900000}, {"none", 120000}, {"zero", 0}, {"own", 5000}};
    for (const auto& t : times)
        EXPECT_EQ(config.m_resources.at(t.name).m_timeToLive.getCount(), t.timeToLive) << t.name;
    EXPECT_EQ(config.m_resources.at("news").m_version, 4);
}

TEST_F(ConfigurationDocumentTest, AParameterBlockThatFailsGoesBackToItsDefaults)
{
    const ConfigInfoSdk sdkDefaults;
    EXPECT_EQ(sdkDefaults.m_httpParam.m_maxCount, 2u);
    EXPECT_EQ(sdkDefaults.m_httpParam.m_timeoutParam.m_initialDelayMsec.getCount(), 15000u);
    EXPECT_EQ(sdkDefaults.m_websocketParam.m_retryParam.m_connectionLostDelayMsec.getCount(), 300000u);
    EXPECT_EQ(sdkDefaults.m_ticketTTL.getCount(), 10800000u);
    EXPECT_EQ(sdkDefaults.m_primaryStoreSyncDelayMsec.getCount(), 250u);

    // Read without "timeoutParam", "maxCount" is stored before the block fails: all goes back.
    const ConfigInfoSdk noTimeout = readSdk(R"({"httpParam": {"maxCount": 7,
        "retryParam": {"initialDelayMsec": 100, "incrementFactorMsec": 2, "randomDelayMsec": 3}}})");
    EXPECT_TRUE(anyContains(cstest::takeLogTexts(), "Error during the parsing of HttpParam in SDK configuration."));
    EXPECT_EQ(noTimeout.m_httpParam.m_maxCount, 2u);
    EXPECT_EQ(noTimeout.m_httpParam.m_retryParam.m_initialDelayMsec.getCount(), 5000u);
    EXPECT_EQ(noTimeout.m_httpParam.m_timeoutParam.m_initialDelayMsec.getCount(), 15000u);
    EXPECT_EQ(noTimeout.m_httpParam.m_timeoutParam.m_incrementFactorMsec.getCount(), 5000u);

    // In the library's block only the time-out's initial delay must be there; an absent increment keeps its value.
    const ConfigInfoSdk partial = readSdk(R"({"httpParam": {"maxCount": 3, "timeoutParam": {"initialDelayMsec": 4}},
        "websocketParam": {"retryParam": {"initialDelayMsec": 100, "incrementFactorMsec": 2, "randomDelayMsec": 3},
                           "timeoutParam": {"initialDelayMsec": 9, "incrementFactorMsec": 8}},
        "ticketTTL": 60000, "popEventsTimeoutMsec": 100, "connectionPingIntervalSec": 12,
        "createSessionRestPeriodMSec": 10, "createSessionRestRandomMSec": 20,
        "xboxOneResumeFromSuspendedDelayMsec": 30})");
    EXPECT_EQ(partial.m_httpParam.m_maxCount, 3u);
    EXPECT_EQ(partial.m_httpParam.m_retryParam.m_initialDelayMsec.getCount(), 5000u);
    EXPECT_EQ(partial.m_httpParam.m_timeoutParam.m_initialDelayMsec.getCount(), 4u);
    EXPECT_EQ(partial.m_httpParam.m_timeoutParam.m_incrementFactorMsec.getCount(), 5000u);
    EXPECT_EQ(partial.m_websocketParam.m_retryParam.m_randomDelayMsec.getCount(), 3u);
    EXPECT_EQ(partial.m_websocketParam.m_retryParam.m_connectionLostDelayMsec.getCount(), 0u)
        << "a retry block without it stores 0, not the default";
    EXPECT_EQ(partial.m_websocketParam.m_timeoutParam.m_incrementFactorMsec.getCount(), 8u);
    EXPECT_EQ(partial.m_ticketTTL.getCount(), 60000u);
    EXPECT_EQ(partial.m_popEventsTimeoutMsec.getCount(), 100u);
    EXPECT_EQ(partial.m_connectionPingIntervalSec, 12u);
    EXPECT_EQ(partial.m_createSessionRestPeriodMSec, 10u);
    EXPECT_EQ(partial.m_createSessionRestRandomMSec, 20u);
    EXPECT_EQ(partial.m_xboxOneResumeFromSuspendedDelayMsec.getCount(), 30u);

    // The game's block wants every key; its defaults have time-outs of their own.
    const struct {
        const char* custom;
        const char* line;
    } failing[] = {
        {R"({"httpParam": {"retryParam": {"initialDelayMsec": 100, "incrementFactorMsec": 2, "randomDelayMsec": 3},
             "timeoutParam": {"initialDelayMsec": 4, "incrementFactorMsec": 5}}})",
         "Error during the parsing of HttpParam in Custom configuration. All values in HttpParam are set to default."},
        {R"({"httpParam": {"maxCount": 1, "retryParam": {"initialDelayMsec": 100, "incrementFactorMsec": 2,
             "randomDelayMsec": 3}, "timeoutParam": {"initialDelayMsec": 4}}})",
         "Error during the parsing of HttpParam in Custom configuration."},
        {R"({"websocketParam": {"maxCount": 1, "timeoutParam": {"initialDelayMsec": 4, "incrementFactorMsec": 5}}})",
         "Error during the parsing of WebsocketParam in Custom configuration. All values in WebsocketParam are set to "
         "default."},
    };
    for (const auto& f : failing) {
        SCOPED_TRACE(f.custom);
        cstest::takeLogTexts();
        const ConfigInfo config = readAccepted(std::string(R"({"configuration": {"custom": )") + f.custom + "}}");
        EXPECT_TRUE(anyContains(cstest::takeLogTexts(), f.line));
        const ConfigInfoCustom& custom = config.m_custom;
        EXPECT_EQ(custom.m_httpParam.m_maxCount, 2u);
        EXPECT_EQ(custom.m_httpParam.m_timeoutParam.m_initialDelayMsec.getCount(), 30000u);
        EXPECT_EQ(custom.m_httpParam.m_timeoutParam.m_incrementFactorMsec.getCount(), 10000u);
        EXPECT_EQ(custom.m_websocketParam.m_maxCount, 2u);
        EXPECT_EQ(custom.m_websocketParam.m_retryParam.m_connectionLostDelayMsec.getCount(), 300000u);
        EXPECT_EQ(custom.m_websocketParam.m_timeoutParam.m_initialDelayMsec.getCount(), 30000u);
    }
    const ConfigInfo complete = readAccepted(R"({"configuration": {"custom": {"httpParam": {"maxCount": 1,
        "retryParam": {"initialDelayMsec": 100, "incrementFactorMsec": 2, "randomDelayMsec": 3},
        "timeoutParam": {"initialDelayMsec": 4, "incrementFactorMsec": 5}}}}})");
    EXPECT_EQ(complete.m_custom.m_httpParam.m_maxCount, 1u);
    EXPECT_EQ(complete.m_custom.m_httpParam.m_timeoutParam.m_incrementFactorMsec.getCount(), 5u);
    EXPECT_TRUE(cstest::TestHost::instance().takeHostAsserts().empty());
}

// A document may ask at most kMostConfiguredRetries retries, each after at least kLeastConfiguredRetryDelayMsec:
// a block asking more or less is refused with a line naming the value, and keeps the block's defaults, in the
// library's and the game's blocks alike.
TEST_F(ConfigurationDocumentTest, RetriesBeyondTheirBoundsAreRefusedAndTheDefaultsKept)
{
    const auto block = [](const std::string& maxCount, const std::string& delay) {
        return R"({"maxCount": )" + maxCount + R"(, "retryParam": {"initialDelayMsec": )" + delay +
               R"(, "incrementFactorMsec": 0, "randomDelayMsec": 0},
                   "timeoutParam": {"initialDelayMsec": 4000, "incrementFactorMsec": 0}})";
    };
    const struct {
        std::string maxCount;
        std::string delay;
        const char* refusal;  // null: taken
        std::size_t refusedValues;
    } cases[] = {
        {"10", "100", nullptr, 0},
        {"0", "100", nullptr, 0},
        {"11", "100", "Refused the configured retry count maxCount 11: at most 10 retries are made", 1},
        {"2147483647", "100", "Refused the configured retry count maxCount 2147483647: at most 10 retries are made", 1},
        {"2", "99", "Refused the configured retry delay initialDelayMsec 99: retries wait at least 100 ms", 1},
        {"2147483647", "0", "Refused the configured retry", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.maxCount + " retries after " + c.delay + " ms");
        cstest::takeLogTexts();
        const std::string params = block(c.maxCount, c.delay);
        const ConfigInfoSdk sdk = readSdk(R"({"httpParam": )" + params + R"(, "websocketParam": )" + params + "}");
        const ConfigInfo custom = readAccepted(R"({"configuration": {"custom": {"httpParam": )" + params +
                                               R"(, "websocketParam": )" + params + "}}}");
        const std::vector<std::string> lines = cstest::takeLogTexts();
        const std::uint32_t count = c.refusal ? 2u : static_cast<std::uint32_t>(std::stoul(c.maxCount));
        const std::uint64_t delay = c.refusal ? 5000u : std::stoull(c.delay);
        for (const std::uint32_t maxCount : {sdk.m_httpParam.m_maxCount, sdk.m_websocketParam.m_maxCount,
                                             custom.m_custom.m_httpParam.m_maxCount,
                                             custom.m_custom.m_websocketParam.m_maxCount})
            EXPECT_EQ(maxCount, count);
        for (const std::uint64_t initial : {sdk.m_httpParam.m_retryParam.m_initialDelayMsec.getCount(),
                                            sdk.m_websocketParam.m_retryParam.m_initialDelayMsec.getCount(),
                                            custom.m_custom.m_httpParam.m_retryParam.m_initialDelayMsec.getCount(),
                                            custom.m_custom.m_websocketParam.m_retryParam.m_initialDelayMsec.getCount()})
            EXPECT_EQ(initial, delay);
        EXPECT_EQ(sdk.m_httpParam.m_timeoutParam.m_initialDelayMsec.getCount(), c.refusal ? 15000u : 4000u);
        EXPECT_EQ(custom.m_custom.m_httpParam.m_timeoutParam.m_initialDelayMsec.getCount(), c.refusal ? 30000u : 4000u);
        if (c.refusal) {
            EXPECT_EQ(countContaining(lines, c.refusal), 4 * c.refusedValues) << "once a block and value";
            EXPECT_TRUE(anyContains(lines, "All values in HttpParam are set to default."));
            EXPECT_TRUE(anyContains(lines, "All values in WebsocketParam are set to default."));
        } else {
            EXPECT_EQ(countContaining(lines, "Refused the configured retry"), 0u);
        }
    }
}

TEST_F(ConfigurationDocumentTest, RemoteLogSettingsApplyOnlyWhatTheDocumentChanges)
{
    ConfigInfoSdk before;
    before.m_remoteLogs.m_corservicesLogLevel = RemoteLogLevel::Error;
    before.m_remoteLogs.m_corservicesMaxTextLength = 100;
    before.m_remoteLogs.m_remoteLogCustomUrl = "https://kept";
    const struct {
        const char* level;
        RemoteLogLevel::Enum expected;
        bool invalid;
    } levels[] = {
        {"warning", RemoteLogLevel::Warning, false}, {"Errors", RemoteLogLevel::Error, false},
        {"None", RemoteLogLevel::None, false},       {"Info", RemoteLogLevel::Info, false},
        {"Debug", RemoteLogLevel::None, true},       {"", RemoteLogLevel::Error, false},
    };
    for (const auto& l : levels) {
        SCOPED_TRACE(l.level);
        cstest::takeLogTexts();
        const ConfigInfoSdk sdk = readSdk(std::string(R"({"remoteLogs": {"corservicesLogLevel": ")") + l.level +
                                              R"(", "corservicesMaxTextLength": 32768, "prodLogLevel": "info",
                                              "prodMaxTextLength": 10, "remoteLogCustomUrl": ""}})",
                                          before);
        EXPECT_EQ(sdk.m_remoteLogs.m_corservicesLogLevel, l.expected);
        const std::string invalid =
            "corservices::ConfigInfoSdk_BF::getRemoteLoggerLogLevel Invalid remote log level : ";
        EXPECT_EQ(anyContains(cstest::takeLogTexts(), invalid + l.level), l.invalid);
        EXPECT_EQ(sdk.m_remoteLogs.m_corservicesMaxTextLength, 100) << "32768 leaves the value as it was";
        EXPECT_EQ(sdk.m_remoteLogs.m_prodLogLevel, RemoteLogLevel::Info);
        EXPECT_EQ(sdk.m_remoteLogs.m_prodMaxTextLength, 10);
        EXPECT_EQ(text(sdk.m_remoteLogs.m_remoteLogCustomUrl), "https://kept");
    }
}

TEST_F(ConfigurationDocumentTest, ASwitchTableSetsTheSwitchesItNamesExactlyAndLeavesTheOthers)
{
    FeatureSwitch switches;
    for (std::int32_t value = 0; value <= FeatureSwitchId::WebSocketClient; ++value) {
        const auto id = static_cast<FeatureSwitchId::Enum>(value);
        EXPECT_EQ(switches.isEnabled(id),
                  id != FeatureSwitchId::SessionTicket && id != FeatureSwitchId::PopulationsAutomaticUpdate)
            << FeatureSwitchId::getString(id);
    }
    EXPECT_EQ(FeatureSwitchId::getEnumValue("Stats"), FeatureSwitchId::Stats);
    EXPECT_EQ(static_cast<int>(FeatureSwitchId::getEnumValue("stats")), 50);
    EXPECT_EQ(static_cast<int>(FeatureSwitchId::getEnumValue(nullptr)), 50);
    EXPECT_STREQ(FeatureSwitchId::getString(static_cast<FeatureSwitchId::Enum>(50)), "INVALID_ENUM_VALUE");
    EXPECT_STREQ(FeatureSwitchId::getString(FeatureSwitchId::PopulationsSendInPlayerStart),
                 "PopulationsSendInPlayerStart");
    EXPECT_EQ(text(FeatureSwitch::getSwitchOffErrorMessage(FeatureSwitchId::Stats)),
              "Stats feature/service shut down by feature switch. Skipping the request.");

    cstest::takeLogTexts();
    switches.updateFromConfig(readAccepted(R"({"configuration": {"featuresSwitches": [
        {"name": "Event", "value": false}, {"name": "createsession", "value": false},
        {"name": "SessionTicket", "value": true}, {"name": "NoSuchSwitch", "value": false}]}})"));
    const std::vector<std::string> lines = cstest::takeLogTexts();
    const auto has = [&](const std::string& part) {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& line) { return line.find(part) != std::string::npos; });
    };
    const auto notFound = [](const std::string& line) { return line.find("Switch not found: ") != std::string::npos; };
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), notFound), 48);
    EXPECT_TRUE(has("Switch not found: CreateSession. Default value: enabled"));
    EXPECT_TRUE(has("Switch not found: PopulationsAutomaticUpdate. Default value: disabled"));
    EXPECT_FALSE(has("Switch not found: Event."));
    EXPECT_FALSE(switches.isEnabled(FeatureSwitchId::Event));
    EXPECT_TRUE(switches.isEnabled(FeatureSwitchId::CreateSession)) << "names are compared with their letter case";
    EXPECT_TRUE(switches.isEnabled(FeatureSwitchId::SessionTicket));

    // A later configuration without a table leaves the switches as the previous one set them.
    switches.updateFromConfig(ConfigInfo());
    EXPECT_EQ(countContaining(cstest::takeLogTexts(), "Switch not found: "), 50u);
    EXPECT_FALSE(switches.isEnabled(FeatureSwitchId::Event));
    EXPECT_TRUE(switches.isEnabled(FeatureSwitchId::SessionTicket));
}

TEST_F(ConfigurationDocumentTest, AResourceUrlTakesTheEnvironmentAndTheLibrarysVersion)
{
    ConfigInfo config;
    const std::string prefix = text(Environment::getUrlPrefix(Environment::Uat));
    // The event log writes the message's line break as a blank.
    const struct {
        std::int32_t configured;
        const char* line;  // the Info line the difference writes, or null
    } cases[] = {
        {3, nullptr},
        {0, nullptr},
        {4, "' is higher than the version supported by this SDK. Using the SDK version. Update your CorServices "
            "client SDK to take advantage of the new version."},
        {2, "' is lower than the version supported by this SDK. Using the SDK version. Contact CorServices to "
            "update the configuration."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.configured);
        config.m_resources["users"] = ConfigInfoResource("users", "https://{env}host/{version}/users", c.configured,
                                                         MilliDuration(120000));
        cstest::takeLogTexts();
        EXPECT_EQ(text(ConfigurationHelper::getResourceUrl(config, "users", Environment::Uat, 3)),
                  "https://" + prefix + "host/v3/users");
        const std::vector<std::string> lines = cstest::takeLogTexts();
        const bool versionLine = std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
            return line.find("The version provided by the Configuration Service for 'users") != std::string::npos;
        });
        EXPECT_EQ(versionLine, c.line != nullptr);
        if (c.line) {
            EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                                    [&](const std::string& line) { return line.find(c.line) != std::string::npos; }));
        }
    }
    EXPECT_EQ(text(ConfigurationHelper::getResourceUrl(config, "nothing", Environment::Uat, 3)), "");
    EXPECT_TRUE(anyContains(cstest::takeLogTexts(), "Resource not found: nothing"));

    // The configuration request's own URL names the instance's application.
    const std::string url = text(JobRequestConfig::getConfigurationUrlForEnvironment(Environment::Prod));
    EXPECT_NE(url.find(std::string("/v2/applications/") + cstest::kTestApplicationId + "/configuration"),
              std::string::npos)
        << url;
}

TEST_F(ConfigurationDocumentTest, ThePlatformAndSpaceCheckOnlyWarns)
{
    const char* loginSpace = "2b3c4d5e-6f70-4b8c-9d0e-1f2a3b4c5d6e";
    const struct {
        const char* platform;  // null: no "platform" key
        const char* space;     // null: no "spaceId" key
        const char* warning;   // the Warning written, or null
        const char* assertion;  // the failed check's message, or null
    } cases[] = {
        {"pc", loginSpace, nullptr, nullptr},
        {"PS4", loginSpace,
         "The provided applicationId is defined for a PS4 platform. This is a PC SDK. Some services might not work.",
         nullptr},
        {"PC", "9b3c4d5e-6f70-4b8c-9d0e-1f2a3b4c5d6e",
         "The SDK is using a space different from the default one for this application. It is using the spaceId found "
         "in the configuration (9b3c4d5e-6f70-4b8c-9d0e-1f2a3b4c5d6e) instead of the spaceId received at login (",
         nullptr},
        {nullptr, loginSpace, nullptr, "Platform key not found, SDK is not sync with server"},
        {"PC", nullptr, nullptr, "Space Id key not found, SDK is not sync with server"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.platform ? c.platform : "-") + " " + (c.space ? c.space : "-"));
        ConfigInfo config;
        if (c.platform)
            config.m_platformConfigs["platform"] = c.platform;
        if (c.space)
            config.m_platformConfigs["spaceId"] = c.space;
        cstest::takeLogTexts();
        JobRequestConfig::checkPlatformAndSpace(config, SpaceId(String(loginSpace)));
        const std::vector<cstest::HostLogLine> lines = cstest::TestHost::instance().takeLogLines();
        const auto warned = std::find_if(lines.begin(), lines.end(), [](const cstest::HostLogLine& line) {
            return line.text.find("The provided applicationId") != std::string::npos ||
                   line.text.find("The SDK is using a space") != std::string::npos;
        });
        EXPECT_EQ(warned != lines.end(), c.warning != nullptr);
        if (c.warning && warned != lines.end()) {
            EXPECT_NE(warned->text.find(c.warning), std::string::npos) << warned->text;
        }
        const std::vector<cstest::HostAssert> asserts = cstest::TestHost::instance().takeHostAsserts();
        ASSERT_EQ(asserts.size(), c.assertion ? 1u : 0u);
        if (c.assertion) {
            EXPECT_EQ(asserts[0].message, c.assertion);
            EXPECT_EQ(asserts[0].expression, "it != configInfo.m_platformConfigs.end()");
        }
    }
}

// Forcing plain HTTP is for a test bench on this machine: a resource elsewhere keeps its TLS.
TEST_F(ConfigurationDocumentTest, ForcingPlainHttpReachesOnlyLoopbackResources)
{
    const struct {
        const char* url;
        const char* expected;
    } cases[] = {
        {"https://127.0.0.1:8443/v1/x", "http://127.0.0.1:8443/v1/x"},
        {"https://localhost/v1/x", "http://localhost/v1/x"},
        {"https://[::1]:9/v1/x", "http://[::1]:9/v1/x"},
        {"https://services.corservices.example/v1/x", "https://services.corservices.example/v1/x"},
        {"https://localhost.example/v1/https", "https://localhost.example/v1/https"},
    };
    Environment::s_forceNonSecure = true;
    for (const auto& c : cases) {
        ConfigInfoResource resource;
        const Json element(("{\"name\":\"users\",\"url\":\"" + std::string(c.url) + "\"}").c_str());
        EXPECT_TRUE(ConfigInfoResource::parseJson(resource, element)) << c.url;
        EXPECT_EQ(text(resource.m_url), c.expected);
    }
    Environment::s_forceNonSecure = false;
}

}  // namespace
}  // namespace corservices
