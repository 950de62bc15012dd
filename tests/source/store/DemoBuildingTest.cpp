// What a newcomer does to the demo world, in a running client against the bundled server's demo: a
// block takes as many punches as its hits to break (each one before shows as a hit) and then comes to
// the inventory; a block placed leaves it, and one the player has none of is not placed; a dropped
// object the player stands on is picked up; and the world entered again is as the player left it,
// with the inventory's counts.
#include "engine/core/VariantList.h"
#include "source/items/ItemInfoManager.h"
#include "source/items/ItemsAccess.h"
#include "source/items/PlayerItems.h"
#include "source/session/ENetClient.h"
#include "source/session/GameLogicComponent.h"
#include "source/session/NetMessage.h"
#include "source/world/Tile.h"
#include "source/world/World.h"
#include "source/world/WorldObjectMap.h"
#include "source/world/WorldTileMap.h"
#include "tests/source/store/DemoStoreTest.h"
#include "tests/support/game/DemoWorld.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using testsupport::DemoItems;

// A column of flat ground beside the house, and where the wood lies (object 2, five planks).
constexpr int32_t kColumn = 12;
constexpr uint32_t kWoodObject = 2;
constexpr uint8_t kWoodLying = 5;
constexpr float kWoodX = 36.0f * testsupport::kDemoTileSize;
constexpr float kWoodY = 13.0f * testsupport::kDemoTileSize + 2.0f;

class DemoBuildingTest : public DemoStoreTest {
protected:
    Tile* TileAt(int32_t x, int32_t y) { return GameLogic()->GetWorld()->GetTileMap()->GetTile(x, y); }
    int Count(int32_t item) { return GameLogic()->GetPlayerItems()->GetItemCount(item); }
    int32_t Ground() const { return testsupport::DemoGroundRow("START", kColumn); }
    // The client's request for the tile, then frames until the server's answer changed it.
    ::testing::AssertionResult Punch(Tile* tile)
    {
        const uint8_t hits = tile->m_hits;
        const uint16_t foreground = tile->m_foreground;
        GameLogic()->SendTileChangeRequest(tile, DemoItems::kFist, false, 0.0f);
        if (Play([&] { return tile->m_hits != hits || tile->m_foreground != foreground; }))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the punch was not answered";
    }
    // The world select's Enter World for `world`: the client in it anew.
    ::testing::AssertionResult EnterAgain(const std::string& world)
    {
        const World* before = GameLogic()->GetWorld();
        SendPacket(NET_MESSAGE_GAME_TEXT, "action|join_request\nname|" + world + "\n", Connection()->peer);
        if (!Play([&] { return GameLogic()->GetWorld() != before && GameLogic()->GetLocalPlayer(); }))
            return ::testing::AssertionFailure() << "the client never entered " << world << " again";
        PlayFor(300);
        return ::testing::AssertionSuccess();
    }
};

TEST_F(DemoBuildingTest, ABrokenBlockComesToTheInventoryAPlacedOneLeavesItAndTheWorldKeepsBoth)
{
    EnterDemo();
    Tile* dirt = TileAt(kColumn, Ground());
    ASSERT_EQ(dirt->m_foreground, DemoItems::kDirt);
    const int breakHits = GetItemInfoManager()->GetItem(DemoItems::kDirt)->breakHits;
    ASSERT_GT(breakHits, 1);
    const int dirtBefore = Count(DemoItems::kDirt);
    for (int hit = 1; hit < breakHits; ++hit) {
        ASSERT_TRUE(Punch(dirt));
        EXPECT_EQ(dirt->m_hits, hit);
        EXPECT_EQ(dirt->m_foreground, DemoItems::kDirt) << "broken by " << hit << " of " << breakHits << " punches";
    }
    ASSERT_TRUE(Punch(dirt));
    EXPECT_EQ(dirt->m_foreground, 0);
    ASSERT_TRUE(Play([&] { return Count(DemoItems::kDirt) == dirtBefore + 1; })) << Count(DemoItems::kDirt);

    // A brick where the dirt was, and ice, which the player has none of, beside it on the ground.
    const int bricksBefore = Count(DemoItems::kBrick);
    GameLogic()->SendTileChangeRequest(dirt, DemoItems::kBrick, false, 0.0f);
    ASSERT_TRUE(Play([&] { return dirt->m_foreground == DemoItems::kBrick; }));
    EXPECT_EQ(Count(DemoItems::kBrick), bricksBefore - 1);
    Tile* above = TileAt(kColumn + 1, Ground() - 1);
    ASSERT_EQ(above->m_foreground, 0);
    GameLogic()->SendTileChangeRequest(above, DemoItems::kIce, false, 0.0f);
    PlayFor(500);
    EXPECT_EQ(above->m_foreground, 0) << "ice the player does not have was placed";

    ASSERT_TRUE(EnterAgain("START"));
    EXPECT_EQ(TileAt(kColumn, Ground())->m_foreground, DemoItems::kBrick);
    EXPECT_EQ(Count(DemoItems::kBrick), bricksBefore - 1);
    EXPECT_EQ(Count(DemoItems::kDirt), dirtBefore + 1);
}

TEST_F(DemoBuildingTest, ADroppedObjectThePlayerStandsOnIsPickedUpAndStaysGone)
{
    EnterDemo();
    ASSERT_NE(GameLogic()->GetWorld()->GetObjectMap().FindObject(kWoodObject), nullptr);
    const int woodBefore = Count(DemoItems::kWood);
    // The server puts the player on the wood, as a respawn or a door does.
    m_server.SendCall(VariantListFromTwo(VariantFromString("OnSetPos"), VariantFromVector2({kWoodX, kWoodY})),
                      testsupport::DemoGameSession::kLocalNetID);
    ASSERT_TRUE(Play([&] { return Count(DemoItems::kWood) == woodBefore + kWoodLying; })) << Count(DemoItems::kWood);
    EXPECT_EQ(GameLogic()->GetWorld()->GetObjectMap().FindObject(kWoodObject), nullptr);

    ASSERT_TRUE(EnterAgain("START"));
    EXPECT_EQ(GameLogic()->GetWorld()->GetObjectMap().FindObject(kWoodObject), nullptr) << "the wood lies there again";
    EXPECT_EQ(Count(DemoItems::kWood), woodBefore + kWoodLying);
}

}  // namespace
