// Stats as the stats service writes them: stat cards and stats with what each reader requires, accepts and
// refuses, the rules for names and profiles given twice, and the filtering of a profile's stats by name.
#include "tests/support/client-sdk/JsonPools.h"
#include "tests/support/client-sdk/LibraryInstance.h"
#include "tests/support/client-sdk/StatsFixtures.h"
#include "tests/support/client-sdk/StringText.h"
#include "tests/support/client-sdk/TestHost.h"

#include "corservices/services/stats/StatsReaders.h"

#include <corservices/core/json/Json.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <string>

namespace {

using corservices::Json;
using corservices::ProfileId;
using corservices::StatCardCommunityFields;
using corservices::StatCardProfileFields;
using corservices::StatCardsCommunity;
using corservices::StatCardsProfiles;
using corservices::StatCommunityFields;
using corservices::StatFormatType;
using corservices::StatProfileFields;
using corservices::StatSemanticType;
using corservices::StatSortType;
using corservices::StatsCommunity;
using corservices::StatsInfoProfile;
using corservices::StatsProfiles;
using corservices::String;
using corservices::Vector;
using cstest::text;
namespace statReaders = corservices;

const std::string kStatsProfileA = "0f1e2d3c-4b5a-4968-8776-a5b4c3d2e1f0";
const std::string kStatsProfileB = "1a2b3c4d-5e6f-4a8b-9c0d-1e2f3a4b5c6d";

class StatsRecordsTest : public ::testing::Test {
protected:
    bool logged(const std::string& words)
    {
        for (const cstest::HostLogLine& line : cstest::TestHost::instance().takeLogLines()) {
            if (line.text.find(words) != std::string::npos)
                return true;
        }
        return false;
    }

    cstest::LibraryInstance m_library;
    cstest::JsonPools m_pools;
};

TEST_F(StatsRecordsTest, AProfileStatCardKeepsWhatTheServiceWrote)
{
    nlohmann::json written = cstest::statCardJson("Kills", true);
    written["format"] = "integer";
    written["semantic"] = "BEST";
    StatCardProfileFields card;
    ASSERT_TRUE(statReaders::StatCardProfileFieldsPrivate_BF::extractData(Json(written.dump().c_str()), card));
    EXPECT_EQ(text(card.statName), "Kills");
    EXPECT_EQ(text(card.displayName), "Kills shown");
    EXPECT_EQ(text(card.locale), "en-US");
    EXPECT_EQ(card.ordinal, 3);
    EXPECT_EQ(text(card.unit), "kills");
    EXPECT_EQ(text(card.value), "42");
    ASSERT_TRUE(card.obj.isSpecified());
    EXPECT_EQ(text(card.obj.value()), "{\"rank\":2}");
    EXPECT_EQ(card.format, StatFormatType::Integer);
    EXPECT_EQ(card.semantic, StatSemanticType::Best);
    EXPECT_EQ(card.sort, StatSortType::Descending);
    EXPECT_TRUE(card.startDate.isSpecified());
    EXPECT_FALSE(card.endDate.isSpecified()) << "null";
    EXPECT_TRUE(card.lastModified.isSpecified());
}

TEST_F(StatsRecordsTest, WhatAStatCardRequires)
{
    const struct {
        const char* name;
        std::function<void(nlohmann::json&)> change;
        bool read;
    } cases[] = {
        {"key in capitals", [](nlohmann::json& card) { card["STATNAME"] = card["statName"]; card.erase("statName"); },
         true},
        {"end date missing", [](nlohmann::json& card) { card.erase("endDate"); }, false},
        {"ordinal as text", [](nlohmann::json& card) { card["ordinal"] = "3"; }, false},
        {"value as number", [](nlohmann::json& card) { card["value"] = 42; }, false},
        {"unknown sort", [](nlohmann::json& card) { card["sort"] = "Random"; }, false},
        {"start date no date", [](nlohmann::json& card) { card["startDate"] = "yesterday"; }, true},
        {"last modified null", [](nlohmann::json& card) { card["lastModified"] = nullptr; }, true},
        {"profile card without obj", [](nlohmann::json& card) { card.erase("obj"); }, false},
    };
    for (const auto& row : cases) {
        nlohmann::json written = cstest::statCardJson("Kills", true);
        row.change(written);
        StatCardProfileFields card;
        const bool read = statReaders::StatCardProfileFieldsPrivate_BF::extractData(Json(written.dump().c_str()), card);
        EXPECT_EQ(read, row.read) << row.name;
        if (read && written.value("startDate", nlohmann::json()) == "yesterday") {
            EXPECT_FALSE(card.startDate.isSpecified()) << "a text that is no date leaves the date unset";
        }
    }
    StatCardCommunityFields community;
    EXPECT_TRUE(statReaders::StatCardCommunityFieldsPrivate_BF::extractData(
        Json(cstest::statCardJson("Kills", false).dump().c_str()), community))
        << "a space's card has no obj";
}

// Cards read before a bad one stay; the log names the text and the record.
TEST_F(StatsRecordsTest, ACardOfUnknownFormatFailsTheSpaceCards)
{
    nlohmann::json money = cstest::statCardJson("Gold", false);
    money["format"] = "Money";
    const nlohmann::json written = {cstest::statCardJson("Kills", false), money, cstest::statCardJson("Wins", false)};
    StatCardsCommunity cards;
    EXPECT_FALSE(statReaders::StatCardsCommunityPrivate_BF::extractData(Json(written.dump().c_str()), cards));
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(text(cards[0].statName), "Kills");
    const std::vector<cstest::HostLogLine> lines = cstest::TestHost::instance().takeLogLines();
    const auto holds = [&lines](const std::string& words) {
        for (const cstest::HostLogLine& line : lines) {
            if (line.text.find(words) != std::string::npos)
                return true;
        }
        return false;
    };
    EXPECT_TRUE(holds("Couldn't figure out StatCards Format type from: Money"));
    EXPECT_TRUE(holds("Failed to parse StatCardsCommunity"));

    StatCardsCommunity none;
    EXPECT_TRUE(statReaders::StatCardsCommunityPrivate_BF::extractData(Json("[]"), none));
    EXPECT_TRUE(none.empty());
}

// Unlike a card, a stat whose date is a text that is no date fails; null leaves the date unset.
TEST_F(StatsRecordsTest, WhatAStatRequires)
{
    const struct {
        const char* name;
        std::function<void(nlohmann::json&)> change;
        bool read;
    } cases[] = {
        {"as written", [](nlohmann::json&) {}, true},
        {"start date no date", [](nlohmann::json& stat) { stat["startDate"] = "yesterday"; }, false},
        {"start date null", [](nlohmann::json& stat) { stat["startDate"] = nullptr; }, true},
        {"last modified missing", [](nlohmann::json& stat) { stat.erase("lastModified"); }, false},
        {"obj null", [](nlohmann::json& stat) { stat["obj"] = nullptr; }, true},
        {"obj missing", [](nlohmann::json& stat) { stat.erase("obj"); }, false},
        {"obj a text", [](nlohmann::json& stat) { stat["obj"] = "x"; }, false},
    };
    for (const auto& row : cases) {
        nlohmann::json written = cstest::statJson("7", true);
        row.change(written);
        StatProfileFields stat;
        EXPECT_EQ(statReaders::StatProfileFieldsPrivate_BF::extractData(Json(written.dump().c_str()), stat), row.read)
            << row.name;
    }
    nlohmann::json community = cstest::statJson("7", false);
    StatCommunityFields communityStat;
    EXPECT_TRUE(statReaders::StatCommunityFieldsPrivate_BF::extractData(Json(community.dump().c_str()), communityStat));
    community["startDate"] = "yesterday";
    EXPECT_FALSE(statReaders::StatCommunityFieldsPrivate_BF::extractData(Json(community.dump().c_str()), communityStat));

    StatProfileFields withObj;
    ASSERT_TRUE(statReaders::StatProfileFieldsPrivate_BF::extractData(
        Json(cstest::statJson("7", true).dump().c_str()), withObj));
    ASSERT_TRUE(withObj.obj.isSpecified());
    EXPECT_EQ(text(withObj.obj.value().renderContent(Json::Unformatted)), "{\"best\":9}");
    EXPECT_FALSE(withObj.endDate.isSpecified());

    nlohmann::json nullObj = cstest::statJson("7", true);
    nullObj["obj"] = nullptr;
    StatProfileFields withoutObj;
    ASSERT_TRUE(statReaders::StatProfileFieldsPrivate_BF::extractData(Json(nullObj.dump().c_str()), withoutObj));
    EXPECT_FALSE(withoutObj.obj.isSpecified());
    EXPECT_EQ(text(withoutObj.obj.value().renderContent(Json::Unformatted)), "{}");
}

// The service's text may name a stat or a profile twice: the readers keep the rule of each record.
TEST_F(StatsRecordsTest, NamesAndProfilesGivenTwice)
{
    const std::string first = cstest::statJson("1", false).dump();
    const std::string second = cstest::statJson("2", false).dump();
    StatsCommunity community;
    ASSERT_TRUE(statReaders::StatsCommunityExPrivate::extractData(
        Json(("{\"Kills\":" + first + ",\"Kills\":" + second + "}").c_str()), community));
    EXPECT_EQ(text(community.at(String("Kills")).value), "2") << "the later value";

    const std::string firstOfProfile = cstest::statJson("1", true).dump();
    const std::string secondOfProfile = cstest::statJson("2", true).dump();
    StatsInfoProfile profile;
    ASSERT_TRUE(statReaders::StatsInfoProfilePrivate_BF::extractData(
        Json(("{\"Kills\":" + firstOfProfile + ",\"Kills\":" + secondOfProfile + "}").c_str()), profile));
    EXPECT_EQ(text(profile.at(String("Kills")).value), "1") << "the first value";

    const nlohmann::json profiles = {
        {{"profileId", kStatsProfileA}, {"stats", {{"Kills", cstest::statJson("1", true)}}}},
        {{"profileId", kStatsProfileA}, {"stats", {{"Kills", cstest::statJson("2", true)}}}},
        {{"profileId", kStatsProfileB}, {"stats", nlohmann::json::object()}}};
    StatsProfiles stats;
    ASSERT_TRUE(statReaders::StatsProfilesPrivate_BF::extractData(Json(profiles.dump().c_str()), stats));
    ASSERT_EQ(stats.size(), 2u);
    EXPECT_EQ(text(stats.at(ProfileId(String(kStatsProfileA.c_str()))).at(String("Kills")).value), "1");

    const nlohmann::json cards = {
        {{"profileId", kStatsProfileA}, {"STATSCARDS", {cstest::statCardJson("Kills", true)}}},
        {{"profileId", kStatsProfileA}, {"Statscards", nlohmann::json::array()}}};
    StatCardsProfiles profileCards;
    ASSERT_TRUE(statReaders::StatCardsProfilesPrivate_BF::extractData(Json(cards.dump().c_str()), profileCards));
    EXPECT_EQ(profileCards.at(ProfileId(String(kStatsProfileA.c_str()))).size(), 1u) << "the first cards";
}

TEST_F(StatsRecordsTest, AProfileWithoutIdFailsTheWholeAnswer)
{
    const nlohmann::json profiles = {{{"profileId", kStatsProfileA}, {"stats", nlohmann::json::object()}},
                                     {{"profileId", ""}, {"stats", nlohmann::json::object()}}};
    StatsProfiles stats;
    EXPECT_FALSE(statReaders::StatsProfilesPrivate_BF::extractData(Json(profiles.dump().c_str()), stats));
    const nlohmann::json badStat = {
        {{"profileId", kStatsProfileA}, {"stats", {{"Kills", {{"value", "1"}}}}}}};
    StatsProfiles unreadable;
    EXPECT_FALSE(statReaders::StatsProfilesPrivate_BF::extractData(Json(badStat.dump().c_str()), unreadable));
    EXPECT_TRUE(logged("Failed to parse StatsInfoProfile"));
    const nlohmann::json badCard = {{{"profileId", kStatsProfileA}, {"Statscards", {{{"statName", "x"}}}}}};
    StatCardsProfiles cards;
    EXPECT_FALSE(statReaders::StatCardsProfilesPrivate_BF::extractData(Json(badCard.dump().c_str()), cards));
    EXPECT_TRUE(logged("Failed to parse StatCardsInfo"));
}

TEST_F(StatsRecordsTest, FilteringKeepsOnlyTheNamedStatsOfOneProfile)
{
    const auto profileOf = [](const std::string& id) { return ProfileId(String(id.c_str())); };
    const auto build = [&profileOf] {
        StatsProfiles stats;
        for (const std::string& id : {kStatsProfileA, kStatsProfileB}) {
            StatsInfoProfile& profile = stats[profileOf(id)];
            for (const char* name : {"Kills", "kills", "Deaths"})
                profile[String(name)].value = String(name);
        }
        return stats;
    };
    const struct {
        const char* name;
        std::string profile;
        std::vector<const char*> keep;
        std::vector<std::string> left;
    } cases[] = {
        {"exact names only", kStatsProfileA, {"Kills", "Wins"}, {"Kills"}},
        {"no names", kStatsProfileA, {}, {}},
        {"unknown profile", "2b3c4d5e-6f70-4b8c-9d0e-1f2a3b4c5d6e", {"Kills"}, {"Deaths", "Kills", "kills"}},
    };
    for (const auto& row : cases) {
        StatsProfiles stats = build();
        Vector<String> keep;
        for (const char* name : row.keep)
            keep.push_back(String(name));
        stats.filterStats(profileOf(row.profile), keep);
        std::vector<std::string> left;
        for (const auto& [name, stat] : stats.at(profileOf(kStatsProfileA)))
            left.push_back(text(name));
        EXPECT_EQ(left, row.left) << row.name;
        EXPECT_EQ(stats.at(profileOf(kStatsProfileB)).size(), 3u) << row.name << ": other profiles untouched";
    }
}

}  // namespace
