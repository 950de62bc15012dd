// The lists a lying server fills by asking for things later or many times over, or by naming a size:
// delayed action texts (notifications, sounds, music) wait in the same bounded queue as delayed
// calls, item effects are bounded, dropped outside a world and ended with it, the inventory grid
// pads to a huge capacity only up to the entries an inventory holds, a robot placed again and again
// on one tile stays one robot, and tutorial arrows under ever new names are bounded, the newest
// taking the place of the oldest, and a call named for the engine's deletion notice drops no queued
// call. The ping after each is answered.
#include "engine/core/MessageManager.h"
#include "engine/core/VariantList.h"
#include "source/avatar/NetAvatar.h"
#include "source/avatar/NetObjectManager.h"
#include "source/hud/InventoryComponent.h"
#include "source/items/ItemInfoManager.h"
#include "source/items/ItemsAccess.h"
#include "source/items/PlayerItems.h"
#include "source/particles/EffectManager.h"
#include "source/session/GameLogicComponent.h"
#include "source/session/NetMessage.h"
#include "source/session/ServerCallQueue.h"
#include "source/session/ZezuUpdatePacket.h"
#include "source/world/HudIndicatorManager.h"
#include "source/world/ItemTypes.h"
#include "source/world/RobotList.h"
#include "source/world/WorldRenderer.h"
#include "tests/support/game/ConsoleLineText.h"
#include "tests/support/game/DemoGameSession.h"
#include "tests/support/game/ItemsDatBuilder.h"
#include "tests/support/game/GeneratedGameData.h"
#include "tests/support/game/HostileServerTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class HostileQueuesTest : public testsupport::HostileServerTest {
protected:
    size_t EffectsInFlight() { return GameLogic()->GetEffectManager()->GetEffects().size(); }

    // A point-to-point item effect, which needs no avatar.
    void SendItemEffect()
    {
        VariantList list;
        list.Get(0).SetString("OnItemEffect");
        list.Get(1).SetUint32(6);
        list.Get(2).SetInt32(kBlock);
        list.Get(3).SetInt32(1);
        list.Get(4).SetVector2({40.0f, 40.0f});
        list.Get(5).SetVector2({400.0f, 300.0f});
        list.Get(6).SetInt32(-1);
        m_server.SendCall(list);
    }
};

TEST_F(HostileQueuesTest, DelayedActionTextsWaitInTheBoundedQueue)
{
    const char* texts[] = {
        "action|add_notification\nimageFile|interface/atomic_button.hxtex\nmsg|later\ndelayMS|1000\n",
        "action|play_sfx\nfile|audio/punch.wav\ndelayMS|1000\n",
        "action|play_music\nfile|audio/mp3/theme.mp3\ndelayMS|1000\n",
    };
    EnterWorld();
    ServerCallQueue& queue = *GameLogic()->GetServerCallQueue();
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        const size_t messagesBefore = GetMessageManager()->GetMessageCount();
        const size_t droppedBefore = queue.GetDroppedCount();
        for (size_t i = 0; i < ServerCallQueue::kMaxQueuedServerCalls + 500; ++i)
            m_server.SendText(NET_MESSAGE_GAME_TEXT, text);
        ASSERT_TRUE(AnswersPing());
        EXPECT_EQ(queue.GetWaitingCount(), ServerCallQueue::kMaxQueuedServerCalls);
        EXPECT_EQ(queue.GetDroppedCount() - droppedBefore, 500u);
        EXPECT_LE(CountLogged("calls wait already"), 1u) << "a flood of drops is one line, not one a call";
        EXPECT_LE(GetMessageManager()->GetMessageCount(), messagesBefore + ServerCallQueue::kMaxQueuedServerCalls);
        // The waiting ones are delivered in time, and the queue takes new ones again.
        RunFor(1100);
        EXPECT_EQ(queue.GetWaitingCount(), 0u);
    }
    // Longer than the queue's ten minutes: refused whatever waits.
    m_server.SendText(NET_MESSAGE_GAME_TEXT, "action|play_sfx\nfile|audio/punch.wav\ndelayMS|600001\n");
    ASSERT_TRUE(AnswersPing());
    EXPECT_EQ(queue.GetWaitingCount(), 0u);
    EXPECT_TRUE(Logged("Dropped the server call play_sfx: its delay of 600001 ms is above 600000 ms"));
}

TEST_F(HostileQueuesTest, ItemEffectsAreBoundedAndNeedAWorld)
{
    LogOn();
    for (int i = 0; i < 1000; ++i)
        SendItemEffect();
    ASSERT_TRUE(AnswersPing());
    EXPECT_EQ(EffectsInFlight(), 0u);

    EnterWorld();
    for (size_t i = 0; i < 4 * EffectManager::kMaxEffects; ++i)
        SendItemEffect();
    ASSERT_TRUE(AnswersPing());
    EXPECT_EQ(EffectsInFlight(), EffectManager::kMaxEffects);

    // The world goes (the server asks for the world select menu): so do its effects.
    m_server.SendCall(VariantListFromTwo(VariantFromString("OnRequestWorldSelectMenu"), VariantFromString("")));
    ASSERT_TRUE(AnswersPing());
    EXPECT_EQ(GameLogic()->GetWorld(), nullptr);
    EXPECT_EQ(EffectsInFlight(), 0u);
}

// The capacity the server named stays in the record (the client writes it back as it came); only
// the grid that pads to it stops at the entries an inventory can hold.
TEST_F(HostileQueuesTest, AnInventorysHugeCapacityIsKeptButPadsTheGridOnlyToItsLimit)
{
    EnterWorld();
    for (const uint32_t capacity : {20000000u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(capacity);
        // Version 0, the capacity, one entry: the fist.
        const std::vector<uint8_t> record = {0,
                                             static_cast<uint8_t>(capacity),
                                             static_cast<uint8_t>(capacity >> 8),
                                             static_cast<uint8_t>(capacity >> 16),
                                             static_cast<uint8_t>(capacity >> 24),
                                             1,
                                             static_cast<uint8_t>(kFist),
                                             0,
                                             1,
                                             0};
        m_server.SendPacket(MakeZezuPacket(ZEZU_INVENTORY), record);
        ASSERT_TRUE(AnswersPing());
        EXPECT_EQ(GameLogic()->GetPlayerItems()->GetCapacity(), capacity);
        ASSERT_NE(GetInventoryComponent(), nullptr);
        EXPECT_EQ(GetInventoryComponent()->GetEntries().size(), kMaxInventoryEntries);
    }
    EXPECT_EQ(CountLogged("Inventory capacity 20000000 refused"), 1u);
}

TEST_F(HostileQueuesTest, ARobotPlacedAgainAndAgainStaysOneRobot)
{
    constexpr int32_t kRobot = 30;
    testsupport::ItemsDatBuilder items;
    items.Place(0, 0).collisionType = 0;
    items.Place(kBlock, 17);
    items.Place(kFist, 0).collisionType = 0;
    items.Place(kRobot, kItemTypeRobot).collisionType = 0;
    ASSERT_TRUE(items.LoadInto(*GetItemInfoManager()));
    EnterWorld();
    for (int i = 0; i < 2000; ++i)
        m_server.SendTileChange(5, 5, kRobot);
    ASSERT_TRUE(AnswersPing());
    WorldRenderer* renderer = GameLogic()->GetWorldRenderer();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->GetRobotList()->GetRobots().size(), 1u);
}

TEST_F(HostileQueuesTest, TutorialArrowsUnderEverNewNamesAreBounded)
{
    ASSERT_TRUE(testsupport::CopyGeneratedGameFile(m_program.Path(), "interface/tutorial/tut_arrow.hxtex"));
    EnterWorld();
    for (int i = 0; i < 1000; ++i) {
        VariantList arrow;
        arrow.Get(0).SetString("OnTutorialArrow");
        arrow.Get(1).SetString("arrow" + std::to_string(i));
        arrow.Get(2).SetInt32(90);
        arrow.Get(4).SetInt32(0);
        arrow.Get(5).SetVector2({100.0f, 100.0f});
        m_server.SendCall(arrow);
    }
    ASSERT_TRUE(AnswersPing());
    HudIndicatorManager* arrows = GameLogic()->GetHudIndicatorManager();
    EXPECT_EQ(arrows->GetIndicatorCount(), HudIndicatorManager::kMaxIndicators);
    // The last arrows are the tutorial's step now: the first ones made room for them.
    EXPECT_NE(arrows->FindIndicator("arrow999"), nullptr);
    EXPECT_EQ(arrows->FindIndicator("arrow0"), nullptr);
    EXPECT_LE(CountLogged("takes the place of"), 1u) << "a flood of replacements is one line, not one an arrow";
}

// A call named "OnDelete" is no server's to make: it would reach the deletion notice that every call
// queued for the game logic (or for that avatar) watches, and drop them all. Whoever it is sent to,
// at once or later, the calls queued before it are delivered when they are due.
TEST_F(HostileQueuesTest, ACallNamedOnDeleteDropsNoQueuedCall)
{
    constexpr int32_t kOther = 2;
    struct Case {
        const char* what;
        int32_t netID;
        int32_t delayMs;
    };
    EnterWorld();
    testsupport::SendDemoSpawn(m_server, kOther, "Other", 96.0f, 64.0f, false);
    ASSERT_TRUE(AnswersPing());
    uint32_t mark = 0;
    for (const Case& c : {Case{"to the game logic at once", -1, -1}, Case{"to the game logic later", -1, 0},
                          Case{"to an avatar", kOther, -1}}) {
        SCOPED_TRACE(c.what);
        ++mark;
        const std::string line = "queued " + std::to_string(mark);
        m_server.SendCall(VariantListFromTwo(VariantFromString("OnConsoleMessage"), VariantFromString(line)), -1, 300);
        m_server.SendCall(VariantListFromTwo(VariantFromString("OnFlagMay2019"), VariantFromUint32(mark)), kOther, 300);
        m_server.SendCall(VariantListFromOne(VariantFromString("OnDelete")), c.netID, c.delayMs);
        RunFor(500);
        const std::vector<std::string> lines = ConsoleLines();
        EXPECT_NE(std::find(lines.begin(), lines.end(), testsupport::SystemLine(line)), lines.end());
        const NetAvatar* other = GameLogic()->GetNetObjectManager()->GetObjectByNetID(kOther);
        ASSERT_NE(other, nullptr);
        EXPECT_EQ(other->GetFlagMay2019(), mark);
    }
    EXPECT_TRUE(AnswersPing());
}

}  // namespace
