// Card battles from a lying server: actions queued faster than they play, and starts under ever
// new ids, are bounded (the rest refused with a log line), and the ping after them is answered.
#include "source/items/PvpCardBattle.h"
#include "source/items/PvpCardBattleList.h"
#include "source/items/PvpCardBattleStart.h"
#include "source/session/ZezuUpdatePacket.h"
#include "tests/support/game/DemoGameSession.h"
#include "tests/support/game/HostileServerTest.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr int32_t kOpponent = 10;

class HostileCardBattleTest : public testsupport::HostileServerTest {
protected:
    ~HostileCardBattleTest() override { ClearPvpCardBattles(); }

    // The start of battle `battleId` between the local player and the opponent.
    void SendStart(int32_t battleId)
    {
        PvpCardBattleStart start;
        start.sides[0] = {"Local", kLocalNetID, 0, 80, 100};
        start.sides[1] = {"Other", kOpponent, 0, 60, 100};
        int size = 0;
        start.Serialize(nullptr, 0, &size, true);
        std::vector<uint8_t> bytes(static_cast<size_t>(size));
        int offset = 0;
        ASSERT_TRUE(start.Serialize(bytes.data(), size, &offset, true));
        SendCommand(battleId, 0, 0, bytes);
    }

    void SendCommand(int32_t battleId, uint8_t command, int32_t side, const std::vector<uint8_t>& extra = {})
    {
        ZezuUpdatePacket packet = MakeZezuPacket(ZEZU_CARD_BATTLE);
        packet.byte3 = command;
        packet.tileX = battleId;
        packet.netID = side;
        packet.tileY = 50;
        packet.value = 1;
        m_server.SendPacket(packet, extra);
    }
};

TEST_F(HostileCardBattleTest, QueuesAndBattlesAreBounded)
{
    constexpr uint8_t kHeal = 3;
    EnterWorld();
    testsupport::SendDemoSpawn(m_server, kOpponent, "Other", 96.0f, 64.0f, false);
    SendStart(7);
    for (int i = 0; i < 1000; ++i)
        SendCommand(7, kHeal, 0);
    ASSERT_TRUE(AnswersPing());
    const PvpCardBattle* battle = FindPvpCardBattle(7);
    ASSERT_NE(battle, nullptr);
    EXPECT_LE(battle->GetSide(0).actions.size(), PvpCardBattle::kMaxQueuedActions);
    EXPECT_GE(battle->GetSide(0).actions.size(), PvpCardBattle::kMaxQueuedActions - 10);
    EXPECT_TRUE(Logged("Card battle 7: an action beyond the 256 waiting for side 0 refused"));

    for (int32_t id = 100; id < 300; ++id)
        SendStart(id);
    ASSERT_TRUE(AnswersPing());
    EXPECT_EQ(GetPvpCardBattles().size(), 64u);
    EXPECT_TRUE(Logged("battles run already"));
}

}  // namespace
