// The server's world reaching the client over both transports: a world record is read into the game
// logic's world (name, size, tiles and their extras, the value and clock it carries), tile changes
// from the server change the held tiles, and a world the client cannot read is refused with its log
// line while the world the player is in stays; a world sent while the game's interface is gone is
// not loaded.
#include "engine/core/Log.h"
#include "source/hud/ConsoleLogPanel.h"
#include "source/items/ItemInfo.h"
#include "source/items/ItemInfoManager.h"
#include "source/items/ItemsAccess.h"
#include "source/session/GameLogicComponent.h"
#include "source/session/NetMessage.h"
#include "source/session/ZezuUpdatePacket.h"
#include "source/world/IWorldSession.h"
#include "source/world/Tile.h"
#include "source/world/TileExtra.h"
#include "source/world/World.h"
#include "source/world/WorldLinks.h"
#include "tests/support/game/GameSessionTest.h"
#include "tests/support/game/ItemsDatBuilder.h"
#include "tests/support/game/RecordBytes.h"
#include "tests/support/game/WorldBlobBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace {

using testsupport::LoopbackGameServer;
using testsupport::RecordBytes;
using testsupport::WorldBlobBuilder;

constexpr int32_t kBlock = 2;
constexpr int32_t kBackground = 14;
constexpr int32_t kSign = 20;
constexpr int32_t kLock = 202;
// Wide enough that the world travels in several ENet fragments and TCP reads.
constexpr int32_t kWidth = 100;
constexpr int32_t kHeight = 60;

class WorldSessionTest : public testsupport::GameSessionTest,
                         public ::testing::WithParamInterface<LoopbackGameServer::Transport> {
protected:
    WorldSessionTest() : m_server(Options())
    {
        testsupport::ItemsDatBuilder items;
        ItemInfo& blank = items.Place(0, 0);
        blank.collisionType = 0;
        blank.spreadType = 0;
        items.Place(kBlock, 17);
        items.Place(kBackground, 18).collisionType = 0;
        items.Place(kSign, 10).collisionType = 0;
        items.Place(kLock, 3);
        EXPECT_TRUE(items.LoadInto(*GetItemInfoManager()));
    }
    ~WorldSessionTest() override { testsupport::ClearItemDatabase(); }

    LoopbackGameServer::Options Options() const
    {
        LoopbackGameServer::Options options;
        options.transport = GetParam();
        return options;
    }

    // Connects and logs on; the client then waits for its world.
    void EnterGame()
    {
        StartClient(&m_server);
        ASSERT_TRUE(RunUntil([&] { return m_server.FindText("requestedName|") != nullptr; }));
        m_server.SendLogonAccept("proto=150");
        ASSERT_TRUE(RunUntil([&] { return m_server.FindText("action|enter_game") != nullptr; }));
    }

    World* HeldWorld() { return GameLogic()->GetWorld(); }

    // How many worlds the client refused so far.
    size_t CountRefusals()
    {
        static const std::string kRefusal = "The world from the server could not be read";
        const std::string log = m_system.DebugOutput().Text();
        size_t count = 0;
        for (size_t at = log.find(kRefusal); at != std::string::npos; at = log.find(kRefusal, at + 1))
            ++count;
        return count;
    }

    const Tile* HeldTile(int32_t x, int32_t y)
    {
        World* world = HeldWorld();
        return world ? world->GetTileMap()->GetTile(x, y) : nullptr;
    }

    bool Holds(const std::string& name)
    {
        return HeldWorld() != nullptr && HeldWorld()->GetName() == name;
    }

    // Sends `blob` and runs until the client holds the world `name`.
    void SendWorldAndWait(const std::vector<uint8_t>& blob, const std::string& name, int32_t value = 0,
                          int32_t clockMs = 0)
    {
        m_server.SendWorld(blob, value, clockMs);
        ASSERT_TRUE(RunUntil([&] { return Holds(name); }));
    }

    static WorldBlobBuilder Garden()
    {
        WorldBlobBuilder blob(kWidth, kHeight);
        blob.Name("GARDEN");
        blob.Tile(3, 4).foreground = kBlock;
        blob.Tile(3, 4).background = kBackground;
        blob.Tile(kWidth - 1, kHeight - 1).foreground = kBlock;
        blob.TileWithExtra(7, 2, kSign, RecordBytes().U8(kExtraSign).Str("Welcome in").I32(-1));
        blob.TileWithExtra(1, 1, kLock, RecordBytes().U8(kExtraLock).U8(0).I32(4242).List({}).U32(1).U32(0));
        return blob;
    }

    LoopbackGameServer m_server;
};

TEST_P(WorldSessionTest, TheClientHoldsTheWorldTheServerSends)
{
    EnterGame();
    ASSERT_EQ(HeldWorld(), nullptr);
    SendWorldAndWait(Garden().Build(), "GARDEN", 77, 5000000);

    World* world = HeldWorld();
    EXPECT_TRUE(world->IsLoaded());
    EXPECT_EQ(world->m_worldDataValue, 77u);
    EXPECT_EQ(world->GetTileMap()->GetTileCount(), kWidth * kHeight);
    EXPECT_EQ(HeldTile(3, 4)->m_foreground, kBlock);
    EXPECT_EQ(HeldTile(3, 4)->m_background, kBackground);
    EXPECT_EQ(HeldTile(kWidth - 1, kHeight - 1)->m_foreground, kBlock);
    EXPECT_EQ(HeldTile(kWidth, 0), nullptr);
    ASSERT_TRUE(HeldTile(7, 2)->HasExtraOfType(kExtraSign));
    EXPECT_EQ(HeldTile(7, 2)->m_extra->m_text, "Welcome in");
    ASSERT_TRUE(HeldTile(1, 1)->HasExtraOfType(kExtraLock));
    EXPECT_EQ(HeldTile(1, 1)->m_extra->m_owner, 4242);
    // The line names the file by its path in the repository, whichever clone and build folder built it.
    EXPECT_TRUE(Logged("ms to perform map load and processing - (source/session/GameLogicWorldPackets.cpp, line "));

    // The world model reaches the same world and the server's clock through the session.
    EXPECT_EQ(GetWorldSession().GetWorld(), world);
    EXPECT_GE(GetWorldSession().GetServerTimeMs(), 5000000);

    // A second world replaces the first.
    WorldBlobBuilder next(2, 2);
    next.Name("NEXT");
    SendWorldAndWait(next.Build(), "NEXT");
    EXPECT_EQ(HeldWorld()->GetTileMap()->GetTileCount(), 4);
}

// The game's interface is gone (as when a switch sends the player back to the menus) and comes back:
// a world sent meanwhile has nowhere to be played and is not loaded; the one sent after it is.
TEST_P(WorldSessionTest, AWorldWithoutTheGameInterfaceIsNotLoaded)
{
    EnterGame();
    KillConsoleLogParent();
    m_server.SendWorld(Garden().Build());
    ASSERT_TRUE(RunUntil([&] { return Logged("while the game's interface does not exist"); }));
    EXPECT_EQ(HeldWorld(), nullptr);

    RecreateConsoleLog();
    SendWorldAndWait(Garden().Build(), "GARDEN");
}

TEST_P(WorldSessionTest, TileChangesFromTheServerChangeTheHeldTiles)
{
    EnterGame();
    SendWorldAndWait(Garden().Build(), "GARDEN");

    // A punch takes the foreground and leaves the background; a placement fills an empty cell. A
    // change naming a cell outside the map is refused and the records after it still arrive.
    m_server.SendTileChange(3, 4, 0);
    m_server.SendTileChange(kWidth + 5, 0, kBlock);
    m_server.SendTileChange(10, 10, kBlock);
    ASSERT_TRUE(RunUntil([&] { return HeldTile(10, 10)->m_foreground == kBlock; }));
    EXPECT_EQ(HeldTile(3, 4)->m_foreground, 0);
    EXPECT_EQ(HeldTile(3, 4)->m_background, kBackground);
    EXPECT_TRUE(Holds("GARDEN"));
}

TEST_P(WorldSessionTest, AWorldTheClientCannotReadIsRefusedAndThePlayerStaysInTheirWorld)
{
    EnterGame();
    SendWorldAndWait(Garden().Build(), "GARDEN");
    m_server.SendTileChange(10, 10, kBlock);
    ASSERT_TRUE(RunUntil([&] { return HeldTile(10, 10)->m_foreground == kBlock; }));

    std::vector<uint8_t> cut = Garden().Name("CUT").Build();
    cut.resize(cut.size() / 2);
    WorldBlobBuilder miscounted = Garden().Name("MISCOUNTED");
    miscounted.TileCountField(kWidth * kHeight + 1);
    WorldBlobBuilder tooWide(300, 1);
    tooWide.Name("WIDE");
    const struct {
        const char* what;
        std::vector<uint8_t> blob;
    } cases[] = {
        {"cut in its tiles", cut},
        {"a tile count that is not the map's size", miscounted.Build()},
        {"wider than a map can be", tooWide.Build()},
        {"no world at all", {}},
    };
    for (const auto& c : cases) {
        const size_t refusals = CountRefusals();
        m_server.SendWorld(c.blob);
        ASSERT_TRUE(RunUntil([&] { return CountRefusals() > refusals; })) << c.what;
        ASSERT_TRUE(Holds("GARDEN")) << c.what;
        EXPECT_EQ(HeldTile(10, 10)->m_foreground, kBlock) << c.what;
    }
    EXPECT_TRUE(Logged("failed load due to corruption"));

    // The session goes on: the next world that reads replaces the one held.
    SendWorldAndWait(WorldBlobBuilder(4, 4).Name("AFTER").Build(), "AFTER");
}

// Every tile of the largest world names items the client does not know, under the longest name a
// world can have: the log takes a bounded number of short lines and the ping sent after the world
// is answered.
TEST_P(WorldSessionTest, AWorldOfUnknownItemsUnderALongNameLogsBrieflyAndThePingIsAnswered)
{
    constexpr int32_t kSide = 255;
    constexpr uint16_t kUnknownItem = 30000;
    EnterGame();
    WorldBlobBuilder blob(kSide, kSide);
    blob.Name(std::string(0xFFFF, 'N'));
    for (int32_t y = 0; y < kSide; ++y) {
        for (int32_t x = 0; x < kSide; ++x) {
            blob.Tile(x, y).foreground = kUnknownItem;
            blob.Tile(x, y).background = kUnknownItem + 1;
        }
    }
    m_server.SendWorld(blob.Build());
    m_server.SendPing(4660);
    ASSERT_TRUE(RunUntil(
        [&] {
            const std::vector<testsupport::ReceivedMessage>& received = m_server.GetReceived();
            return std::any_of(received.begin(), received.end(), [](const testsupport::ReceivedMessage& message) {
                return message.type == NET_MESSAGE_ZEZU_PACKET && message.Packet().packetType == ZEZU_PING_ANSWER;
            });
        },
        2000));
    EXPECT_TRUE(Logged("Illegal item 30000 in NNN"));
    EXPECT_LT(LogLineCount(), 3 * kLogPlaceLineLimit + 100);
    std::istringstream lines(m_system.DebugOutput().Text());
    for (std::string line; std::getline(lines, line);)
        ASSERT_LE(line.size(), kMaxServerTextInLogLine + 100) << line.substr(0, 200);
}

INSTANTIATE_TEST_SUITE_P(Transports, WorldSessionTest,
                         ::testing::Values(LoopbackGameServer::Transport::kENet, LoopbackGameServer::Transport::kTcp),
                         [](const ::testing::TestParamInfo<LoopbackGameServer::Transport>& info) {
                             return info.param == LoopbackGameServer::Transport::kENet ? "ENet" : "Tcp";
                         });

}  // namespace
