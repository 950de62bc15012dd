// Event requests in their two text forms: the unsent-event record a host keeps and hands back (written and read
// byte for byte, damaged text read as far as it goes, outside values refused one by one) and the body of an
// events post (offline marker, timestamps put in place of the placeholder, ids escaped).
#include "corservices/core/log/EventLog.h"
#include "corservices/services/event/EventRequest.h"

#include "tests/support/client-sdk/JsonPools.h"
#include "tests/support/client-sdk/LibraryInstance.h"
#include "tests/support/client-sdk/StringText.h"
#include "tests/support/client-sdk/TestHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace corservices {
namespace {

using cstest::anyContains;
using cstest::text;

const std::string kGsid = "CS\tGSID\t";
const std::string kPsid = "CS\tPSID\t";
const std::string kEtag = "CS\tETAG\t";
const std::string kJson = "CS\tJSON\t";
const std::string kTmsp = "CS\tTMSP\t";
const std::string kDlim = "CS\tDLIM\r";
const std::string kRend = "CS\tREND\r";

std::string part(const std::string& tag, const std::string& value)
{
    return tag + value + kDlim;
}

std::string eventParts(const std::string& name, const std::string& json, const std::string& timestamp = "")
{
    return part(kEtag, name) + part(kJson, json) + (timestamp.empty() ? "" : part(kTmsp, timestamp));
}

UnsentEvent unsentEvent(const char* name, const char* json, const char* timestamp)
{
    UnsentEvent event;
    event.m_name = name;
    event.m_json = json;
    event.m_timestampText = timestamp;
    return event;
}

class EventRequestTest : public ::testing::Test {
protected:
    EventRequestTest() { m_instance.eventLog().setLogLevel(LogLevel::Debug); }

    EventRequestPtr parse(const std::string& unsent, std::uint64_t& position,
                          const EventConfigInfo& config = EventConfigInfo())
    {
        return EventRequest::parseUnsentFormat(unsent.data(), unsent.size(), position, config);
    }

    static EventConfigInfo configOf(const char* document)
    {
        EventConfigInfo config;
        EXPECT_TRUE(config.parseJson(Json(document)));
        return config;
    }

    cstest::JsonPools m_jsonPools;
    cstest::LibraryInstance m_instance;
};

TEST_F(EventRequestTest, ARecordIsWrittenByteForByteAndReadBackWhole)
{
    EventRequest request;
    request.m_gameSessionId = "g";
    request.m_playerSessionId = "p";
    request.m_unsentEvents.push_back(unsentEvent("game.start", R"({"a":1})", "123"));
    request.m_unsentEvents.push_back(unsentEvent("player.start", R"({"b":2})", ""));
    request.m_unsentEvents.push_back(unsentEvent("not.kept", R"({"c":3})", "9"));
    Set<String> names;
    names.insert("game.start");
    names.insert("player.start");

    const std::string written = text(request.exportToUnsentFormat(names));
    const std::string expected = part(kGsid, "g") + part(kPsid, "p") + eventParts("game.start", R"({"a":1})", "123") +
                                 eventParts("player.start", R"({"b":2})") + kRend;
    ASSERT_EQ(written, expected);

    const std::string twice = written + "trailing" + written;
    std::uint64_t position = 0;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        const EventRequestPtr read = parse(twice, position);
        ASSERT_TRUE(read.isValid());
        EXPECT_TRUE(read->m_isOffline);
        EXPECT_EQ(text(read->m_gameSessionId), "g");
        EXPECT_EQ(text(read->m_playerSessionId), "p");
        ASSERT_EQ(read->m_unsentEvents.size(), 2u);
        EXPECT_EQ(text(read->m_unsentEvents[0].m_name), "game.start");
        EXPECT_EQ(text(read->m_unsentEvents[0].m_json), R"({"a":1})");
        EXPECT_EQ(text(read->m_unsentEvents[0].m_timestampText), "123");
        EXPECT_EQ(text(read->m_unsentEvents[1].m_timestampText), "") << "no TMSP part, no time";
        EXPECT_EQ(position, round == 0 ? written.size() : twice.size()) << "the position ends after the record";
    }
}

TEST_F(EventRequestTest, AWriterLeavesNothingForEventsItCannotKeep)
{
    EventRequest request;
    request.m_gameSessionId = "g";
    request.m_playerSessionId = "p";
    request.m_unsentEvents.push_back(unsentEvent("custom.a", R"({"x":"CS	DLIM)" "\r\"}", "1"));
    Set<String> names;
    names.insert("custom.a");
    cstest::takeLogTexts();
    EXPECT_EQ(text(request.exportToUnsentFormat(names)), "") << "a value holding the delimiter would split on reading";
    EXPECT_TRUE(anyContains(cstest::takeLogTexts(), "Unsent event not kept"));
    EXPECT_EQ(text(request.exportToUnsentFormat(Set<String>())), "") << "no record with ids only";
}

TEST_F(EventRequestTest, DamagedTextIsReadAsFarAsItGoes)
{
    const std::string ids = part(kGsid, "g") + part(kPsid, "p");
    const struct {
        const char* what;
        std::string unsent;
        std::vector<std::vector<std::string>> events;  // name, json, timestamp of each event read
    } cases[] = {
        {"garbage before, between and a stray delimiter",
         "xx" + ids + "junk" + kDlim + eventParts("a.b", "{}", "5") + "zz" + kRend,
         {{"a.b", "{}", "5"}}},
        {"no closing tag", ids + eventParts("a.b", "{}", "5") + eventParts("c.d", "{}"),
         {{"a.b", "{}", "5"}, {"c.d", "{}", ""}}},
        {"a value without its end runs to the end of the text", ids + kEtag + "a.b" + kDlim + kJson + "{}",
         {{"a.b", "{}", ""}}},
        {"a JSON part without its own name takes the one before", ids + eventParts("a.b", "{}", "5") +
                                                                      part(kJson, R"({"n":2})") + kRend,
         {{"a.b", "{}", "5"}, {"a.b", R"({"n":2})", "5"}}},
        {"a JSON part before any name is refused", ids + part(kJson, "{}") + eventParts("a.b", "{}") + kRend,
         {{"a.b", "{}", ""}}},
        {"tag bytes inside a value stay in the value", ids + eventParts("a.b", R"({"k":"CS	ETAG	x"})") + kRend,
         {{"a.b", R"({"k":"CS	ETAG	x"})", ""}}},
        {"each malformed event is refused alone",
         ids + eventParts("bad.json", "{no") + eventParts("bad.array", "[1]") + eventParts("bad.time", "{}", "12a") +
             eventParts("good", R"({"ok":true})", "7") + eventParts("", "{}") + kRend,
         {{"good", R"({"ok":true})", "7"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::uint64_t position = 0;
        const EventRequestPtr read = parse(c.unsent, position);
        ASSERT_TRUE(read.isValid());
        EXPECT_EQ(text(read->m_gameSessionId), "g");
        ASSERT_EQ(read->m_unsentEvents.size(), c.events.size());
        for (std::size_t i = 0; i < c.events.size(); ++i) {
            EXPECT_EQ(text(read->m_unsentEvents[i].m_name), c.events[i][0]);
            EXPECT_EQ(text(read->m_unsentEvents[i].m_json), c.events[i][1]);
            EXPECT_EQ(text(read->m_unsentEvents[i].m_timestampText), c.events[i][2]);
        }
        EXPECT_LE(position, c.unsent.size());
        cstest::TestHost::instance().takeHostAsserts();
    }
}

TEST_F(EventRequestTest, TextWithoutAnUsableEventGivesNoRequest)
{
    const char* errorLine = "Received string couldn't be parsed as an event request actually containing events.";
    const EventConfigInfo config = configOf(R"({"publicConfig":{"sendPeriodSeconds":5},"types":["game.start"]})");
    const std::string ids = part(kGsid, "g") + part(kPsid, "p");
    const struct {
        const char* what;
        std::string unsent;
        bool withConfig;
        bool errorLogged;
    } cases[] = {
        {"every event filtered out", ids + eventParts("custom.x", "{}") + kRend, true, false},
        {"no event and no configuration", ids + kRend, false, true},
        {"only garbage", "\x01\x02 CS\t", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        cstest::takeLogTexts();
        std::uint64_t position = 0;
        EXPECT_FALSE(parse(c.unsent, position, c.withConfig ? config : EventConfigInfo()).isValid());
        EXPECT_EQ(anyContains(cstest::takeLogTexts(), errorLine), c.errorLogged);
    }
}

TEST_F(EventRequestTest, TheBodyJoinsTheEventsAndMarksAnOfflineRequest)
{
    EventRequest request;
    request.m_gameSessionId = "g";
    request.m_playerSessionId = "p\"q";
    request.m_unsentEvents.push_back(unsentEvent("e.one", R"({"createdDate":"OFFLINE_TIMESTAMP_PLACEHOLDER"})",
                                                 "1620123630000000000"));
    request.m_unsentEvents.push_back(unsentEvent("e.two", R"({"createdDate":"2021-01-01T00:00:00.000Z"})", ""));
    EventClockOffset clock;
    clock.m_offsetNanoseconds = 5000000;  // the services' clock runs 5 ms ahead

    const std::string events = R"({"events":[{"createdDate":"2021-05-04T10:20:30.005Z"},)"
                               R"({"createdDate":"2021-01-01T00:00:00.000Z"}],"gameSessionId":"g",)"
                               R"("playerSessionId":"p\"q","spaceId":"s")";
    EXPECT_EQ(text(request.exportToHttpFormat("s", EventConfigInfo(), clock)), events + R"( , "offline":true})");
    request.m_isOffline = false;
    EXPECT_EQ(text(request.exportToHttpFormat("s", EventConfigInfo(), clock)), events + " }");

    request.m_isFiltered = false;
    const EventConfigInfo config = configOf(R"({"publicConfig":{"sendPeriodSeconds":5},"types":["e.two"]})");
    EXPECT_EQ(text(request.exportToHttpFormat("s", config, clock)),
              R"({"events":[{"createdDate":"2021-01-01T00:00:00.000Z"}],"gameSessionId":"g",)"
              R"("playerSessionId":"p\"q","spaceId":"s" })");
    const EventConfigInfo refusesAll = configOf(R"({"publicConfig":{"sendPeriodSeconds":5},"types":["x"]})");
    EXPECT_EQ(text(request.exportToHttpFormat("s", refusesAll, clock)), "");
    EXPECT_EQ(text(EventRequest().exportToHttpFormat("s", config, clock)), "");
}

// Events kept while no session existed go out under the first real session of the same game session.
TEST_F(EventRequestTest, AnOfflineRequestTakesTheSessionOfItsGameSession)
{
    const String session("5e1f3c2e-9b4d-4e8a-a1c7-3f5e2d9b8c02");
    struct Case {
        const char* what;
        bool offline;
        const char* gameSessionId;
        const char* playerSessionId;
        const char* expected;
    };
    const Case cases[] = {
        {"kept offline in this game session", true, "5e1f3c2e-9b4d-4e8a-a1c7-3f5e2d9b8c02", "2021.1.2",
         "5e1f3c2e-9b4d-4e8a-a1c7-3f5e2d9b8c02"},
        {"of another game session", true, "another", "2021.1.2", "2021.1.2"},
        {"online", false, "5e1f3c2e-9b4d-4e8a-a1c7-3f5e2d9b8c02", "2021.1.2", "2021.1.2"},
        {"with a session already", true, "5e1f3c2e-9b4d-4e8a-a1c7-3f5e2d9b8c02",
         "7a8b9c0d-1e2f-4a3b-8c4d-5e6f7a8b9c0d", "7a8b9c0d-1e2f-4a3b-8c4d-5e6f7a8b9c0d"},
    };
    for (const Case& item : cases) {
        EventRequest request;
        request.m_isOffline = item.offline;
        request.m_gameSessionId = item.gameSessionId;
        request.m_playerSessionId = item.playerSessionId;
        request.updateOfflinePlayerSessionId(session);
        EXPECT_EQ(text(request.m_playerSessionId), item.expected) << item.what;
    }
    cstest::takeLogTexts();
    EventRequest request;
    request.m_playerSessionId = "2021.1.2";
    request.updateOfflinePlayerSessionId(String("not a session"));
    EXPECT_EQ(text(request.m_playerSessionId), "2021.1.2");
    EXPECT_TRUE(anyContains(cstest::takeLogTexts(), "Trying to update an offline playerSessionId while being offline"));
}

TEST_F(EventRequestTest, TimestampsKeepTheMillisecondsOfTheSecond)
{
    const struct {
        std::uint64_t nanoseconds;
        const char* text;
    } cases[] = {
        {0, "1970-01-01T00:00:00.000Z"},
        {1620123630005000000ull, "2021-05-04T10:20:30.005Z"},
        {1620123630999999999ull, "2021-05-04T10:20:30.999Z"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(text(formatEventTimestamp(c.nanoseconds)), c.text);
    }
}

}  // namespace
}  // namespace corservices
