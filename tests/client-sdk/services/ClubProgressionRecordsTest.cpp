// Club progression items and rewards as the club service writes them: how an item's numbers decide its kind, what
// an item or a reward requires, the pictures, tags, groups, requirements and consumable data they carry, and the
// text forms of the log.
#include "tests/support/client-sdk/ChallengeFixtures.h"
#include "tests/support/client-sdk/JsonPools.h"
#include "tests/support/client-sdk/LibraryInstance.h"
#include "tests/support/client-sdk/StringText.h"
#include "tests/support/client-sdk/TestHost.h"

#include "corservices/services/club/ProgressionReaders.h"
#include "corservices/services/club/RewardInfoReader.h"

#include <corservices/core/json/Json.h>
#include <corservices/core/types/StringStream.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <string>

namespace {

using corservices::ActionUnit;
using corservices::ActionXp;
using corservices::BadgeInfo;
using corservices::ConditionInfo;
using corservices::Json;
using corservices::String;
using cstest::text;
namespace progressions = corservices;

// Holds what the item and reward tests share. The host that collects log lines is a single
// instance, so a test that looks for certain lines has to mind what was logged before.
class ClubProgressionRecordsTest : public ::testing::Test {
protected:
    // Which of the four readers take `item`, as "unit xp condition badge" flags.
    static std::string kindsOf(const nlohmann::json& item)
    {
        const Json json(item.dump().c_str());
        const String base("https://img/");
        ActionUnit unit;
        ActionXp xp;
        ConditionInfo condition;
        BadgeInfo badge;
        std::string kinds;
        // All four readers are asked, without stopping at the first that accepts, because an item
        // can be of two kinds. Each fills its own record and adds one character at a fixed place:
        // value 1 with the badge flag gives "U--B".
        kinds += progressions::ActionUnitPrivate::extractData(json, base, unit) ? "U" : "-";
        kinds += progressions::ActionXpPrivate::extractData(json, base, xp) ? "X" : "-";
        kinds += progressions::ConditionInfoPrivate::extractData(json, base, condition) ? "C" : "-";
        kinds += progressions::BadgeInfoPrivate::extractData(json, base, badge) ? "B" : "-";
        return kinds;
    }

    cstest::LibraryInstance m_library;
    cstest::JsonPools m_pools;
};

// A value above 0 makes a unit action, whatever the xp: 5 and 10 give only "U". With value 0, an
// xp above 0 makes an xp action. The badge flag adds a badge on its own account. An item that is
// none of these is a condition, and -1 counts like 0 here.
TEST_F(ClubProgressionRecordsTest, AnItemsNumbersDecideItsKind)
{
    const struct {
        int value;
        int xp;
        bool isBadge;
        const char* kinds;
    } cases[] = {
        {5, 10, false, "U---"}, {0, 50, false, "-X--"}, {0, 0, false, "--C-"},
        {0, 0, true, "---B"},   {1, 0, true, "U--B"},  {-1, -1, false, "--C-"},
    };
    // EXPECT and not ASSERT, so that one wrong row does not hide the others; the three numbers
    // printed identify the row.
    for (const auto& row : cases)
        EXPECT_EQ(kindsOf(cstest::progressionItemJson(row.value, row.xp, row.isBadge)), row.kinds)
            << row.value << " " << row.xp << " " << row.isBadge;
    // With its xp of 0 this item would read as "---B", as in the table. Taking the key away turns
    // even the badge down, so a missing number is not treated as 0.
    nlohmann::json noXp = cstest::progressionItemJson(0, 0, true);
    noXp.erase("xp");
    EXPECT_EQ(kindsOf(noXp), "----") << "xp, value and isBadge are required of every kind";
}

// Uses an item with value 0, xp 0 and no badge flag, which the condition reader accepts, and
// changes one thing per row. The pairs of rows show that null and missing differ: `images` and
// `requiredSpace` may be null, but their keys must be there.
TEST_F(ClubProgressionRecordsTest, WhatAnItemRequires)
{
    const struct {
        const char* name;
        std::function<void(nlohmann::json&)> change;
        bool read;
    } cases[] = {
        {"as written", [](nlohmann::json&) {}, true},
        {"empty name", [](nlohmann::json& item) { item["name"] = ""; }, false},
        {"no images", [](nlohmann::json& item) { item.erase("images"); }, false},
        {"null images", [](nlohmann::json& item) { item["images"] = nullptr; }, true},
        {"image without url", [](nlohmann::json& item) { item["images"] = {{{"type", "icon"}}}; }, true},
        {"null required space", [](nlohmann::json& item) { item["requiredSpace"] = nullptr; }, true},
        {"no required space", [](nlohmann::json& item) { item.erase("requiredSpace"); }, false},
        {"no requirements at all",
         [](nlohmann::json& item) {
             // Unlike the keys above, both requirement keys may be missing altogether.
             item.erase("requiredForActions");
             item.erase("requiredActions");
         },
         true},
    };
    for (const auto& row : cases) {
        // Built anew for each row, so no change carries over to the next.
        nlohmann::json written = cstest::progressionItemJson(0, 0, false);
        row.change(written);
        ConditionInfo condition;
        EXPECT_EQ(progressions::ConditionInfoPrivate::extractData(Json(written.dump().c_str()), String("B"), condition),
                  row.read)
            << row.name;
    }
    // The lines of all rows are still waiting in the host at this point. The picture without a url
    // did not refuse its item, but it must have left a warning that quotes the picture as compact
    // JSON.
    bool warned = false;
    for (const cstest::HostLogLine& line : cstest::TestHost::instance().takeLogLines())
        warned = warned || line.text.find("Unable to parse the image value: {\"type\":\"icon\"}") != std::string::npos;
    EXPECT_TRUE(warned);
}

// The image base goes in front of every picture once; a completion date counts only for a completed item;
// requirements without a valid space are left out; each kind keeps its own requirement lists.
TEST_F(ClubProgressionRecordsTest, WhatAnItemCarries)
{
    ActionUnit unit;
    ASSERT_TRUE(progressions::ActionUnitPrivate::extractData(Json(cstest::progressionItemJson(5, 10, false).dump().c_str()),
                                                             String("https://img"), unit));
    EXPECT_EQ(unit.m_value, 5u);
    EXPECT_EQ(unit.m_xp, 10u);
    // ASSERT stops the test here if the list is empty; going on would index past its end.
    ASSERT_EQ(unit.m_images.size(), 1u);
    // The base is given without a slash at its end, and exactly one slash stands between it and
    // the picture's name.
    EXPECT_EQ(text(unit.m_images[0].m_url), "https://img/win.png");
    ASSERT_EQ(unit.m_tags.size(), 1u);
    EXPECT_EQ(text(unit.m_tags[0].m_name), "pvp");
    ASSERT_EQ(unit.m_requiredForActions.size(), 1u);
    EXPECT_EQ(text(unit.m_requiredForActions[0].m_id), "a2");
    EXPECT_TRUE(unit.m_requiredSpace.isValid());
    EXPECT_TRUE(unit.m_completionDate.isSpecified());

    // A badge item with only its completed flag turned off, so the missing completion date below
    // comes from the flag. The activation date does not depend on it.
    nlohmann::json open = cstest::progressionItemJson(0, 0, true);
    open["isCompleted"] = false;
    BadgeInfo badge;
    ASSERT_TRUE(progressions::BadgeInfoPrivate::extractData(Json(open.dump().c_str()), String(), badge));
    EXPECT_TRUE(badge.m_activationDate.isSpecified());
    EXPECT_FALSE(badge.m_completionDate.isSpecified()) << "not completed";
    EXPECT_TRUE(badge.m_requiredActions.m_accomplished);
    // The item's requirements carry their own flag next to the one for the whole group, and both
    // are checked.
    ASSERT_EQ(badge.m_requiredActions.m_requirements.size(), 1u);
    EXPECT_TRUE(badge.m_requiredActions.m_requirements[0].m_accomplished);
}

// Prints an action that was never filled. Its value and xp show as 4294967295, the largest
// unsigned 32-bit number, so an unset number can be told from a real 0.
TEST_F(ClubProgressionRecordsTest, TextFormOfAUnitAction)
{
    corservices::StringStream stream;
    stream << ActionUnit();
    const std::string printed = text(stream.getContent());
    // rfind with position 0 can match only at the very start, so a result of 0 means that the text
    // begins with this block. The expected part ends right after "isComplete: ", which leaves the
    // printed flag and the fields behind it open.
    EXPECT_EQ(printed.rfind("\n>>>> UnitActionInfo [BEGIN] <<<<\nname: \nid: \ndescription: \nvalue: 4294967295\n"
                            "xp: 4294967295\nisComplete: ",
                            0),
              0u)
        << printed;
    EXPECT_NE(printed.find("\n\n>>>> UnitActionInfo [END] <<<<\n"), std::string::npos);
}

// Turns the written reward into text and reads it back through the reward reader, returning its
// verdict. The base matters only to tests that look at picture addresses, so it has a default.
bool readReward(const nlohmann::json& written, corservices::RewardInfo& reward, const char* base = "https://movies/")
{
    return progressions::RewardInfoPrivate::extractData(Json(written.dump().c_str()), String(base), reward);
}

// Starts each row from the smallest reward that reads. The `kind` column is compared only where
// `read` is true; in refused rows the 1 is a filler. By the table, typeId 0 and 2 give kind 1,
// while 1 and 7 give kind 0. A null list is accepted where a missing one is not, but a null value
// is refused.
TEST_F(ClubProgressionRecordsTest, WhatARewardRequires)
{
    const struct {
        const char* name;
        std::function<void(nlohmann::json&)> change;
        bool read;
        std::int32_t kind;
    } cases[] = {
        {"smallest", [](nlohmann::json&) {}, true, 1},
        {"no requiredForActions", [](nlohmann::json& reward) { reward.erase("requiredForActions"); }, false, 1},
        {"null requiredForActions", [](nlohmann::json& reward) { reward["requiredForActions"] = nullptr; }, true, 1},
        {"value -1", [](nlohmann::json& reward) { reward["value"] = -1; }, false, 1},
        {"value null", [](nlohmann::json& reward) { reward["value"] = nullptr; }, false, 1},
        {"empty instruction", [](nlohmann::json& reward) { reward["instruction"] = ""; }, false, 1},
        {"requiredActions without requirements",
         [](nlohmann::json& reward) { reward["requiredActions"].erase("requirements"); }, false, 1},
        {"keys in another case",
         [](nlohmann::json& reward) {
             // Copied before the old key is erased. In the other order, reward["id"] would create
             // a new null entry, and the id would be lost.
             reward["ID"] = reward["id"];
             reward.erase("id");
         },
         true, 1},
        {"type 2", [](nlohmann::json& reward) { reward["typeId"] = 2; }, true, 1},
        {"type 1", [](nlohmann::json& reward) { reward["typeId"] = 1; }, true, 0},
        {"type 0", [](nlohmann::json& reward) { reward["typeId"] = 0; }, true, 1},
        {"type 7", [](nlohmann::json& reward) { reward["typeId"] = 7; }, true, 0},
        {"obj a text", [](nlohmann::json& reward) { reward["obj"] = "x"; }, true, 1},
    };
    for (const auto& row : cases) {
        nlohmann::json written = cstest::rewardJson();
        row.change(written);
        corservices::RewardInfo reward;
        EXPECT_EQ(readReward(written, reward), row.read) << row.name;
        // A refused reward may be filled only in part, so its fields are not looked at.
        if (row.read) {
            EXPECT_EQ(reward.m_kind, row.kind) << row.name;
            // Holds even for the row where `obj` is a text: the reward is read, but the text is
            // not kept as an object.
            EXPECT_FALSE(reward.m_obj.isSpecified()) << row.name;
            EXPECT_FALSE(reward.m_consumableInfo.isSpecified()) << row.name;
        }
    }
}

TEST_F(ClubProgressionRecordsTest, WhatARewardCarries)
{
    // Fills the optional parts in a mix of good and bad entries, to show which ones are kept,
    // which are dropped and which of them leave a log line.
    nlohmann::json written = cstest::rewardJson();
    written["quantityLimit"] = -1;
    written["startDate"] = "2026-02-01T00:00:00.000Z";
    written["consumableConstraintName"] = "daily";
    // A valid id, a number, then another valid id. Reading stops at the 5, so the last id is lost
    // although it is well formed, and the count below is 1.
    written["requiredSpaces"] = {{"accomplished", true}, {"ids", {cstest::kChallengeSpace, 5, "3c4d5e6f-7081-4c9d-8e1f-2a3b4c5d6e7f"}}};
    // Three requirements that differ in their space: a1 has a valid one and is kept, a2 has null
    // and is dropped silently, a3 has "x" and is dropped with a line.
    written["requiredActions"]["requirements"] = {
        {{"id", "a1"}, {"spaceId", cstest::kChallengeSpace}, {"accomplished", true}},
        {{"id", "a2"}, {"spaceId", nullptr}, {"accomplished", false}},
        {{"id", "a3"}, {"spaceId", "x"}, {"accomplished", false}}};
    written["obj"] = {{"color", "red"}};
    // Empties the log first, so that the lines searched at the end come from this one reading.
    cstest::TestHost::instance().takeLogLines();
    corservices::RewardInfo reward;
    ASSERT_TRUE(readReward(written, reward));
    EXPECT_EQ(text(reward.m_images.at(0).m_url), "https://movies/hat.png");
    // The start date and the constraint name are enough for the consumable data to exist, though
    // there is no end date and the limit does not count. ASSERT guards the value() call on the
    // next line.
    ASSERT_TRUE(reward.m_consumableInfo.isSpecified());
    const corservices::ConsumableInfo& consumable = reward.m_consumableInfo.value();
    EXPECT_TRUE(consumable.m_startDate.isSpecified());
    EXPECT_FALSE(consumable.m_quantityLimit.isSpecified()) << "-1 is as if absent";
    EXPECT_EQ(text(consumable.m_consumableConstraintName.value()), "daily");
    EXPECT_FALSE(consumable.m_endDate.isSpecified());
    ASSERT_EQ(reward.m_requiredSpaces.m_ids.size(), 1u) << "the ids after the number are not read";
    // The ids are also kept in a list directly on the reward, which has to agree with the group's
    // list.
    EXPECT_EQ(reward.m_requiredSpaceIds.size(), 1u);
    EXPECT_TRUE(reward.m_requiredSpaces.m_accomplished);
    ASSERT_EQ(reward.m_requiredActions.m_requirements.size(), 1u);
    EXPECT_EQ(text(reward.m_requiredActions.m_requirements[0].m_id), "a1");
    EXPECT_TRUE(reward.m_obj.isSpecified());
    std::string all;
    for (const cstest::HostLogLine& line : cstest::TestHost::instance().takeLogLines())
        all += line.text + "\n";
    EXPECT_NE(all.find("Found error(s) in requiredSpaces field parsing."), std::string::npos);
    EXPECT_NE(all.find("RewardInfo was unable to parse the spaceId value for the requirement: "), std::string::npos);
    // Searched with its quotes, as the id would stand in a requirement quoted as JSON, so a stray
    // a2 inside other text does not match.
    EXPECT_EQ(all.find("\"a2\""), std::string::npos) << "a null space is dropped without a line";

    // With an empty base the picture keeps its address as written, "hat.png", with no slash put in
    // front.
    corservices::RewardInfo unprefixed;
    ASSERT_TRUE(readReward(cstest::rewardJson(), unprefixed, ""));
    EXPECT_EQ(text(unprefixed.m_images.at(0).m_url), "hat.png");
}

}  // namespace
