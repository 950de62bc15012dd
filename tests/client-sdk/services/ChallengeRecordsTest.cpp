// Challenge reports and descriptions as the club service writes them: what each reader requires, accepts and
// refuses, the thresholds, rewards and localizations skipped inside a description that is kept, the kind of a
// challenge notification, and the text forms of the log.
#include "tests/support/client-sdk/ChallengeFixtures.h"
#include "tests/support/client-sdk/JsonPools.h"
#include "tests/support/client-sdk/LibraryInstance.h"
#include "tests/support/client-sdk/StringText.h"
#include "tests/support/client-sdk/TestHost.h"

#include "corservices/services/club/ChallengeDetailsReaders.h"
#include "corservices/services/club/ChallengeHelper.h"
#include "corservices/services/club/ChallengeInfoReaders.h"
#include "corservices/services/club/ChallengePoolReaders.h"

#include <corservices/core/json/Json.h>
#include <corservices/core/types/StringStream.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

namespace {

using corservices::ChallengeDetails;
using corservices::ChallengeDetailsCommunity;
using corservices::ChallengeDetailsProfile;
using corservices::ChallengeInfo;
using corservices::ChallengeInfoCommunity;
using corservices::ChallengeInfoProfile;
using corservices::ChallengeKind;
using corservices::ChallengeOperationType;
using corservices::ChallengeRewardType;
using corservices::ChallengeStatus;
using corservices::Json;
using corservices::String;
using corservices::StringStream;
using cstest::text;
namespace challenges = corservices;

using JsonChange = std::function<void(nlohmann::json&)>;

class ChallengeRecordsTest : public ::testing::Test {
protected:
    // Whether a log line since the last call holds `words`.
    static bool logged(const std::string& words)
    {
        bool found = false;
        for (const cstest::HostLogLine& line : cstest::TestHost::instance().takeLogLines())
            found = found || line.text.find(words) != std::string::npos;
        return found;
    }

    template <class Record>
    static bool read(bool (*reader)(const Json&, Record&), const nlohmann::json& written, Record& record)
    {
        return reader(Json(written.dump().c_str()), record);
    }

    template <class Record>
    static std::string printout(const Record& record)
    {
        StringStream stream;
        stream << record;
        return text(stream.getContent());
    }

    cstest::LibraryInstance m_library;
    cstest::JsonPools m_pools;
};

TEST_F(ChallengeRecordsTest, WhatAChallengeReportRequires)
{
    const struct {
        const char* name;
        JsonChange change;
        bool read;
        ChallengeStatus::Enum status;
        float progression;
    } cases[] = {
        {"as written", [](nlohmann::json&) {}, true, ChallengeStatus::Activated, 12.5f},
        {"status in capitals", [](nlohmann::json& info) { info["status"] = "BANKED"; }, true, ChallengeStatus::Banked,
         12.5f},
        {"null progression", [](nlohmann::json& info) { info["progression"] = nullptr; }, true,
         ChallengeStatus::Activated, 0.0f},
        {"key in another case",
         [](nlohmann::json& info) { info["ChallengeID"] = info["challengeId"]; info.erase("challengeId"); }, true,
         ChallengeStatus::Activated, 12.5f},
        {"progression as text", [](nlohmann::json& info) { info["progression"] = "1"; }, false,
         ChallengeStatus::Unspecified, 0.0f},
        {"unknown status", [](nlohmann::json& info) { info["status"] = "done"; }, false, ChallengeStatus::Unspecified,
         12.5f},
        {"profile id no GUID", [](nlohmann::json& info) { info["profileId"] = "someone"; }, false,
         ChallengeStatus::Activated, 12.5f},
    };
    for (const auto& row : cases) {
        nlohmann::json written = cstest::challengeInfoJson();
        row.change(written);
        ChallengeInfo info;
        EXPECT_EQ(read(&challenges::ChallengeInfoPrivate::extractData, written, info), row.read) << row.name;
        EXPECT_EQ(info.m_status, row.status) << row.name;
        if (row.read) {
            EXPECT_EQ(info.m_progression, row.progression) << row.name;
        }
    }
    EXPECT_TRUE(logged("ChallengeInfoPrivate::extractData: m_status = 0"));

    ChallengeInfo withObj;
    ASSERT_TRUE(read(&challenges::ChallengeInfoPrivate::extractData, cstest::challengeInfoJson(), withObj));
    ASSERT_TRUE(withObj.m_obj.isSpecified());
    EXPECT_EQ(text(withObj.m_obj.value().renderContent(Json::Unformatted)), "{\"tier\":2}");
    nlohmann::json nullObj = cstest::challengeInfoJson();
    nullObj["obj"] = nullptr;
    ChallengeInfo withoutObj;
    ASSERT_TRUE(read(&challenges::ChallengeInfoPrivate::extractData, nullObj, withoutObj));
    EXPECT_FALSE(withoutObj.m_obj.isSpecified());
}

// The community and player reports share their rules; only the player report has "locked".
TEST_F(ChallengeRecordsTest, WhatCommunityAndPlayerReportsRequire)
{
    const struct {
        const char* name;
        JsonChange change;
        bool read;
    } cases[] = {
        {"as written", [](nlohmann::json&) {}, true},
        {"no activation date", [](nlohmann::json& report) { report.erase("activationDate"); }, true},
        {"null activation date", [](nlohmann::json& report) { report["activationDate"] = nullptr; }, true},
        {"activation date no date", [](nlohmann::json& report) { report["activationDate"] = "soon"; }, false},
        {"no thresholds collected", [](nlohmann::json& report) { report.erase("thresholdsCollected"); }, false},
        {"space id no GUID", [](nlohmann::json& report) { report["spaceId"] = "space"; }, false},
    };
    for (const auto& row : cases) {
        nlohmann::json community = cstest::challengeReportJson(false);
        row.change(community);
        ChallengeInfoCommunity communityInfo;
        EXPECT_EQ(read(&challenges::ChallengeInfoCommunityPrivate::extractData, community, communityInfo), row.read)
            << row.name;
        EXPECT_EQ(text(communityInfo.m_statusText), row.name == std::string("no thresholds collected") ? ""
                                                                                                      : "unspecified")
            << row.name;
        nlohmann::json profile = cstest::challengeReportJson(true);
        row.change(profile);
        ChallengeInfoProfile profileInfo;
        EXPECT_EQ(read(&challenges::ChallengeInfoProfilePrivate::extractData, profile, profileInfo), row.read)
            << row.name;
    }
    for (const nlohmann::json& locked : {nlohmann::json(), nlohmann::json("true")}) {
        nlohmann::json profile = cstest::challengeReportJson(true);
        profile["locked"] = locked;
        ChallengeInfoProfile info;
        EXPECT_FALSE(read(&challenges::ChallengeInfoProfilePrivate::extractData, profile, info)) << locked.dump();
    }

    nlohmann::json mixed = cstest::challengeReportJson(false);
    mixed["thresholdsToCollect"] = {100, "x", 250.5};
    ChallengeInfoCommunity info;
    ASSERT_TRUE(read(&challenges::ChallengeInfoCommunityPrivate::extractData, mixed, info));
    EXPECT_EQ(std::vector<float>(info.m_thresholdsToCollect.begin(), info.m_thresholdsToCollect.end()),
              (std::vector<float>{100.0f, 0.0f, 250.5f}));
    EXPECT_EQ(info.m_playerProgression, 40.0f);
    EXPECT_EQ(info.m_communityProgression, 900.0f);
}

TEST_F(ChallengeRecordsTest, TextFormsOfTheReports)
{
    ChallengeInfoProfile profile;
    ASSERT_TRUE(read(&challenges::ChallengeInfoProfilePrivate::extractData, cstest::challengeReportJson(true), profile));
    const std::string ids = std::string("ProfileId: ") + cstest::kChallengeProfile + "\nSpaceId: " +
                            cstest::kChallengeSpace + "\nChallengeId: " + cstest::kChallengeId + "\n";
    EXPECT_EQ(printout(profile), "\n>>>> PlayerChallengeInfo [BEGIN] <<<<\n" + ids +
                                     "Progression: 40\nActivationDate: 2026-02-01T10:20:30\nLocked: false\n"
                                     "ThresholdsCollected: \nThresholdsToCollect: 100, 250.5\n"
                                     "\n>>>> PlayerChallengeInfo [END] <<<<\n");
    nlohmann::json undated = cstest::challengeReportJson(false);
    undated.erase("activationDate");
    ChallengeInfoCommunity community;
    ASSERT_TRUE(read(&challenges::ChallengeInfoCommunityPrivate::extractData, undated, community));
    EXPECT_NE(printout(community).find("\nActivationDate: Not Specified\n"), std::string::npos);
    ChallengeInfo info;
    ASSERT_TRUE(read(&challenges::ChallengeInfoPrivate::extractData, cstest::challengeInfoJson(), info));
    EXPECT_EQ(printout(info), "\n>>>> ChallengeInfo [BEGIN] <<<<\n" + ids +
                                  "Progression: 12.5\nStatus: 1\n\n>>>> ChallengeInfo [END] <<<<\n");
}

// What each family of descriptions requires; texts compare in any letter case.
TEST_F(ChallengeRecordsTest, WhatADescriptionRequires)
{
    const struct {
        const char* name;
        JsonChange change;
        bool space;
        bool community;
        bool profile;
    } cases[] = {
        {"as written", [](nlohmann::json&) {}, true, true, true},
        {"no lists",
         [](nlohmann::json& details) {
             details.erase("localizations");
             details.erase("thresholds");
         },
         true, false, false},
        {"null lists",
         [](nlohmann::json& details) {
             details["localizations"] = nullptr;
             details["thresholds"] = nullptr;
         },
         true, false, false},
        {"no space id", [](nlohmann::json& details) { details.erase("spaceId"); }, false, false, false},
        {"operation spelled out", [](nlohmann::json& details) { details["operation"] = "equal"; }, false, false,
         false},
        {"unknown progression type", [](nlohmann::json& details) { details["progressionType"] = "relative"; }, false,
         false, false},
        {"profile type unknown", [](nlohmann::json& details) { details["type"] = "team"; }, true, true, false},
        {"challenge id no GUID", [](nlohmann::json& details) { details["challengeId"] = "c1"; }, false, false, false},
    };
    for (const auto& row : cases) {
        nlohmann::json space = cstest::challengeDetailsJson("space");
        nlohmann::json community = cstest::challengeDetailsJson("community");
        nlohmann::json profile = cstest::challengeDetailsJson("profile");
        for (nlohmann::json* written : {&space, &community, &profile}) {
            row.change(*written);
            if (written != &profile)
                written->erase("type");
        }
        ChallengeDetails spaceDetails;
        ChallengeDetailsCommunity communityDetails;
        ChallengeDetailsProfile profileDetails;
        EXPECT_EQ(read(&challenges::ChallengeDetailsPrivate::extractData, space, spaceDetails), row.space) << row.name;
        EXPECT_EQ(read(&challenges::ChallengeDetailsCommunityPrivate::extractData, community, communityDetails),
                  row.community)
            << row.name;
        EXPECT_EQ(read(&challenges::ChallengeDetailsProfilePrivate::extractData, profile, profileDetails), row.profile)
            << row.name;
    }
    cstest::TestHost::instance().takeLogLines();

    nlohmann::json inPool = cstest::challengeDetailsJson("community");
    inPool.erase("spaceId");
    inPool["operation"] = "LT";
    ChallengeDetailsCommunity pooled;
    EXPECT_TRUE(challenges::ChallengeDetailsCommunityPrivate::extractDataInternal(Json(inPool.dump().c_str()), pooled,
                                                                                   false))
        << "inside a pool the space id may be absent";
    EXPECT_EQ(pooled.m_operationType, ChallengeOperationType::LessThan);
    EXPECT_FALSE(pooled.m_spaceId.isValid());

    nlohmann::json bad = cstest::challengeDetailsJson("profile");
    bad["operation"] = "equal";
    bad["type"] = "team";
    ChallengeDetailsProfile refused;
    EXPECT_FALSE(read(&challenges::ChallengeDetailsProfilePrivate::extractData, bad, refused));
    const std::vector<cstest::HostLogLine> lines = cstest::TestHost::instance().takeLogLines();
    std::string all;
    for (const cstest::HostLogLine& line : lines)
        all += line.text;
    EXPECT_NE(all.find("ChallengeDetailsProfilePrivate::extractDataInternal: m_operationTypeText = equal"),
              std::string::npos);
    EXPECT_NE(all.find("ChallengeDetailsProfilePrivate::extractDataInternal: m_typeText = team"), std::string::npos);
}

// Bad thresholds, rewards and localizations are skipped one by one; the description and the rest stay, in order.
TEST_F(ChallengeRecordsTest, BadPartsOfADescriptionAreSkipped)
{
    nlohmann::json noService = cstest::challengeRewardJson("xp");
    noService.erase("service");
    nlohmann::json nullService = cstest::challengeRewardJson("xp");
    nullService["service"] = nullptr;
    nlohmann::json written = cstest::challengeDetailsJson("community");
    written["thresholds"] = {
        {{"value", 10}, {"rewards", {cstest::challengeRewardJson("XP"), nullService, noService}}},
        {{"value", "20"}, {"rewards", nlohmann::json::array()}},
        {{"value", 30}, {"rewards", {cstest::challengeRewardJson("gold")}}}};
    written["localizations"] = {{{"key", "title"}, {"value", "Win"}},
                                {{"key", "title"}, {"value", "Win again"}},
                                {{"key", "subtitle"}}};
    ChallengeDetailsCommunity details;
    ASSERT_TRUE(read(&challenges::ChallengeDetailsCommunityPrivate::extractData, written, details));
    ASSERT_EQ(details.m_thresholds.size(), 2u);
    EXPECT_EQ(details.m_thresholds[0].m_value, 10);
    EXPECT_EQ(details.m_thresholds[1].m_value, 30);
    ASSERT_EQ(details.m_thresholds[0].m_rewards.size(), 1u) << "the null service dropped, the missing one skipped";
    EXPECT_EQ(details.m_thresholds[0].m_rewards[0].m_type, ChallengeRewardType::Xp);
    EXPECT_EQ(text(details.m_thresholds[0].m_rewards[0].m_service), "club");
    EXPECT_EQ(text(details.m_thresholds[0].m_rewards[0].m_localizations.at(String("name"))), "Badge");
    ASSERT_EQ(details.m_thresholds[1].m_rewards.size(), 1u);
    EXPECT_EQ(details.m_thresholds[1].m_rewards[0].m_type, ChallengeRewardType::Other);
    EXPECT_EQ(details.m_localizations.size(), 1u);
    EXPECT_EQ(text(details.m_localizations.at(String("title"))), "Win again");
    ASSERT_TRUE(details.m_obj.isSpecified());

    std::string all;
    for (const cstest::HostLogLine& line : cstest::TestHost::instance().takeLogLines())
        all += line.text + "\n";
    EXPECT_NE(all.find("ChallengeDetailsCommunityPrivate::parseRewards unexpected JSON structure: "), std::string::npos);
    EXPECT_NE(all.find("ChallengeDetailsCommunityPrivate::parseThresholds unexpected JSON structure: {\"rewards\":[],"
                       "\"value\":\"20\"}"),
              std::string::npos);
    EXPECT_NE(all.find("ChallengeHelper::parseLocalizations unexpected JSON structure: {\"key\":\"subtitle\"}"),
              std::string::npos);
    EXPECT_EQ(all.find("\"service\":null"), std::string::npos) << "a null service is dropped without a line";

    ChallengeDetails space;
    ASSERT_TRUE(read(&challenges::ChallengeDetailsPrivate::extractData, cstest::challengeDetailsJson("space"), space));
    ASSERT_EQ(space.m_thresholds.size(), 1u);
    ASSERT_EQ(space.m_thresholds[0].m_rewards.size(), 1u);
    EXPECT_EQ(text(space.m_thresholds[0].m_rewards[0].m_type), "xp");
    EXPECT_EQ(space.m_thresholds[0].m_rewards[0].m_value, 50);
}

TEST_F(ChallengeRecordsTest, TheKindOfAChallengeNotification)
{
    struct KindRecord {
        String m_typeText;
        ChallengeKind::Enum m_type = ChallengeKind::Community;
    };
    const struct {
        const char* typeText;
        bool read;
        const char* after;
        ChallengeKind::Enum kind;
    } cases[] = {
        {"Player", true, "Profile", ChallengeKind::Profile},
        {"COMMUNITY", true, "COMMUNITY", ChallengeKind::Community},
        {"team", false, "team", ChallengeKind::Profile},
    };
    for (const auto& row : cases) {
        KindRecord record;
        record.m_typeText = row.typeText;
        record.m_type = ChallengeKind::Profile;
        EXPECT_EQ(challenges::ChallengeHelper::parseChallengeKind(String("Notification: m_typeText = "), record),
                  row.read)
            << row.typeText;
        EXPECT_EQ(text(record.m_typeText), row.after);
        EXPECT_EQ(record.m_type, row.kind) << row.typeText;
    }
    EXPECT_TRUE(logged("Notification: m_typeText = team"));
}

TEST_F(ChallengeRecordsTest, TextFormOfAPlayerChallengeDescription)
{
    ChallengeDetailsProfile details;
    ASSERT_TRUE(read(&challenges::ChallengeDetailsProfilePrivate::extractData, cstest::challengeDetailsJson("profile"),
                     details));
    EXPECT_EQ(printout(details), std::string("\n>>>> ChallengeDetailsProfile [BEGIN] <<<<\nSpaceId: ") +
                                     cstest::kChallengeSpace + "\nChallengeId: " + cstest::kChallengeId +
                                     "\nType: regular\nOperation: gte\nProgressionType: absolute\n"
                                     "\n>>>> ChallengeDetailsProfile [END] <<<<\n");
}

}  // namespace

namespace {

using corservices::ChallengePool;
using corservices::ChallengePoolsBundled;

// A pool's lists may be absent or null; its challenges take the pool's space; its expiration date is kept as text.
TEST_F(ChallengeRecordsTest, WhatAPoolRequires)
{
    const struct {
        const char* name;
        JsonChange change;
        bool read;
    } cases[] = {
        {"as written", [](nlohmann::json&) {}, true},
        {"no lists",
         [](nlohmann::json& pool) {
             pool.erase("localizations");
             pool.erase("challenges");
         },
         true},
        {"null lists",
         [](nlohmann::json& pool) {
             pool["localizations"] = nullptr;
             pool["challenges"] = nullptr;
         },
         true},
        {"key in capitals", [](nlohmann::json& pool) { pool["SPACEID"] = pool["spaceId"]; pool.erase("spaceId"); },
         true},
        {"no activation limit", [](nlohmann::json& pool) { pool.erase("activationLimit"); }, false},
        {"expiration date a number", [](nlohmann::json& pool) { pool["expirationDate"] = 5; }, false},
        {"pool id no GUID", [](nlohmann::json& pool) { pool["poolId"] = "p1"; }, false},
    };
    for (const auto& row : cases) {
        nlohmann::json written = cstest::challengePoolJson();
        row.change(written);
        ChallengePool pool;
        EXPECT_EQ(read(&challenges::ChallengePoolPrivate::extractDataInternal, written, pool), row.read) << row.name;
    }
    ChallengePool pool;
    ASSERT_TRUE(read(&challenges::ChallengePoolPrivate::extractDataInternal, cstest::challengePoolJson(), pool));
    EXPECT_EQ(text(pool.m_expirationDate), "next week");
    EXPECT_EQ(text(pool.m_localizations.at(String("title"))), "Week 9") << "the later text";
    ASSERT_EQ(pool.m_challenges.size(), 1u);
    EXPECT_EQ(text(pool.m_challenges[0].m_spaceId), cstest::kChallengeSpace) << "the pool's space";
    cstest::TestHost::instance().takeLogLines();

    nlohmann::json badChallenge = cstest::challengePoolJson();
    badChallenge["challenges"].push_back({{"challengeId", "x"}});
    ChallengePool kept;
    ASSERT_TRUE(read(&challenges::ChallengePoolPrivate::extractDataInternal, badChallenge, kept));
    EXPECT_EQ(kept.m_challenges.size(), 1u);
    EXPECT_TRUE(logged(std::string("Challenge details ignored in pool: ") + cstest::kChallengePool));
}

TEST_F(ChallengeRecordsTest, WhatAPoolBundleRequiresAndTheViewsCutFromIt)
{
    const struct {
        const char* name;
        JsonChange change;
        bool read;
    } cases[] = {
        {"as written", [](nlohmann::json&) {}, true},
        {"start date no date", [](nlohmann::json& pool) { pool["startDate"] = "x"; }, true},
        {"expiration date no date", [](nlohmann::json& pool) { pool["expirationDate"] = "x"; }, false},
        {"no player part", [](nlohmann::json& pool) { pool.erase("playerChallenges"); }, false},
        {"player part without limit", [](nlohmann::json& pool) { pool["playerChallenges"].erase("activationLimit"); },
         false},
        {"player part without challenges", [](nlohmann::json& pool) { pool["playerChallenges"].erase("challenges"); },
         false},
        {"no community challenges", [](nlohmann::json& pool) { pool["communityChallenges"] = nlohmann::json::array(); },
         true},
    };
    for (const auto& row : cases) {
        nlohmann::json written = cstest::challengePoolsBundledJson();
        row.change(written);
        ChallengePoolsBundled pool;
        EXPECT_EQ(read(&challenges::ChallengePoolsBundledPrivate::extractDataInternal, written, pool), row.read)
            << row.name;
    }
    ChallengePoolsBundled bundle;
    ASSERT_TRUE(read(&challenges::ChallengePoolsBundledPrivate::extractDataInternal, cstest::challengePoolsBundledJson(),
                     bundle));
    const corservices::ChallengePoolProfile player = bundle.getChallengePoolProfile();
    EXPECT_EQ(player.m_activationLimit, 2);
    ASSERT_EQ(player.m_challenges.size(), 1u);
    EXPECT_EQ(text(player.m_challenges[0].m_spaceId), cstest::kChallengeSpace) << "given the pool's space";
    EXPECT_EQ(text(player.m_type), "season");
    const corservices::ChallengePoolCommunity community = bundle.getChallengePoolCommunity();
    EXPECT_EQ(community.m_challenges.size(), 1u);
    EXPECT_TRUE(community.m_expirationDate.isValid());
    EXPECT_EQ(bundle.m_playerChallenges.m_challenges.size(), 1u) << "the bundle is left as it was";
    EXPECT_EQ(ChallengePoolsBundled().getChallengePoolProfile().m_activationLimit, 0);
    EXPECT_TRUE(ChallengePoolsBundled().getChallengePoolProfile().m_challenges.empty());
}

TEST_F(ChallengeRecordsTest, TextFormOfAPool)
{
    nlohmann::json written = cstest::challengePoolJson();
    written.erase("challenges");
    ChallengePool pool;
    ASSERT_TRUE(read(&challenges::ChallengePoolPrivate::extractDataInternal, written, pool));
    EXPECT_EQ(printout(pool), std::string("\n>>>> ChallengePoolDetails [BEGIN] <<<<\nSpaceId: ") +
                                  cstest::kChallengeSpace + "\nPoolId: " + cstest::kChallengePool +
                                  "\nActivationLimit: 3\nExpirationDate: next week\nType: weekly\n"
                                  "Localizations Count: 1\nLocalization Key: title\nLocalization Value: Week 9\n"
                                  "Challenges Count: 0\n\n>>>> ChallengePoolDetails [END] <<<<\n");
}

}  // namespace
