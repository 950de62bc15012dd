// Item databases from a lying server whose records carry numbers at the ends of their range, field by
// field: the player holds every item of the database and wears it, the items stand as tiles of the
// world (a darkening background, a one-shot background, a robot running its commands, the tile
// whose range is outlined) and lie on its ground, a block is hit, and frames of the world are drawn
// (the sanitized build stops at any overflow); then the ping is answered and what the player sees
// of the field is checked.
#include "source/items/ItemInfoManager.h"
#include "source/items/ItemsAccess.h"
#include "source/session/GameLogicComponent.h"
#include "source/session/ZezuUpdatePacket.h"
#include "source/world/ItemTypes.h"
#include "source/world/OutlineLists.h"
#include "source/world/Tile.h"
#include "source/world/TileExtra.h"
#include "source/world/World.h"
#include "source/world/WorldRenderer.h"
#include "source/world/WorldTileMap.h"
#include "tests/support/game/DemoGameSession.h"
#include "tests/support/game/HostileServerTest.h"
#include "tests/support/game/ItemsDatBuilder.h"
#include "tests/support/game/RecordBytes.h"
#include "tests/support/game/WorldBlobBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

using testsupport::ItemsDatBuilder;
using testsupport::RecordBytes;
using testsupport::WorldBlobBuilder;

// The ends of the ranges, as a server would put them into any field: each is cut to the field's size,
// and a value that leaves the record as an earlier one did is not played again.
constexpr int64_t kExtremes[] = {0, -1, INT32_MAX, INT32_MIN, UINT32_MAX};

// The items of the databases: a garment for each of the nine clothing slots, a block, the two
// backgrounds, a robot with a command of each direction, a block of each look the drawing tells
// apart and, for the range's row, the outlined tile.
constexpr int32_t kFirstGarment = 100;
constexpr int32_t kHitBlock = 110;
constexpr int32_t kDarkBackground = 111;
constexpr int32_t kOneShotBackground = 112;
constexpr int32_t kRobot = 120;
constexpr int32_t kFirstCommand = 121;
constexpr int32_t kCommandCount = 4;
constexpr uint32_t kCommandDirections[kCommandCount] = {0x4, 0x8, 0x2, 0x10};
constexpr int32_t kFirstLook = 130;
constexpr int32_t kLookCount = 49;

// Everything the frames must draw stands in the ten columns and the rows the camera shows around the
// player: the items' row above the player's, the player's row, the ground and the looks below it.
constexpr int32_t kWorldWidth = 30;
constexpr int32_t kWorldHeight = 20;
constexpr int32_t kShownColumns = 10;
constexpr int32_t kItemRow = 10;
constexpr int32_t kPlayerRow = 11;
constexpr int32_t kGroundRow = 12;
constexpr int32_t kOutlineX = 20;
// The server's clock, and the robot's sequence that began days before it.
constexpr int32_t kServerClockMs = 1500000000;
constexpr uint32_t kRobotStartMs = 1000000000;
constexpr float kTile = 32.0f;

template <typename T>
T Cut(int64_t value)
{
    T cut{};
    std::memcpy(&cut, &value, sizeof(cut));
    return cut;
}

class HostileItemNumbersTest;

// What a row's database needs of the world: the world it stands in, one built afresh under it (robots
// and outlines are made from the database when a world is entered), or that with the outlined tile.
enum class Scene { kSameWorld, kNewWorld, kNewWorldOutlined };

// A row: the fields it sets on every item of the database, its scene, and what the player must see
// once the frames ran.
struct Row {
    const char* fields;
    void (*set)(ItemInfo& item, int64_t value);
    Scene scene;
    void (*check)(HostileItemNumbersTest& test, int64_t value);
};

class HostileItemNumbersTest : public testsupport::HostileServerTest {
public:
    static std::vector<int32_t> Subjects(bool outlined)
    {
        std::vector<int32_t> ids;
        for (int32_t slot = 0; slot < kBodyPartCount; ++slot)
            ids.push_back(kFirstGarment + slot);
        for (const int32_t id : {kHitBlock, kDarkBackground, kOneShotBackground, kRobot})
            ids.push_back(id);
        for (int32_t i = 0; i < kCommandCount; ++i)
            ids.push_back(kFirstCommand + i);
        for (int32_t look = 0; look < kLookCount; ++look)
            ids.push_back(kFirstLook + look);
        if (outlined)
            ids.push_back(kRangeOutlineItem);
        return ids;
    }

    static ItemsDatBuilder Database(const Row& row, int64_t value)
    {
        ItemsDatBuilder items = FixtureItems();
        for (int32_t slot = 0; slot < kBodyPartCount; ++slot)
            items.Place(kFirstGarment + slot, 20).bodyPart = slot;
        items.Place(kHitBlock, 17).breakHits = 8;
        items.Place(kDarkBackground, 18).visualEffect = 33;
        ItemInfo& oneShot = items.Place(kOneShotBackground, 22);
        oneShot.spreadType = 5;
        oneShot.visualEffect = 20;
        items.Place(kRobot, kItemTypeRobot).collisionType = 0;
        for (int32_t i = 0; i < kCommandCount; ++i) {
            ItemInfo& command = items.Place(kFirstCommand + i, kItemTypeRobotCommand);
            command.collisionType = 0;
            command.commandValues = {static_cast<int32_t>(kCommandDirections[i]), 0, 50, 2000, 1, 0, 0, 0, 0, 0, 0, 0,
                                     0, 1000, 0};
        }
        const bool outlined = row.scene == Scene::kNewWorldOutlined;
        for (int32_t look = 0; look < kLookCount; ++look)
            items.Place(kFirstLook + look, 17).visualEffect = look;
        if (outlined)
            items.Place(kRangeOutlineItem, 0).collisionType = 0;
        for (const int32_t id : Subjects(outlined)) {
            ItemInfo& item = items.Item(id);
            item.textureFile = "tiles_page1.hxtex";
            row.set(item, value);
        }
        return items;
    }

    static std::vector<uint8_t> World(bool outlined)
    {
        WorldBlobBuilder blob(kWorldWidth, kWorldHeight);
        blob.Name("NUMBERS");
        for (int32_t x = 0; x < kWorldWidth; ++x) {
            blob.Tile(x, kGroundRow).foreground = static_cast<uint16_t>(kBlock);
            for (int32_t y = 0; y < kGroundRow; ++y)
                blob.Tile(x, y).background = static_cast<uint16_t>(kDarkBackground);
        }
        // The garments and the block stand in the items' row and lie on the ground; the robot and its
        // commands stand above them.
        for (int32_t x = 0; x <= kBodyPartCount; ++x) {
            const auto id = static_cast<uint16_t>(x < kBodyPartCount ? kFirstGarment + x : kHitBlock);
            blob.Tile(x, kItemRow).foreground = id;
            blob.Tile(x, kItemRow).background = id;
            blob.AddObject({id, kTile * static_cast<float>(x), kTile * kPlayerRow, 1, 0, static_cast<uint32_t>(x + 1)});
        }
        for (int32_t i = 0; i < kCommandCount; ++i)
            blob.Tile(5 + i, kItemRow - 1).foreground = static_cast<uint16_t>(kFirstCommand + i);
        // The looks fill the three rows below the ground that the camera shows, as foregrounds and then as
        // backgrounds.
        constexpr int32_t kLookCells = 3 * kShownColumns;
        for (int32_t look = 0; look < kLookCount; ++look) {
            const int32_t cell = look % kLookCells;
            WorldBlobBuilder::TileRecord& tile = blob.Tile(cell % kShownColumns, kGroundRow + 1 + cell / kShownColumns);
            (look < kLookCells ? tile.foreground : tile.background) = static_cast<uint16_t>(kFirstLook + look);
        }
        // The one-shot background stands switched on beside the player.
        blob.Tile(6, kPlayerRow).background = static_cast<uint16_t>(kOneShotBackground);
        blob.Tile(6, kPlayerRow).flags = TILEFLAG_BACKGROUND_ON;
        RecordBytes commands;
        commands.U8(kExtraRobot).U32(kCommandCount);
        for (int32_t i = 0; i < kCommandCount; ++i)
            commands.U32(static_cast<uint32_t>(kFirstCommand + i)).U8(0).U32(0).U32(0).Str("");
        commands.U32(kRobotStartMs).I32(1);
        blob.TileWithExtra(4, kItemRow - 1, static_cast<uint16_t>(kRobot), commands);
        if (outlined)
            blob.Tile(kOutlineX, kItemRow).foreground = kRangeOutlineItem;
        return blob.Build();
    }

    // Holds every item of the database, one of each.
    void HoldEverything(bool outlined)
    {
        const std::vector<int32_t> subjects = Subjects(outlined);
        std::vector<uint8_t> record = {1, 200, 0, 0, 0, static_cast<uint8_t>(subjects.size())};
        for (const int32_t id : subjects) {
            record.push_back(static_cast<uint8_t>(id & 0xFF));
            record.push_back(static_cast<uint8_t>(id >> 8));
            record.push_back(1);
            record.push_back(0);
        }
        m_server.SendPacket(MakeZezuPacket(ZEZU_INVENTORY), record);
    }

    void WearGarments()
    {
        testsupport::DemoOutfit outfit{{}, 0xFFCC99FF};
        for (int32_t slot = 0; slot < kBodyPartCount; ++slot)
            outfit.clothes[static_cast<size_t>(slot)] = static_cast<uint16_t>(kFirstGarment + slot);
        testsupport::SendDemoClothing(m_server, kLocalNetID, outfit);
    }

    Tile* TileAt(int32_t x, int32_t y) { return GameLogic()->GetWorld()->GetTileMap()->GetTile(x, y); }
    const OutlineLists& Outlines() { return GameLogic()->GetWorldRenderer()->GetOutlineLists(); }

    void HitBlock()
    {
        ZezuUpdatePacket hit = MakeZezuPacket(ZEZU_TILE_HIT);
        hit.netID = kLocalNetID;
        hit.tileX = HitBlockX();
        hit.tileY = kItemRow;
        hit.value = 1;
        m_server.SendPacket(hit);
    }

    // The block stands after the nine garments.
    static int32_t HitBlockX() { return kBodyPartCount; }

    // The database, and a world when the row asks for one or the last cannot go on under it; then the
    // player is dressed
    // in it and hits the block, and frames run until the ping is answered.
    void Play(const Row& row, int64_t value)
    {
        const ItemsDatBuilder items = Database(row, value);
        const bool outlined = row.scene == Scene::kNewWorldOutlined;
        m_server.SendItemDatabase(items);
        if (items.GetCount() != m_worldItems || row.scene != Scene::kSameWorld) {
            m_server.SendWorld(World(outlined), 0, kServerClockMs);
            testsupport::SendDemoSpawn(m_server, kLocalNetID, "Local", 2.0f * kTile, kTile * kPlayerRow, true);
            m_worldItems = items.GetCount();
        }
        HoldEverything(outlined);
        WearGarments();
        HitBlock();
        ASSERT_TRUE(AnswersPing());
        ASSERT_NE(GameLogic()->GetLocalPlayer(), nullptr);
        // A call to an avatar waits in the queue of calls for the next frame, which draws the player
        // dressed.
        Frame();
    }

    int32_t m_worldItems = -1;
};

// The bytes of the record a row gives `value`, which tell the values that leave it the same apart.
std::vector<uint8_t> RecordOf(const Row& row, int64_t value)
{
    ItemInfo item;
    row.set(item, value);
    int size = 0;
    item.Serialize(nullptr, 0, &size, true, kLatestItemsDatVersion);
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    int offset = 0;
    item.Serialize(bytes.data(), size, &offset, true, kLatestItemsDatVersion);
    return bytes;
}

void Survives(HostileItemNumbersTest&, int64_t) {}

const Row kRows[] = {
    // Nine worn lights add up past the int; the sight stays between none and the most tiles it shows.
    {"lightRadius", [](ItemInfo& i, int64_t v) { i.lightRadius = Cut<int32_t>(v); }, Scene::kSameWorld,
     [](HostileItemNumbersTest&, int64_t v) {
         const int64_t tiles = std::clamp<int64_t>(1 + 9 * int64_t{Cut<int32_t>(v)}, 0, 6);
         EXPECT_FLOAT_EQ(GetSightRadius(), kTile * static_cast<float>(tiles));
     }},
    // A record's neighbours are found at id + 1 and id - 1: its id is its place.
    {"id", [](ItemInfo& i, int64_t v) { i.id = Cut<int32_t>(v); }, Scene::kSameWorld,
     [](HostileItemNumbersTest&, int64_t) {
         for (const int32_t id : HostileItemNumbersTest::Subjects(false))
             EXPECT_EQ(GetItemInfoManager()->GetItem(id)->id, id);
     }},
    // Seconds to heal, in milliseconds: the int's most seconds heal late, not at once.
    {"healTime", [](ItemInfo& i, int64_t v) { i.healTime = Cut<int32_t>(v); }, Scene::kSameWorld,
     [](HostileItemNumbersTest& test, int64_t v) {
         EXPECT_EQ(test.TileAt(HostileItemNumbersTest::HitBlockX(), kItemRow)->m_hits > 0, Cut<int32_t>(v) > 0);
     }},
    // The outlined range ends at the map's edge.
    {"effectRange", [](ItemInfo& i, int64_t v) { i.effectRange = Cut<int32_t>(v); }, Scene::kNewWorldOutlined,
     [](HostileItemNumbersTest& test, int64_t v) {
         const int64_t reach = std::clamp<int64_t>(Cut<int32_t>(v), 0, kWorldWidth - 1 - kOutlineX);
         EXPECT_EQ(test.Outlines().range.size(), static_cast<size_t>(reach));
     }},
    // The robot's frames, its flags and how long its commands take.
    {"commandValues",
     [](ItemInfo& i, int64_t v) {
         for (int32_t& value : i.commandValues)
             value = Cut<int32_t>(v);
     },
     Scene::kNewWorld, Survives},
    // Commands that take no time end, and fire, every frame: the shots' frames and lifetimes.
    {"commandValues but the command times",
     [](ItemInfo& i, int64_t v) {
         for (int32_t& value : i.commandValues)
             value = Cut<int32_t>(v);
         i.commandValues[13] = 0;
     },
     Scene::kNewWorld, Survives},
    // Periods, and the cell a switched-on one-shot background shows.
    {"animInterval", [](ItemInfo& i, int64_t v) { i.animInterval = Cut<int32_t>(v); }, Scene::kSameWorld, Survives},
    {"matureTime, cookingTime",
     [](ItemInfo& i, int64_t v) {
         i.matureTime = Cut<int32_t>(v);
         i.cookingTime = Cut<int32_t>(v);
     },
     Scene::kSameWorld, Survives},
    {"prototypeItemId", [](ItemInfo& i, int64_t v) { i.prototypeItemId = Cut<int32_t>(v); }, Scene::kSameWorld, Survives},
    {"baseColor, overlayColor",
     [](ItemInfo& i, int64_t v) {
         i.baseColor = Cut<uint32_t>(v);
         i.overlayColor = Cut<uint32_t>(v);
     },
     Scene::kSameWorld, Survives},
    {"flags, flags2, renderFlags",
     [](ItemInfo& i, int64_t v) {
         i.flags = Cut<uint16_t>(v);
         i.flags2 = Cut<uint32_t>(v);
         i.renderFlags = Cut<uint32_t>(v);
     },
     Scene::kSameWorld, Survives},
    {"rarity, maxAmount, breakHits",
     [](ItemInfo& i, int64_t v) {
         i.rarity = Cut<uint16_t>(v);
         i.maxAmount = Cut<uint8_t>(v);
         i.breakHits = Cut<uint8_t>(v);
     },
     Scene::kSameWorld, Survives},
    {"textureX, textureY, seedBase, seedOverlay, treeBase, treeLeaves",
     [](ItemInfo& i, int64_t v) {
         for (uint8_t* cell : {&i.textureX, &i.textureY, &i.seedBase, &i.seedOverlay, &i.treeBase, &i.treeLeaves})
             *cell = Cut<uint8_t>(v);
     },
     Scene::kSameWorld, Survives},
    {"visualEffect, spreadType, collisionType, material",
     [](ItemInfo& i, int64_t v) {
         for (int32_t* kind : {&i.visualEffect, &i.spreadType, &i.collisionType, &i.material})
             *kind = Cut<uint8_t>(v);
     },
     Scene::kSameWorld, Survives},
    // Fields the client carries but reads for no number.
    {"textureHash, extraFileHash, reservedByte, reservedWide, reservedValue, reservedValue2, bodyPartValues",
     [](ItemInfo& i, int64_t v) {
         i.textureHash = Cut<int32_t>(v);
         i.extraFileHash = Cut<int32_t>(v);
         i.reservedByte = Cut<uint8_t>(v);
         i.reservedWide = v;
         i.reservedValue = Cut<int32_t>(v);
         i.reservedValue2 = Cut<int32_t>(v);
         for (int32_t& value : i.bodyPartValues)
             value = Cut<uint8_t>(v);
     },
     Scene::kSameWorld, Survives},
};

TEST_F(HostileItemNumbersTest, RecordsAtTheEndsOfTheirRangePlaySafely)
{
    LogOn();
    for (const Row& row : kRows) {
        std::vector<std::vector<uint8_t>> played;
        for (const int64_t value : kExtremes) {
            const std::vector<uint8_t> record = RecordOf(row, value);
            if (std::find(played.begin(), played.end(), record) != played.end())
                continue;
            played.push_back(record);
            SCOPED_TRACE(std::string(row.fields) + " = " + std::to_string(value));
            Play(row, value);
            row.check(*this, value);
        }
    }
}

}  // namespace
