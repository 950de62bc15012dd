// The club events read from a notification's content as the club service writes them: the envelope every record
// needs, each record's own content, the challenge kind, and the log lines of a content that cannot be read.
#include "tests/support/client-sdk/ChallengeFixtures.h"
#include "tests/support/client-sdk/JsonPools.h"
#include "tests/support/client-sdk/LibraryInstance.h"
#include "tests/support/client-sdk/StringText.h"
#include "tests/support/client-sdk/TestHost.h"

#include <corservices/services/club/ClubNotificationRecords.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

namespace {

using corservices::ChallengeKind;
using corservices::String;
using cstest::text;

// The application id that clubMessageJson writes into each envelope; no test changes it or
// compares it with a record.
constexpr const char* kClubApplication = "6a1f3c2e-9b4d-4e8a-a1c7-3f5e2d9b8c01";

// Builds a complete envelope around `content`, so that a test can spoil one part and know that the
// rest still reads. The content may be given as nested braces: nlohmann turns a list of pairs that
// each start with a text into an object, so {{"rewardId", "hat"}} arrives as {"rewardId":"hat"}.
nlohmann::json clubMessageJson(const std::string& type, const nlohmann::json& content)
{
    return {{"notificationType", type},
            {"sourceApplicationId", kClubApplication},
            {"spaceId", cstest::kChallengeSpace},
            {"datePosted", "2026-03-01T10:00:00.000Z"},
            {"content", content}};
}

// Writes the message out as text and gives it to the record's own parseContent, so each test goes
// through the JSON reading too. The record is filled in place and the result says whether the
// message was accepted. Any type with a parseContent that takes a String fits.
template <class Record>
bool parsed(const nlohmann::json& message, Record& record)
{
    return record.parseContent(String(message.dump().c_str()));
}

class ClubNotificationRecordsTest : public ::testing::Test {
protected:
    // Joins the lines taken from the host, each ended by a newline, so one find covers them all.
    // Tests also call it and drop the result, which keeps lines of earlier steps out of the next
    // check.
    static std::string takeLog()
    {
        std::string all;
        for (const cstest::HostLogLine& line : cstest::TestHost::instance().takeLogLines())
            all += line.text + "\n";
        return all;
    }

    // Members are built in this order and destroyed in reverse, so the pools are gone before the
    // library is.
    cstest::LibraryInstance m_library;
    cstest::JsonPools m_pools;
};

// A progression message is read only by the record of its content type, in any letter case.
TEST_F(ClubNotificationRecordsTest, ProgressionReachedByItsKind)
{
    const nlohmann::json message =
        clubMessageJson("CLUB_PROGRESSION_REACHED", {{"type", "xp"}, {"progressionId", cstest::kChallengeId}});
    corservices::NotificationActionsXpReached xp;
    ASSERT_TRUE(parsed(message, xp));
    EXPECT_EQ(text(xp.m_progressionId), cstest::kChallengeId);
    EXPECT_EQ(xp.m_progressionType, corservices::ProgressionType::Xp);
    EXPECT_TRUE(xp.m_datePosted.isValid());
    // These two records get the very message that the xp record accepted, so the content type "xp"
    // is what they refuse.
    corservices::NotificationActionsUnitReached unit;
    EXPECT_FALSE(parsed(message, unit));
    corservices::NotificationConditionsReached condition;
    EXPECT_FALSE(parsed(message, condition));

    // Each row spoils one thing in a message known to be good. The "another message" row keeps the
    // xp content, so the notification type alone has to cause the refusal.
    const struct {
        const char* name;
        std::function<void(nlohmann::json&)> change;
    } refusals[] = {
        {"progression id no GUID", [](nlohmann::json& m) { m["content"]["progressionId"] = "p"; }},
        {"space id no GUID", [](nlohmann::json& m) { m["spaceId"] = "space"; }},
        {"date no date", [](nlohmann::json& m) { m["datePosted"] = "today"; }},
        {"another message", [](nlohmann::json& m) { m["notificationType"] = "CLUB_BADGE_ACQUIRED"; }},
        {"no content", [](nlohmann::json& m) { m.erase("content"); }},
    };
    for (const auto& refusal : refusals) {
        // A copy for each row, since otherwise the changes would add up and a later row could be
        // refused for an earlier reason.
        nlohmann::json changed = message;
        refusal.change(changed);
        corservices::NotificationActionsXpReached record;
        EXPECT_FALSE(parsed(changed, record)) << refusal.name;
    }
    corservices::NotificationActionsXpReached notJson;
    takeLog();
    // An object that is never closed is not JSON, so this fails before any field is looked at.
    EXPECT_FALSE(notJson.parseContent(String("{")));
    EXPECT_EQ(takeLog().find("invalid content"), std::string::npos) << "the progression records write no line";
}

// The challenge kind: "player" in any case becomes Profile (and the text "Profile"), "community" stays as written,
// any other text refuses the message with the record's Warning line.
TEST_F(ClubNotificationRecordsTest, ChallengeMessagesAndTheirKind)
{
    corservices::NotificationChallengeCompleted completed;
    ASSERT_TRUE(parsed(clubMessageJson("CLUB_CHALLENGE_COMPLETED",
                                       {{"challengeId", cstest::kChallengeId}, {"progression", 42.5}, {"type", "PLAYER"}}),
                       completed));
    // The upper-case "PLAYER" gives the same kind as "player", and the stored text is replaced
    // along with it.
    EXPECT_EQ(completed.m_type, ChallengeKind::Profile);
    EXPECT_EQ(text(completed.m_typeText), "Profile");
    // 42.5 has an exact binary form, so the float can be compared with plain equality.
    EXPECT_EQ(completed.m_progression, 42.5f);

    corservices::NotificationChallengeThresholdReached threshold;
    // The "x" among the thresholds does not refuse the message or shorten the list: it is read as
    // 0 and keeps its place, so 100, "x", 250 becomes 100, 0, 250.
    ASSERT_TRUE(parsed(clubMessageJson("CLUB_CHALLENGE_THRESHOLD_REACHED", {{"challengeId", cstest::kChallengeId},
                                                                             {"thresholds", {100, "x", 250}},
                                                                             {"thresholdReached", 100},
                                                                             {"type", "COMMUNITY"}}),
                       threshold));
    // Copied into a std::vector so that the whole list is compared at once, in length, order and
    // values.
    EXPECT_EQ(std::vector<float>(threshold.m_thresholds.begin(), threshold.m_thresholds.end()),
              (std::vector<float>{100.0f, 0.0f, 250.0f}));
    EXPECT_EQ(threshold.m_thresholdReached, 100.0f);
    EXPECT_EQ(threshold.m_type, ChallengeKind::Community);
    EXPECT_EQ(text(threshold.m_typeText), "COMMUNITY");

    corservices::NotificationChallengeBanked banked;
    // The notification type is in lower case here and in upper case above; both are accepted.
    ASSERT_TRUE(parsed(clubMessageJson("club_challenge_banked", {{"challengeId", cstest::kChallengeId},
                                                                 {"thresholds", {1, 2}},
                                                                 {"thresholdsBanked", {1}},
                                                                 {"type", "player"}}),
                       banked));
    // Two thresholds were sent but one was banked, so a count of 1 shows that the two lists are
    // kept apart.
    EXPECT_EQ(banked.m_thresholdsBanked.size(), 1u);

    takeLog();
    corservices::NotificationChallengeParticipationStarted team;
    EXPECT_FALSE(parsed(clubMessageJson("CLUB_CHALLENGE_PARTICIPATION",
                                        {{"challengeId", cstest::kChallengeId}, {"type", "team"}}),
                        team));
    // The line quotes the type as it was sent, "team", so the log shows which text was not
    // understood.
    EXPECT_NE(takeLog().find("NotificationChallengeParticipationStarted::parseContent: m_typeText = team"),
              std::string::npos);
    corservices::NotificationChallengeCompleted noId;
    // Progression and type are good here; "c1" is no GUID, and that is enough to refuse the
    // message.
    EXPECT_FALSE(parsed(clubMessageJson("CLUB_CHALLENGE_COMPLETED",
                                        {{"challengeId", "c1"}, {"progression", 1}, {"type", "player"}}),
                        noId));
    corservices::NotificationChallengeCompleted notJson;
    // Valid JSON, but an array and not an object, so there is no envelope to read.
    EXPECT_FALSE(notJson.parseContent(String("[1]")));
    EXPECT_NE(takeLog().find("NotificationChallengeCompleted invalid content"), std::string::npos);
}

// A badge message has no ids in its envelope; a badge or reward without its id is refused.
TEST_F(ClubNotificationRecordsTest, BadgesAndRewards)
{
    // Written out by hand because clubMessageJson would add the application and space ids.
    nlohmann::json badgeMessage = {{"notificationType", "club_badge_acquired"},
                                   {"datePosted", "2026-03-01T10:00:00.000Z"},
                                   {"content", {{"badgeId", "badge-7"}}}};
    corservices::NotificationBadgeAcquired badge;
    ASSERT_TRUE(parsed(badgeMessage, badge));
    EXPECT_EQ(text(badge.m_badgeId), "badge-7");
    // Type and date stay as they were accepted above, so the empty id is what gets refused. A new
    // record is used so that "badge-7" from the first reading cannot linger.
    badgeMessage["content"]["badgeId"] = "";
    corservices::NotificationBadgeAcquired emptyBadge;
    EXPECT_FALSE(parsed(badgeMessage, emptyBadge));

    corservices::NotificationRewardPurchased reward;
    ASSERT_TRUE(parsed(clubMessageJson("CLUB_REWARD_PURCHASED", {{"rewardId", "hat"}}), reward));
    EXPECT_EQ(text(reward.m_rewardId), "hat");
    corservices::NotificationRewardPurchased emptyReward;
    EXPECT_FALSE(parsed(clubMessageJson("CLUB_REWARD_PURCHASED", {{"rewardId", ""}}), emptyReward));
    nlohmann::json noContent = clubMessageJson("CLUB_REWARD_PURCHASED", {{"rewardId", "hat"}});
    noContent.erase("content");
    // Drops what the refused empty reward may have logged, so the line found below belongs to the
    // message without content.
    takeLog();
    corservices::NotificationRewardPurchased unread;
    EXPECT_FALSE(parsed(noContent, unread));
    EXPECT_NE(takeLog().find("NotificationRewardPurchased invalid content"), std::string::npos);
}

}  // namespace
