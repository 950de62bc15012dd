// The lists the update packet's records carry as their extra data, every numeric field at the ends of
// its type, through the loopback game server and the whole client: an inventory (narrow and with the
// big backpack's wide count), the tiles a lock area governs (a world-change record), a tile updates
// list (each tile's place and record, and its end), a tile highlight's tiles, the player tribute's
// texts and the world NPC list. Each list is written by its reader's own serialise function, which
// names its fields as it measures the list (FieldMover.h); each field in turn takes each end of its
// type in a record that does real work in the fixture's world, with a frame of the world and the HUD
// drawn after each (the tribute's screen over it for the tribute), and the ping, the whole tree and a
// usable client checked after each field (NumberSweep.h). Each test prints how many fields it swept.
#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "source/items/ItemInfoManager.h"
#include "source/items/ItemsAccess.h"
#include "source/items/PlayerItems.h"
#include "source/items/PlayerTribute.h"
#include "source/menus/PlayerTributeMenu.h"
#include "source/session/GameLogicComponent.h"
#include "source/session/ZezuUpdatePacket.h"
#include "source/world/LockAreaTiles.h"
#include "source/world/Tile.h"
#include "source/world/TileHighlight.h"
#include "source/world/TileListPlace.h"
#include "source/world/World.h"
#include "source/world/WorldRenderer.h"
#include "source/world/WorldTileMap.h"
#include "source/world/WorldNpcList.h"
#include "tests/source/items/TestInventoryHost.h"
#include "tests/support/game/DemoGameSession.h"
#include "tests/support/game/GeneratedGameData.h"
#include "tests/support/game/HostileServerTest.h"
#include "tests/support/game/NumberSweep.h"
#include "tests/support/game/RecordBytes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

namespace {

using testsupport::PutBytes;
using testsupport::WriteRecord;
using testsupport::WrittenRecord;

constexpr int32_t kLock = 202;
constexpr int32_t kLockItemType = 3;
// The face item that shows the hidden NPCs, and the creature NPC's item.
constexpr int32_t kSeeHiddenItem = 3710;
constexpr int32_t kClothingType = 20;
constexpr int32_t kCreatureItem = 718;
constexpr int32_t kWidth = 30;

int32_t CellIndex(int32_t x, int32_t y) { return y * kWidth + x; }

class ExtraDataNumbersSweepTest : public testsupport::HostileServerTest {
protected:
    ExtraDataNumbersSweepTest()
    {
        EXPECT_TRUE(testsupport::LinkGeneratedGameData(m_program.Path()));
        testsupport::ItemsDatBuilder items = FixtureItems();
        items.Place(kLock, kLockItemType).textureFile = "tiles_page1.hxtex";
        items.Place(kCreatureItem, 17).textureFile = "tiles_page1.hxtex";
        ItemInfo& face = items.Place(kSeeHiddenItem, kClothingType);
        face.textureFile = "tiles_page1.hxtex";
        face.bodyPart = 4;
        EXPECT_TRUE(items.LoadInto(*GetItemInfoManager()));
    }
    ~ExtraDataNumbersSweepTest() override { std::cout << "Swept " << m_sweep.Count() << " numeric fields of " << m_what << "\n"; }

    // Each field of `list` swept as the extra data of `base`, once the list as written has done what
    // `took` sees; `after` runs after each send (none: nothing).
    void SweepList(const std::string& what, ZezuUpdatePacket base, const WrittenRecord& list,
                   const std::function<bool()>& took, const std::function<void()>& after = {})
    {
        m_what = what;
        ASSERT_FALSE(list.fields.empty()) << what;
        testsupport::CarryExtra(base, list.bytes);
        m_server.SendPacket(base, list.bytes);
        ASSERT_TRUE(RunUntil(took)) << what << " as written did nothing";
        for (const VisitedField& field : list.fields) {
            ASSERT_TRUE(m_sweep.Sweep(what + ": " + testsupport::DescribeField(field), field.kind,
                                      [&](const std::vector<uint8_t>& image) {
                                          std::vector<uint8_t> patched = list.bytes;
                                          PutBytes(patched, static_cast<size_t>(field.offset), image);
                                          m_server.SendPacket(base, patched);
                                          if (after)
                                              after();
                                      }));
        }
        EXPECT_TRUE(m_sweep.Finish());
    }

    void SweepInventory(const std::string& what, bool bigBackpack)
    {
        LogOn(bigBackpack ? "proto=150|bigBackpack=1" : "proto=150");
        EnterWorld();
        // The inventory as a server sends it: version 1, 20 slots, a block, a sign and the fist.
        testsupport::RecordBytes sent;
        sent.U8(1).U32(20);
        if (bigBackpack)
            sent.U16(3);
        else
            sent.U8(3);
        for (const int32_t item : {kBlock, kSign, kFist})
            sent.U16(static_cast<uint32_t>(item)).U8(item == kBlock ? 5 : 1).U8(0);
        TestInventoryHost host;
        host.bigBackpack = bigBackpack;
        PlayerItems items;
        items.SetHost(&host);
        std::vector<uint8_t> bytes = sent.Get();
        int offset = 0;
        ASSERT_TRUE(items.Serialize(bytes.data(), static_cast<int>(bytes.size()), nullptr, &offset, nullptr, false, true));
        ZezuUpdatePacket record = MakeZezuPacket(ZEZU_INVENTORY);
        record.value = kBlock;
        SweepList(
            what, record,
            WriteRecord([&](uint8_t* buffer, int size, int* at) {
                return items.Serialize(buffer, size, nullptr, at, nullptr, true, true);
            }),
            [this] { return GameLogic()->GetPlayerItems()->GetItemCount(kSign) == 1; });
    }

    testsupport::FieldSweep m_sweep{SweepClient()};
    std::string m_what;
};

TEST_F(ExtraDataNumbersSweepTest, AnInventory)
{
    SweepInventory("an inventory", false);
}

TEST_F(ExtraDataNumbersSweepTest, AnInventoryOfTheBigBackpack)
{
    SweepInventory("an inventory of the big backpack", true);
}

// A lock placed beside the player governs three cells around it; each record finds the lock its
// owner's, so only the governed cells change.
TEST_F(ExtraDataNumbersSweepTest, TheTilesALockAreaGoverns)
{
    EnterWorld();
    LockAreaTiles governed;
    governed.tiles = {static_cast<uint16_t>(CellIndex(6, 5)), static_cast<uint16_t>(CellIndex(7, 5)),
                      static_cast<uint16_t>(CellIndex(5, 6))};
    ZezuUpdatePacket record = MakeZezuPacket(ZEZU_LOCK_AREA);
    record.tileX = 5;
    record.tileY = 5;
    record.value = kLock;
    record.netID = kLocalNetID;
    record.targetNetID = static_cast<int32_t>(governed.tiles.size());
    SweepList(
        "the tiles a lock area governs", record,
        WriteRecord([&](uint8_t* buffer, int size, int* offset) {
            return governed.Serialize(buffer, size, offset, true, static_cast<uint32_t>(governed.tiles.size()));
        }),
        [this] {
            const Tile* tile = GameLogic()->GetWorld()->GetTileMap()->GetTile(5, 6);
            return tile->m_parent == CellIndex(5, 5);
        });
}

// Blocks go to the two cells beside the player; the list ends with its end mark.
TEST_F(ExtraDataNumbersSweepTest, ATileUpdatesList)
{
    EnterWorld();
    SweepList("a tile updates list", MakeZezuPacket(ZEZU_TILE_UPDATES),
              WriteRecord([&](uint8_t* buffer, int size, int* offset) {
                  bool written = true;
                  for (const int32_t x : {3, 4}) {
                      TileListPlace place{x, 2};
                      Tile tile;
                      tile.m_foreground = static_cast<uint16_t>(kBlock);
                      written = written && place.Serialize(buffer, size, offset, true) &&
                                tile.Serialize(buffer, size, offset, true, nullptr, kFormClient,
                                               LATEST_TILE_FORMAT_VERSION);
                  }
                  TileListPlace end;
                  return written && end.Serialize(buffer, size, offset, true);
              }),
              [this] { return GameLogic()->GetWorld()->GetTileMap()->GetTile(4, 2)->m_foreground == kBlock; });
}

TEST_F(ExtraDataNumbersSweepTest, ATileHighlightsTiles)
{
    EnterWorld();
    TileHighlight highlight;
    highlight.m_tiles = {CellIndex(3, 2), CellIndex(4, 2), CellIndex(3, 3)};
    ZezuUpdatePacket record = MakeZezuPacket(ZEZU_TILE_HIGHLIGHT);
    record.netID = CellIndex(2, 3);
    SweepList(
        "a tile highlight's tiles", record,
        WriteRecord([&](uint8_t* buffer, int size, int* offset) { return highlight.SerializeTiles(buffer, size, offset, true); }),
        [&] { return GameLogic()->GetWorldRenderer()->GetTileHighlight().m_tiles == highlight.m_tiles; });
}

// The tribute's screen is built from the texts the record leaves, and drawn over the world.
TEST_F(ExtraDataNumbersSweepTest, ThePlayerTributesTexts)
{
    EnterWorld();
    PlayerTribute tribute;
    tribute.texts = {"Ann<CR>Bob", "Cid"};
    Entity* gui = GetEntityRoot()->GetEntityByName("GUI");
    ASSERT_NE(gui, nullptr);
    SweepList("the player tribute's texts", MakeZezuPacket(ZEZU_TRIBUTE_DATA),
              testsupport::WriteMessage(tribute), [&] { return GetPlayerTribute()->texts == tribute.texts; },
              [&] {
                  gui->RemoveEntitiesByNameNow("ParentalMenu");
                  Frame();
                  ASSERT_NE(CreatePlayerTributeMenu(gui), nullptr);
              });
}

// One NPC of each way the list moves and draws them (a ghost, a faint ghost, the slime that laughs, a
// thrown object before and after it lands, a fire trail, a pusher, both fireballs and a creature), on
// screen, before a player who wears what shows the hidden ones.
TEST_F(ExtraDataNumbersSweepTest, TheWorldNpcList)
{
    EnterWorld();
    testsupport::DemoOutfit seesHidden{};
    seesHidden.clothes[4] = static_cast<uint16_t>(kSeeHiddenItem);
    testsupport::SendDemoClothing(m_server, kLocalNetID, seesHidden);
    WorldNpcList npcs;
    const auto add = [&](uint32_t kind, int32_t state, int32_t timer, float speed) {
        WorldNpc npc;
        npc.kind = kind;
        npc.npcID = static_cast<uint8_t>(npcs.GetRecords().size() + 1);
        npc.pos = {64.0f + 8.0f * static_cast<float>(npc.npcID), 48.0f};
        npc.target = {128.0f, 64.0f};
        npc.state = state;
        npc.timer = timer;
        npc.speed = speed;
        npcs.GetRecords().push_back(npc);
    };
    add(1, 0, 500, 60.0f);
    add(6, 1, 0, 60.0f);
    add(11, 0, 900, 40.0f);
    add(2, 0, 0, 1.0f);
    add(10, 1, 0, 3.0f);
    add(3, 0, 0, 30.0f);
    add(5, 0, 0, 30.0f);
    add(8, 0, 40, 90.0f);
    add(15, 0, 40, 180.0f);
    add(9, 0, 0, 20.0f);
    SweepList("the world NPC list", MakeZezuPacket(ZEZU_WORLD_NPC),
              WriteRecord([&](uint8_t* buffer, int size, int* offset) { return npcs.Serialize(buffer, size, offset, true); }),
              [&] { return GetWorldNpcList()->GetRecords().size() == npcs.GetRecords().size(); });
}

}  // namespace
