// Pet battle times from a lying server at the ends of their range, through the whole client: a start
// whose cool-downs and status times are the int's lowest, then a status that stretches a running
// cool-down by the longest time a record can give and a count-down status of that length. Every
// frame after them runs the battle and draws the world with the HUD and the battle's quick slots (the
// sanitized build stops at any overflow); a time below 0 has passed, so the abilities and the swap
// are free at once, and a stretch stops at the longest time instead of wrapping round to a time that
// has passed.
#include "source/items/PetBattle.h"
#include "source/items/PetBattleList.h"
#include "source/items/PetBattleStart.h"
#include "source/session/ZezuUpdatePacket.h"
#include "tests/support/game/DemoGameSession.h"
#include "tests/support/game/GeneratedGameData.h"
#include "tests/support/game/HostileServerTest.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace {

constexpr int32_t kBattleId = 7;
constexpr int32_t kOpponentNetID = 2;
constexpr int32_t kLowest = std::numeric_limits<int32_t>::min();
constexpr uint8_t kStartCommand = 1;
constexpr uint8_t kStatusCommand = 5;
constexpr int32_t kStretchStatus = 54;
constexpr int32_t kCountdownStatus = 19;
constexpr int32_t kRunningCooldownMs = 100000;
// The float nearest below 2^31: the longest time a record's float field gives as an int.
constexpr float kLongestFloatTime = 2147483520.0f;

class PetBattleTimesTest : public testsupport::HostileServerTest {
protected:
    PetBattleTimesTest() { EXPECT_TRUE(testsupport::LinkGeneratedGameData(m_program.Path())); }
    ~PetBattleTimesTest() override { ClearPetBattles(); }

    void SendStart(const PetBattleStart& start)
    {
        PetBattleStart copy = start;
        int size = 0;
        ASSERT_TRUE(copy.Serialize(nullptr, 0, &size, true));
        std::vector<uint8_t> bytes(static_cast<size_t>(size));
        int offset = 0;
        ASSERT_TRUE(copy.Serialize(bytes.data(), size, &offset, true));
        ZezuUpdatePacket record = MakeZezuPacket(ZEZU_PET_BATTLE);
        record.byte3 = kStartCommand;
        record.tileX = kBattleId;
        m_server.SendPacket(record, bytes);
    }

    // A status of `type` at `level` added to side 0, its time the float at +40.
    void SendStatus(int32_t type, int32_t level, float time)
    {
        ZezuUpdatePacket record = MakeZezuPacket(ZEZU_PET_BATTLE);
        record.byte3 = kStatusCommand;
        record.tileX = kBattleId;
        record.netID = 0;
        record.targetNetID = type;
        record.tileY = 1;
        record.value = level;
        record.valueF2 = time;
        m_server.SendPacket(record);
    }
};

TEST_F(PetBattleTimesTest, TimesBelowZeroHavePassedAndStretchesStopAtTheLongestTime)
{
    EnterWorld();
    testsupport::SendDemoSpawn(m_server, kOpponentNetID, "Other", 96.0f, 64.0f, false);
    ASSERT_TRUE(AnswersPing());

    PetBattleStart start;
    start.sides[0].name = "Local";
    start.sides[0].netId = kLocalNetID;
    start.sides[1].name = "Other";
    start.sides[1].netId = kOpponentNetID;
    for (PetBattleStartSide& side : start.sides) {
        side.swapCooldown = kLowest;
        for (PetBattleStartPet& pet : side.pets) {
            pet.name = "pet";
            pet.health = 100;
            pet.maxHealth = 100;
            pet.abilities = {870, 876, 878};
            pet.cooldowns = {kLowest, kRunningCooldownMs, kLowest};
        }
        side.statuses[0] = {6, 1, kLowest};
        side.statuses[1] = {kCountdownStatus, 1, kLowest};
    }
    SendStart(start);
    ASSERT_TRUE(AnswersPing());
    RunFor(600);
    const PetBattle* battle = FindPetBattle(kBattleId);
    ASSERT_NE(battle, nullptr);
    ASSERT_TRUE(battle->IsActive());
    for (int32_t s = 0; s < 2; ++s) {
        SCOPED_TRACE("side " + std::to_string(s));
        const PetBattleSide& side = battle->GetSide(s);
        EXPECT_EQ(side.swapCooldown, 0) << "the swap stays locked";
        for (const PetBattlePet& pet : side.pets) {
            EXPECT_EQ(pet.cooldowns[0], 0);
            EXPECT_GT(pet.cooldowns[1], 0);
            EXPECT_LT(pet.cooldowns[1], kRunningCooldownMs);
            EXPECT_EQ(pet.cooldowns[2], 0);
        }
        for (const PetBattleStatus& status : side.statuses)
            EXPECT_EQ(status.param, 0) << "status " << status.type;
    }
    EXPECT_TRUE(Logged("Pet battle 7: a time of -2147483648 ms from the server is below 0; it has passed"));

    // The longest stretch a record gives, and a count-down as long: both stop at the int's largest.
    SendStatus(kStretchStatus, 1, kLongestFloatTime);
    SendStatus(kCountdownStatus, 1, kLongestFloatTime);
    ASSERT_TRUE(AnswersPing());
    RunFor(1200);
    const PetBattlePet& active = battle->GetSide(0).pets[0];
    EXPECT_GT(active.cooldowns[1], 2140000000) << "the stretched cool-down wrapped round";
    EXPECT_EQ(active.cooldowns[0], 0) << "a cool-down that had passed is not stretched";
    EXPECT_EQ(BattleSecondsLeft(active.cooldowns[1]), (active.cooldowns[1] + int64_t{500}) / 1000);
    EXPECT_EQ(BattleSecondsLeft(std::numeric_limits<int32_t>::max()), 2147484);
    EXPECT_EQ(BattleSecondsLeft(kLowest), 0);
}

}  // namespace
