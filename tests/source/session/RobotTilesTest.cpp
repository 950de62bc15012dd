// A command robot stands on its tile exactly while the tile holds a robot item, through every record of the loopback
// server that changes a tile: a tile change, the tile's own record, a list of tiles, a lock's area and the world
// sent again. A robot's tile that another item takes loses its robot, which would otherwise go on walking its
// commands and firing where the tile no longer holds it; a robot item a record puts on a tile gets its robot.
#include "source/items/ItemInfoManager.h"
#include "source/items/ItemsAccess.h"
#include "source/session/GameLogicComponent.h"
#include "source/session/ZezuUpdatePacket.h"
#include "source/world/ItemTypes.h"
#include "source/world/RobotList.h"
#include "source/world/WorldRenderer.h"
#include "tests/support/game/HostileServerTest.h"
#include "tests/support/game/RecordBytes.h"
#include "tests/support/game/WorldBlobBuilder.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

constexpr int32_t kTileRobot = 30;
constexpr int32_t kRobotTileLock = 32;
constexpr int32_t kRobotX = 5;
constexpr int32_t kRobotY = 5;

class RobotTilesTest : public testsupport::HostileServerTest {
protected:
    RobotTilesTest()
    {
        testsupport::ItemsDatBuilder items = FixtureItems();
        items.Place(kTileRobot, kItemTypeRobot).collisionType = 0;
        items.Place(kRobotTileLock, 3);
        EXPECT_TRUE(items.LoadInto(*GetItemInfoManager()));
    }

    size_t Robots()
    {
        WorldRenderer* renderer = GameLogic()->GetWorldRenderer();
        return renderer != nullptr ? renderer->GetRobotList()->GetRobots().size() : 0;
    }

    // A tile's record with no extra: foreground, background, parent, flags.
    static testsupport::RecordBytes TileRecord(int32_t foreground)
    {
        testsupport::RecordBytes record;
        record.U16(static_cast<uint32_t>(foreground)).U16(0).U16(0).U16(0);
        return record;
    }
    void SendTileRecord(int32_t foreground)
    {
        ZezuUpdatePacket packet = MakeZezuPacket(ZEZU_TILE_UPDATE);
        packet.tileX = kRobotX;
        packet.tileY = kRobotY;
        m_server.SendPacket(packet, TileRecord(foreground).Get());
    }
    void SendTileList(int32_t foreground)
    {
        testsupport::RecordBytes list;
        list.I32(kRobotX).I32(kRobotY).Bytes(TileRecord(foreground).Get()).I32(-1);
        m_server.SendPacket(MakeZezuPacket(ZEZU_TILE_UPDATES), list.Get());
    }
    void SendLockArea()
    {
        ZezuUpdatePacket packet = MakeZezuPacket(ZEZU_LOCK_AREA);
        packet.tileX = kRobotX;
        packet.tileY = kRobotY;
        packet.value = kRobotTileLock;
        packet.netID = kLocalNetID;
        m_server.SendPacket(packet);
    }
    void SendWorldAgain(int32_t foreground)
    {
        testsupport::WorldBlobBuilder blob(kWorldWidth, kWorldHeight);
        blob.Name("HOSTILE");
        blob.Tile(kRobotX, kRobotY).foreground = static_cast<uint16_t>(foreground);
        m_server.SendWorld(blob.Build());
    }
};

TEST_F(RobotTilesTest, ARobotGoesWithItsTileWhateverTakesItsPlace)
{
    struct Case {
        const char* name;
        std::function<void()> send;
    };
    const Case cases[] = {
        {"broken by a tile change", [this] { m_server.SendTileChange(kRobotX, kRobotY, 0); }},
        {"a block put there by a tile change", [this] { m_server.SendTileChange(kRobotX, kRobotY, kBlock); }},
        {"a sign put there by a tile change", [this] { m_server.SendTileChange(kRobotX, kRobotY, kSign); }},
        {"the tile's record holding a block", [this] { SendTileRecord(kBlock); }},
        {"the tile's record holding nothing", [this] { SendTileRecord(0); }},
        {"a list of tiles holding a block there", [this] { SendTileList(kBlock); }},
        {"a lock's area with its lock there", [this] { SendLockArea(); }},
        {"the world sent again with a block there", [this] { SendWorldAgain(kBlock); }},
    };
    EnterWorld();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_server.SendTileChange(kRobotX, kRobotY, kTileRobot);
        ASSERT_TRUE(AnswersPing());
        ASSERT_EQ(Robots(), 1u) << "the robot placed";
        c.send();
        ASSERT_TRUE(AnswersPing());
        EXPECT_EQ(Robots(), 0u);
    }
}

TEST_F(RobotTilesTest, ARobotItemARecordPutsOnATileGetsItsRobot)
{
    struct Case {
        const char* name;
        std::function<void()> send;
    };
    const Case cases[] = {
        {"a tile change", [this] { m_server.SendTileChange(kRobotX, kRobotY, kTileRobot); }},
        {"the tile's record", [this] { SendTileRecord(kTileRobot); }},
        {"a list of tiles", [this] { SendTileList(kTileRobot); }},
        {"the world sent again", [this] { SendWorldAgain(kTileRobot); }},
    };
    EnterWorld();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_server.SendTileChange(kRobotX, kRobotY, 0);
        ASSERT_TRUE(AnswersPing());
        ASSERT_EQ(Robots(), 0u);
        c.send();
        ASSERT_TRUE(AnswersPing());
        EXPECT_EQ(Robots(), 1u);
    }
}

}  // namespace
