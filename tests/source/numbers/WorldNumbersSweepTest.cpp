// The world's binary form and the tile records, every numeric field at the ends of its type, through
// the loopback game server and the whole client: the fields are those the readers' own serialise
// functions visit while they measure a world and a tile (the world's head, grid and counts, each
// tile's words, every kind of tile extra with its lists, texts and clothes, the dropped objects and
// the weather). A tile record of each extra kind goes to the cell beside the player as a tile update,
// each of its fields in turn at each end of its type; a world holding a tile of each kind and dropped
// objects is sent whole with each of its other fields so. The frames after each are drawn, and the
// ping, the whole tree and a usable client are checked (NumberSweep.h). Each prints its count.
#include "source/items/ItemInfoManager.h"
#include "source/items/ItemsAccess.h"
#include "source/session/GameLogicComponent.h"
#include "source/session/ZezuUpdatePacket.h"
#include "source/avatar/AvatarData.h"
#include "source/world/PveNpc.h"
#include "source/world/Tile.h"
#include "source/world/NumberTileCells.h"
#include "source/world/TileExtra.h"
#include "source/world/World.h"
#include "source/world/WorldSheetFiles.h"
#include "engine/renderer/SurfaceAnim.h"
#include "tests/support/game/DemoGameSession.h"
#include "tests/support/game/GeneratedGameData.h"
#include "tests/support/game/HostileServerTest.h"
#include "tests/support/game/ItemsDatBuilder.h"
#include "tests/support/game/NumberSweep.h"
#include "tests/support/game/WorldBlobBuilder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using testsupport::DescribeField;
using testsupport::PutBytes;

constexpr int32_t kUpdatedCellX = 3;
constexpr int32_t kUpdatedCellY = 2;
// Items of each item type that gives a tile an extra: this id plus the type.
constexpr int32_t kFirstExtraItem = 300;
constexpr int32_t kLastItemType = 160;
// Items whose ids the extras' reading asks for: a provider with a value, a tile with a name, and the
// item with trailer words; and an item whose flag gives it an extra.
constexpr int32_t kProviderWithValue = 5318;
constexpr int32_t kNamedTile = 3394;
constexpr int32_t kTrailerItem = 6546;
constexpr int32_t kFlaggedItem = 299;
// The number tile, which shows the number of its extra's text when the extra's value is 2, and the
// item type whose tiles have the extra kind that carries a text and a value.
constexpr int32_t kNumberTile = 9346;
constexpr int32_t kNumberTileType = 99;
constexpr int32_t kNumberTileExtra = 56;
constexpr int32_t kShowsItsText = 2;
constexpr uint16_t kSpecialClothing = 5712;
constexpr uint32_t kItemFlagExtra = 0x200;
constexpr uint16_t kVersion = LATEST_TILE_FORMAT_VERSION;

// The item type whose foregrounds get an extra of `kind`; -1 for none.
int32_t ItemTypeOfExtra(int32_t kind)
{
    for (int32_t type = 0; type <= kLastItemType; ++type) {
        ItemInfo probe;
        probe.type = type;
        if (TileExtra::TypeForPlacedItem(probe, kFirstExtraItem + type) == kind)
            return type;
    }
    return -1;
}

// The foreground a tile with an extra of `kind` carries, so that what reads and draws it meets it.
int32_t ForegroundOfExtra(int32_t kind)
{
    if (kind == kExtraProvider)
        return kProviderWithValue;
    if (kind == 33)
        return kNamedTile;
    if (kind == TileExtra::kItemFlagExtraType)
        return kFlaggedItem;
    const int32_t type = ItemTypeOfExtra(kind);
    return type >= 0 ? kFirstExtraItem + type : testsupport::HostileServerTest::kBlock;
}

// An extra of `kind` holding something in every part a kind may use: texts, a list value, a robot
// entry, clothes with a special item in the slots both clothing blocks read, and an NPC's waypoint.
std::unique_ptr<TileExtra> FilledExtra(int32_t kind)
{
    auto extra = std::make_unique<TileExtra>();
    extra->m_type = static_cast<uint8_t>(kind);
    extra->m_name = "name";
    extra->m_text = "text";
    extra->m_text2 = "more";
    extra->m_list = {1};
    extra->m_entries = {{"entry", 1, 2, 3, 1}};
    extra->m_avatarData = std::make_unique<AvatarData>();
    extra->m_avatarData->SetClothing(0, kSpecialClothing);
    extra->m_avatarData->SetClothing(4, kSpecialClothing);
    extra->m_npcRecord = std::make_unique<PveNpc>();
    extra->m_npcRecord->params[0].m_waypoints = {PveWaypoint{1, 1}};
    return extra;
}

// A tile of `foreground` with `extra`, as the client form carries it: the fields it visits and its bytes.
struct WrittenTile {
    std::vector<VisitedField> fields;
    std::vector<uint8_t> bytes;
};

WrittenTile WriteTile(Tile& tile, uint8_t form)
{
    WrittenTile written;
    int size = 0;
    written.fields = testsupport::VisitFields([&] { tile.Serialize(nullptr, 0, &size, true, nullptr, form, kVersion); });
    written.bytes.resize(static_cast<size_t>(size));
    int offset = 0;
    EXPECT_TRUE(tile.Serialize(written.bytes.data(), size, &offset, true, nullptr, form, kVersion));
    return written;
}

bool IsExtraField(const VisitedField& field)
{
    const std::string file = field.where.file;
    return file.find("TileExtraSerialize") != std::string::npos || file.find("PveNpcParams") != std::string::npos;
}

class WorldNumbersSweepTest : public testsupport::HostileServerTest {
protected:
    WorldNumbersSweepTest()
    {
        EXPECT_TRUE(testsupport::LinkGeneratedGameData(m_program.Path()));
        testsupport::ItemsDatBuilder items = FixtureItems();
        const auto place = [&](int32_t id, int32_t type) -> ItemInfo& {
            ItemInfo& item = items.Place(id, type);
            item.collisionType = 0;
            item.textureFile = "tiles_page1.hxtex";
            return item;
        };
        for (int32_t type = 0; type <= kLastItemType; ++type) {
            ItemInfo probe;
            probe.type = type;
            if (TileExtra::TypeForPlacedItem(probe, kFirstExtraItem + type) != 0)
                place(kFirstExtraItem + type, type);
        }
        place(kProviderWithValue, 38);
        place(kNamedTile, 74);
        place(kTrailerItem, 17);
        place(kFlaggedItem, 17).flags2 = kItemFlagExtra;
        place(kNumberTile, kNumberTileType);
        EXPECT_TRUE(items.LoadInto(*GetItemInfoManager()));
    }
    ~WorldNumbersSweepTest() override { std::cout << "Swept " << m_sweep.Count() << " numeric fields " << m_what << "\n"; }

    void SendTileUpdate(const std::vector<uint8_t>& record)
    {
        ZezuUpdatePacket update = MakeZezuPacket(ZEZU_TILE_UPDATE);
        update.tileX = kUpdatedCellX;
        update.tileY = kUpdatedCellY;
        update.flags = kZezuFlagExtraData;
        update.extraDataLength = static_cast<uint32_t>(record.size());
        m_server.SendPacket(update, record);
    }

    // The extra kinds' tiles as a tile update sends them: in the client form, or for a kind that the
    // client form carries as another (which a server may still send) in the full form, whose fields
    // the client form reads alike.
    WrittenTile ExtraTile(int32_t kind)
    {
        Tile tile;
        tile.m_foreground = static_cast<uint16_t>(ForegroundOfExtra(kind));
        tile.m_flags = TILEFLAG_EXTRA;
        tile.m_extra = FilledExtra(kind);
        WrittenTile client = WriteTile(tile, kFormClient);
        for (const VisitedField& field : client.fields) {
            if (IsExtraField(field))
                return client.bytes[static_cast<size_t>(field.offset)] == kind ? client : WriteTile(tile, kFormFull);
        }
        return client;
    }

    testsupport::FieldSweep m_sweep{SweepClient()};
    std::string m_what;
};

TEST_F(WorldNumbersSweepTest, TileRecordsOfEveryExtraKind)
{
    m_what = "of tile records";
    EnterWorld();
    for (int32_t kind = 0; kind <= kMaxExtraType; ++kind) {
        SCOPED_TRACE("extra kind " + std::to_string(kind));
        const WrittenTile tile = ExtraTile(kind);
        ASSERT_FALSE(tile.fields.empty());
        // The tile's own words once, with the first kind; every kind's extra fields.
        for (const VisitedField& field : tile.fields) {
            if (kind != 0 && !IsExtraField(field))
                continue;
            ASSERT_TRUE(m_sweep.Sweep("extra kind " + std::to_string(kind) + ": " + DescribeField(field), field.kind,
                                      [&](const std::vector<uint8_t>& image) {
                                          std::vector<uint8_t> patched = tile.bytes;
                                          PutBytes(patched, static_cast<size_t>(field.offset), image);
                                          SendTileUpdate(patched);
                                      }));
        }
        // What the next kind meets is a cell as the server's own record leaves it.
        SendTileUpdate(tile.bytes);
    }
    // A tile with a parent carries the parent word twice.
    Tile parented;
    parented.m_foreground = static_cast<uint16_t>(kBlock);
    parented.m_flags = TILEFLAG_PARENT;
    parented.m_parent = 4;
    const WrittenTile tile = WriteTile(parented, kFormClient);
    for (const VisitedField& field : testsupport::FirstOfEachPlace(tile.fields, 2)) {
        ASSERT_TRUE(m_sweep.Sweep("a parented tile: " + DescribeField(field), field.kind, [&](const std::vector<uint8_t>& image) {
            std::vector<uint8_t> patched = tile.bytes;
            PutBytes(patched, static_cast<size_t>(field.offset), image);
            SendTileUpdate(patched);
        }));
    }
    EXPECT_TRUE(m_sweep.Finish());
}

// The cells the number tile beside the player is drawn with lie on its sheet.
::testing::AssertionResult NumberTileCellsOnItsSheet(GameLogicComponent* logic)
{
    World* world = logic ? logic->GetWorld() : nullptr;
    Tile* tile = world ? world->GetTileMap()->GetTile(kUpdatedCellX, kUpdatedCellY) : nullptr;
    if (!tile || !tile->m_extra)
        return ::testing::AssertionFailure() << "the number tile has gone";
    const SurfaceAnim* sheet = LoadWorldSheet("game/tiles_gch.hxtex");
    if (!sheet || sheet->GetFramesX() <= 1)
        return ::testing::AssertionFailure() << "the number sheet has no grid";
    const int32_t columns = sheet->GetFramesX();
    const int32_t rows = sheet->GetFramesY();
    const NumberTileCells cells = NumberTileCellsOf(tile->m_extra->m_text, columns, rows);
    for (const CL_Vec2<int32_t>& cell : {cells.ones, cells.twenties}) {
        if (!cells.shown || cell.x < 0 || cell.y < 0 || cell.x >= columns || cell.y >= rows)
            return ::testing::AssertionFailure() << "the number tile's text \"" << tile->m_extra->m_text
                                                 << "\" is drawn with the cell " << cell.x << ", " << cell.y
                                                 << " of a sheet of " << columns << " by " << rows;
    }
    return ::testing::AssertionSuccess();
}

// The number tile's text, which is its number alone, at the ends of the int's and the unsigned's
// range, in the tile record a tile update carries; its reader is heard to read no other field.
TEST_F(WorldNumbersSweepTest, TheNumberTilesText)
{
    m_what = "of the number tile's text";
    EnterWorld();
    m_sweep.SetValueCheck([this](double) { return NumberTileCellsOnItsSheet(GameLogic()); });
    std::set<std::string> swept;
    for (const std::string field : {"number"}) {
        ASSERT_TRUE(m_sweep.Sweep("the number tile's " + field, FieldKind::kI64, [&](const std::vector<uint8_t>& image) {
            Tile tile;
            tile.m_foreground = static_cast<uint16_t>(kNumberTile);
            tile.m_flags = TILEFLAG_EXTRA;
            tile.m_extra = std::make_unique<TileExtra>();
            tile.m_extra->m_type = static_cast<uint8_t>(kNumberTileExtra);
            tile.m_extra->m_value = kShowsItsText;
            tile.m_extra->m_text = testsupport::SweptText(FieldKind::kI64, image);
            SendTileUpdate(WriteTile(tile, kFormClient).bytes);
        }));
        swept.insert(field);
    }
    m_sweep.SetValueCheck(nullptr);
    EXPECT_TRUE(m_sweep.EveryKeyHeardSwept("NumberTileCells.cpp NumberTileCellsOf", swept));
    EXPECT_TRUE(m_sweep.Finish());
}

TEST_F(WorldNumbersSweepTest, TheWorldsBinaryForm)
{
    m_what = "of the world's binary form";
    LogOn();
    // A world the reader took in: a tile of each extra kind in its top rows, a parented tile, objects.
    testsupport::WorldBlobBuilder blob(kWorldWidth, kWorldHeight);
    blob.Name("SWEPT").LastObjectID(7);
    blob.SetWeather({.base = 44, .second = 1, .current = 24, .fourth = 1, .word = 1});
    blob.AddObject({.itemID = static_cast<uint16_t>(kBlock), .x = 96.0f, .y = 64.0f, .objectID = 6});
    blob.AddObject({.itemID = static_cast<uint16_t>(kSign), .x = 128.0f, .y = 64.0f, .count = 3, .objectID = 7});
    World world;
    const std::vector<uint8_t> plain = blob.Build();
    ASSERT_TRUE(world.LoadFromMem(plain.data(), plain.size(), kFormClient));
    for (int32_t kind = 1; kind <= kMaxExtraType; ++kind) {
        Tile* tile = world.GetTileMap()->GetTile(kind % kWorldWidth, 4 + kind / kWorldWidth);
        ASSERT_NE(tile, nullptr);
        tile->m_foreground = static_cast<uint16_t>(ForegroundOfExtra(kind));
        tile->m_flags = TILEFLAG_EXTRA;
        tile->m_extra = FilledExtra(kind);
    }
    Tile* parented = world.GetTileMap()->GetTile(5, 8);
    parented->m_flags = TILEFLAG_PARENT;
    parented->m_parent = 3;

    int size = 0;
    const std::vector<VisitedField> fields = testsupport::VisitFields([&] { (void)world.WriteBlob(nullptr, 0, &size, kFormClient); });
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    int offset = 0;
    ASSERT_TRUE(world.WriteBlob(bytes.data(), size, &offset, kFormClient));
    // The extras' fields have the tile records' sweep; each other statement is swept at its first place.
    std::vector<VisitedField> swept;
    for (const VisitedField& field : testsupport::FirstOfEachPlace(fields, 1)) {
        if (!IsExtraField(field))
            swept.push_back(field);
    }
    ASSERT_GE(swept.size(), 20u);
    for (const VisitedField& field : swept) {
        ASSERT_TRUE(m_sweep.Sweep("the world: " + DescribeField(field), field.kind, [&](const std::vector<uint8_t>& image) {
            std::vector<uint8_t> patched = bytes;
            PutBytes(patched, static_cast<size_t>(field.offset), image);
            m_server.SendWorld(patched);
            testsupport::SendDemoSpawn(m_server, kLocalNetID, "Local", 64.0f, 64.0f, true);
        }));
    }
    EXPECT_TRUE(m_sweep.Finish());
}

}  // namespace
