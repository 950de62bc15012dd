// The events configuration document: what it stores, which documents it refuses, and the filter it puts in front
// of every event name, with the log lines that tell a game why an event went nowhere.
#include "corservices/core/log/EventLog.h"
#include "corservices/services/event/EventConfigInfo.h"

#include "tests/support/client-sdk/JsonPools.h"
#include "tests/support/client-sdk/LibraryInstance.h"

#include <gtest/gtest.h>

#include <string>

namespace corservices {
namespace {

using cstest::anyContains;

class EventConfigInfoTest : public ::testing::Test {
protected:
    EventConfigInfoTest() { m_instance.eventLog().setLogLevel(LogLevel::Debug); }

    cstest::JsonPools m_jsonPools;
    cstest::LibraryInstance m_instance;
};

TEST_F(EventConfigInfoTest, ADocumentStoresItsPeriodsAndSwitch)
{
    const struct {
        const char* document;
        std::uint32_t sendPeriodMs;
        std::int32_t playtimePeriod;  // -1: not set
        bool hmac;
        std::size_t types;
        const char* line;  // a line the reading writes, or null
    } cases[] = {
        {R"({"publicConfig":{"sendPeriodSeconds":45.9,"playtimeEventPeriodSeconds":120,"hmacEnabled":true},)"
         R"("types":["game.start","player.start"]})",
         45000, 120, true, 2, nullptr},
        {R"({"publicConfig":{"sendPeriodSeconds":0.5},"types":["game.start"]})", 1000, -1, false, 1,
         "Event config value sendPeriodSeconds cannot be below: 1"},
        {R"({"PUBLICCONFIG":{"SendPeriodSeconds":2,"playtimeEventPeriodSeconds":-1},"Types":["a","a"]})", 2000, -1,
         false, 1, nullptr},
        {R"({"publicConfig":{"sendPeriodSeconds":3},"types":[5,"custom.level",null]})", 3000, -1, false, 1,
         "ConfigInfoEvents: List of types should only contain strings"},
        // A period beyond what 32 bits of milliseconds hold must not wrap into a few seconds.
        {R"({"publicConfig":{"sendPeriodSeconds":1e12},"types":["a"]})", 4294967000u, -1, false, 1, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.document);
        cstest::takeLogTexts();
        EventConfigInfo config;
        ASSERT_TRUE(config.parseJson(Json(c.document)));
        EXPECT_TRUE(config.isAvailable());
        EXPECT_EQ(config.getSendPeriodMs(), c.sendPeriodMs);
        EXPECT_EQ(config.getPlaytimeEventPeriodSeconds().isSpecified(), c.playtimePeriod != -1);
        if (c.playtimePeriod != -1) {
            EXPECT_EQ(config.getPlaytimeEventPeriodSeconds().value(), c.playtimePeriod);
        }
        EXPECT_EQ(config.isHmacEnabled(), c.hmac);
        EXPECT_EQ(config.m_types.size(), c.types);
        if (c.line) {
            EXPECT_TRUE(anyContains(cstest::takeLogTexts(), c.line)) << c.line;
        }
    }
}

TEST_F(EventConfigInfoTest, ARefusedDocumentLeavesTheConfigurationAsItWas)
{
    const struct {
        const char* document;
        const char* line;  // a line the reading writes, or null
    } cases[] = {
        {"not json", "Couldn't parse the events config. The given json is invalid"},
        {"[1,2]", "Couldn't parse the events config. The given json is invalid"},
        {R"({"types":["game.start"]})", nullptr},
        {R"({"publicConfig":{"sendPeriodSeconds":5}})", nullptr},
        {R"({"publicConfig":{"sendPeriodSeconds":"5"},"types":["game.start"]})", nullptr},
        {R"({"publicConfig":{"sendPeriodSeconds":5},"types":"game.start"})", nullptr},
        {R"({"publicConfig":{"sendPeriodSeconds":5,"playtimeEventPeriodSeconds":9},"types":[1]})", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.document);
        cstest::takeLogTexts();
        EventConfigInfo config;
        EXPECT_FALSE(config.parseJson(Json(c.document)));
        EXPECT_FALSE(config.isAvailable()) << "the types of a refused document are not taken";
        EXPECT_EQ(config.getSendPeriodMs(), 30000u);
        EXPECT_FALSE(config.getPlaytimeEventPeriodSeconds().isSpecified());
        if (c.line) {
            EXPECT_TRUE(anyContains(cstest::takeLogTexts(), c.line)) << c.line;
        }
    }
}

TEST_F(EventConfigInfoTest, TheFilterRefusesUnlistedNamesAndWarnsOfACaseSlip)
{
    EventConfigInfo none;
    EXPECT_TRUE(none.isEventAllowed("anything")) << "before a configuration every event passes";
    EXPECT_EQ(none.getSendPeriodMs(), 30000u);

    EventConfigInfo config;
    ASSERT_TRUE(config.parseJson(Json(R"({"publicConfig":{"sendPeriodSeconds":5},"types":["custom.level"]})")));
    const char* caseLine = "has been rejected but only differs by case from the configuration.";
    const char* filteredLine = "is filtered by the Event Service Config.";
    const struct {
        const char* name;
        bool allowed;
        bool caseWarning;
    } cases[] = {
        {"custom.level", true, false},
        {"custom.Level", false, true},
        {"custom.other", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cstest::takeLogTexts();
        EXPECT_EQ(config.isEventAllowed(c.name), c.allowed);
        const auto lines = cstest::takeLogTexts();
        EXPECT_EQ(anyContains(lines, caseLine), c.caseWarning);
        EXPECT_EQ(anyContains(lines, filteredLine), !c.allowed);
    }
}

}  // namespace
}  // namespace corservices
