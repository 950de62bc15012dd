// Event records as the events service receives them: one JSON object per record, byte for byte (date, play time,
// sequence id, custom data, type data, contexts, escaped name), for every kind of record a host or the library
// builds; custom data that is not worth sending is left out with a warning, and a name part that already holds its
// prefix is reported.
#include "corservices/services/event/types/EventInfoBaseProxy.h"
#include "corservices/services/event/types/EventInfoGameSuspendedStop.h"
#include "corservices/services/event/types/EventInfoPlayerPrimaryStore.h"
#include "corservices/services/event/types/EventInfoPlayerStart.h"
#include "corservices/services/event/types/EventLocaleCode.h"

#include "tests/support/client-sdk/JsonPools.h"
#include "tests/support/client-sdk/LibraryInstance.h"
#include "tests/support/client-sdk/TestHost.h"

#include <corservices/core/json/Json.h>
#include <corservices/core/types/StringStream.h>
#include <corservices/services/event/EventInfoCustom.h>
#include <corservices/services/event/EventInfoGameLocalization.h>
#include <corservices/services/event/EventInfoPlayerAchievement.h>
#include <corservices/services/event/EventInfoPlayerNewsAction.h>
#include <corservices/services/event/EventInfoPlayerNewsImpression.h>
#include <corservices/services/event/EventInfoPlayerPlayTime.h>
#include <corservices/services/event/EventInfoPlayerPosition.h>
#include <corservices/services/event/EventInfoPlayerProgression.h>
#include <corservices/services/event/EventInfoService.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

namespace corservices {
namespace {

using cstest::anyContains;

// 2021-05-04T10:20:30.005Z.
constexpr std::uint64_t kRenderedAt = 1620123630005000000ull;
constexpr const char* kDate = R"({"createdDate":"2021-05-04T10:20:30.005Z",)";

// A pushed copy of the record, stamped (unless it stamps itself when built), rendered with sequence id 7 as if
// stamped at kRenderedAt.
std::string rendered(const EventInfoBase& event)
{
    EventInfoPtr copy = EventInfoBaseProxy::clone(event);
    if (EventInfoBaseProxy::getTimeStamp(*copy) == 0)
        EventInfoBaseProxy::stampTimestamp(*copy);
    const auto offset = static_cast<std::int64_t>(kRenderedAt - EventInfoBaseProxy::getTimeStamp(*copy));
    StringStream json;
    EventInfoBaseProxy::renderContent(json, *copy, 7, true, offset);
    return json.getContent().getUtf8();
}

class EventRecordsTest : public ::testing::Test {
protected:
    cstest::JsonPools m_jsonPools;
    cstest::LibraryInstance m_instance;
};

TEST_F(EventRecordsTest, EachKindOfRecordRendersItsObjectByteForByte)
{
    struct Case {
        const char* what;
        std::function<EventInfoPtr()> make;
        std::string expected;
    };
    const auto made = [](auto record) { return EventInfoBaseProxy::clone(record); };
    const Case cases[] = {
        {"custom data as text", [&] { return made(EventInfoCustom("lvl", String(R"({"a":1})"))); },
         R"("seqId":7,"obj":{"a":1},"contexts":[],"type":"custom.lvl"})"},
        {"a one-element array", [&] { return made(EventInfoCustom("lvl", Json("[1]"))); },
         R"("seqId":7,"obj":[1],"contexts":[],"type":"custom.lvl"})"},
        {"no custom data", [&] { return made(EventInfoService("match", String())); },
         R"("seqId":7,"obj": {},"contexts":[],"type":"service.match"})"},
        {"a name that needs escaping", [&] { return made(EventInfoCustom("a\"b\n", String())); },
         R"("seqId":7,"obj": {},"contexts":[],"type":"custom.a\"b\n"})"},
        {"an achievement id past the signed range",
         [&] { return made(EventInfoPlayerAchievement(2147483648u, String())); },
         R"("seqId":7,"obj": {},"typeData":{"achievementId":-2147483648},"contexts":[],"type":"player.achievement"})"},
        {"a news action", [&] { return made(EventInfoPlayerNewsAction("n\"1", "top", "open", Json(R"({"k":2})"))); },
         R"("seqId":7,"obj":{"k":2},"typeData":{"newsId":"n\"1","placement":"top","actionName":"open"},)"
         R"("contexts":[],"type":"player.news.action"})"},
        {"a news impression", [&] { return made(EventInfoPlayerNewsImpression("n1", "top", 4294967295u, String())); },
         R"("seqId":7,"obj": {},"typeData":{"newsId":"n1","placement":"top","duration":-1},"contexts":[],)"
         R"("type":"player.news.impression"})"},
        {"a progression", [&] { return made(EventInfoPlayerProgression("level", "3\t", String())); },
         R"("seqId":7,"obj": {},"typeData":{"progressionValue":"3\t"},"contexts":[],"type":"player.progression.level"})"},
        {"a play time", [&] { return made(EventInfoPlayerPlayTime(120, 60)); },
         R"("seqId":7,"obj": {},"typeData":{"playtimeAbsolute":120,"playtimeRelative":60},"contexts":[],)"
         R"("type":"player.stats.playtime"})"},
        {"a position", [&] { return made(EventInfoPlayerPosition(String(R"({"x":1.5})"))); },
         R"("seqId":7,"obj":{"x":1.5},"contexts":[],"type":"player.position"})"},
        {"a suspension of 1999 ms", [&] { return made(EventInfoGameSuspendedStop(1999000000ull)); },
         R"("seqId":7,"obj": {},"typeData":{"suspendedDurationSeconds":1},"contexts":[],)"
         R"("type":"game.suspendedMode.stop"})"},
        {"a player start without populations", [&] { return made(EventInfoPlayerStart()); },
         R"("seqId":7,"obj": {},"typeData":{"abtesting":{}},"contexts":[],"type":"player.start"})"},
    };
    for (const Case& item : cases) {
        EventInfoPtr record = item.make();
        EXPECT_EQ(rendered(*record), kDate + item.expected) << item.what;
    }
}

TEST_F(EventRecordsTest, APlayerStartNamesItsPopulationsEscapedAndTakesItsTimeWhenBuilt)
{
    EventInfoPlayerStart start;
    EXPECT_GT(EventInfoBaseProxy::getTimeStamp(start), 0u);
    PopulationInfo population;
    population.m_subject = "shop";
    population.m_name = "b\"";
    start.setPopulations(Vector<PopulationInfo>{population, population});
    StringStream json;
    EventInfoBaseProxy::renderContent(json, start, 0, false, 0);
    EXPECT_EQ(std::string(json.getContent().getUtf8()),
              R"({"createdDate":"OFFLINE_TIMESTAMP_PLACEHOLDER","seqId":0,"obj": {},)"
              R"("typeData":{"abtesting":{"shop.b\"":{},"shop.b\"":{}}},"contexts":[],"type":"player.start"})");
}

// The add-ons leave out consumables and name each product's state; an id from the host stays one JSON string, and
// a state outside the known ones is sent as unknown with an error line.
TEST_F(EventRecordsTest, ThePrimaryStoreRecordListsTheAddOnsWithTheirStates)
{
    using Item = PrimaryStoreInventoryItem;
    Item undefinedKind("c", Item::LicenceRequired);
    undefinedKind.m_type = Item::Undefined;
    const struct {
        const char* what;
        Vector<Item> products;
        std::string addOns;
    } cases[] = {
        {"consumables only", {Item("coins", Item::ReadyToUse, 5)}, "[]"},
        {"every state",
         {Item("a", Item::ReadyToUse), Item("coins", Item::ReadyToUse, 5), Item("b", Item::DownloadRequired),
          undefinedKind},
         R"([{"id":"a","state":"readyToUse"},{"id":"b","state":"downloadRequired"},)"
         R"({"id":"c","state":"licenceRequired"}])"},
        {"an id with a quote and an unknown state", {Item("d\"x", Item::StateUndefined)},
         R"([{"id":"d\"x","state":"unknown"}])"},
    };
    for (const auto& c : cases) {
        cstest::takeLogTexts();
        EXPECT_EQ(rendered(EventInfoPlayerPrimaryStore(c.products)),
                  kDate + std::string(R"("seqId":7,"obj": {},"typeData":{"addOns":)") + c.addOns +
                      R"(},"contexts":[],"type":"player.primaryStore.pc"})")
            << c.what;
        EXPECT_EQ(anyContains(cstest::takeLogTexts(), "unknown state for item: "),
                  c.addOns.find("unknown") != std::string::npos)
            << c.what;
    }
}

TEST_F(EventRecordsTest, PlayTimeIsWrittenOnlyOnceStamped)
{
    EventInfoPtr event = EventInfoBaseProxy::clone(EventInfoCustom("lvl", String()));
    EventInfoBaseProxy::stampTimestamp(*event);
    StringStream unstamped;
    EventInfoBaseProxy::renderContent(unstamped, *event, 1, false, 0);
    EXPECT_EQ(std::string(unstamped.getContent().getUtf8()).find("Playtime"), std::string::npos);

    EventInfoBaseProxy::stampPlayTime(*event, 90, 0);
    StringStream stamped;
    EventInfoBaseProxy::renderContent(stamped, *event, 1, false, 0);
    EXPECT_EQ(std::string(stamped.getContent().getUtf8()),
              R"({"createdDate":"OFFLINE_TIMESTAMP_PLACEHOLDER","absolutePlaytime":90,"relativePlaytime":0,)"
              R"("seqId":1,"obj": {},"contexts":[],"type":"custom.lvl"})");
}

TEST_F(EventRecordsTest, CustomDataNotWorthSendingIsLeftOutWithAWarning)
{
    cstest::takeLogTexts();
    for (const char* data : {"{}", "[]", "12", "not json"}) {
        EXPECT_EQ(rendered(EventInfoCustom("lvl", String(data))),
                  std::string(kDate) + R"("seqId":7,"obj": {},"contexts":[],"type":"custom.lvl"})")
            << data;
        EXPECT_TRUE(anyContains(cstest::takeLogTexts(), "Invalid custom data JSON discarded from event")) << data;
    }
    EXPECT_EQ(rendered(EventInfoCustom("lvl", Json("{}"))),
              std::string(kDate) + R"("seqId":7,"obj": {},"contexts":[],"type":"custom.lvl"})");
    EXPECT_TRUE(anyContains(cstest::takeLogTexts(), "Invalid custom data JSON discarded from event"))
        << "JSON custom data is checked when the record is built";
}

TEST_F(EventRecordsTest, ANamePartHoldingItsPrefixIsReportedAndKeptTwice)
{
    const EventInfoCustom custom("custom.lvl", String());
    const EventInfoService service("service.match", String());
    const EventInfoPlayerProgression progression("player.progression.x", "1", String());
    const auto asserts = cstest::TestHost::instance().takeHostAsserts();
    ASSERT_EQ(asserts.size(), 3u);
    EXPECT_EQ(asserts[0].message, "The event prefix shouldn't be added to the name.  Only the config custom part.");
    EXPECT_EQ(asserts[1].message,
              "The \"service\" event prefix shouldn't be added to the name. Only the service event type.");
    EXPECT_EQ(std::string(EventInfoBaseProxy::getName(custom).getUtf8()), "custom.custom.lvl");
    EXPECT_EQ(std::string(EventInfoBaseProxy::getName(progression).getUtf8()),
              "player.progression.player.progression.x");
}

TEST_F(EventRecordsTest, LocalesAreSentAsTheLanguagesTheServiceKnows)
{
    struct Case {
        const char* locale;
        const char* sent;
        bool warned;
    };
    const Case cases[] = {
        {"EN-gb", "en-US", false}, {"zh-HK", "zh-TW", false}, {"zh-sg", "zh-CN", false}, {"zh-XX", "zh-CN", false},
        {"pt-pt", "pt-PT", false}, {"pt-AO", "pt-BR", false}, {"es-ES", "es-ES", false}, {"es-AR", "es-MX", false},
        {"nn-NO", "no-NO", false}, {"xx-YY", "ot-OT", false}, {"", "none", false},     {"pt", "ot-OT", true},
        {"en_US", "ot-OT", true},
    };
    for (const Case& item : cases) {
        cstest::takeLogTexts();
        EXPECT_EQ(std::string(mapLocaleCode(String(item.locale)).getUtf8()), item.sent) << item.locale;
        EXPECT_EQ(anyContains(cstest::takeLogTexts(), "' is invalid. Sending 'ot-OT' instead"), item.warned)
            << item.locale;
    }
}

TEST_F(EventRecordsTest, ALocalizationNamesItsLanguagesAndHidesTheSubtitlesLanguageWhenTheyAreOff)
{
    const char* previous = std::getenv("LC_ALL");
    const std::string kept = previous ? previous : "";
    setenv("LC_ALL", "fr_CA.UTF-8", 1);
    const std::string shown = rendered(EventInfoGameLocalization("de-AT", "en-GB", SubtitlesActivation::Shown,
                                                                 "it-CH", String()));
    const std::string hidden = rendered(EventInfoGameLocalization("de-AT", "en-GB", SubtitlesActivation::Hidden,
                                                                  "it-CH", String()));
    if (previous)
        setenv("LC_ALL", kept.c_str(), 1);
    else
        unsetenv("LC_ALL");
    EXPECT_EQ(shown, std::string(kDate) + R"("seqId":7,"obj": {},"typeData":{"menuLanguage":"en-US",)"
                                          R"("audioLanguage":"de-DE","platformLanguage":"fr-FR",)"
                                          R"("areSubtitlesEnabled":true,"subtitlesLanguage":"it-IT"},"contexts":[],)"
                                          R"("type":"game.localization"})");
    EXPECT_NE(hidden.find(R"("areSubtitlesEnabled":false,"subtitlesLanguage":"none")"), std::string::npos) << hidden;
}

}  // namespace
}  // namespace corservices
