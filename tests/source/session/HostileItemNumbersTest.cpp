// Item databases from a lying server whose records carry numbers at the ends of their range, field by
// field: every item of the database is held and worn, stands as tiles of the world (a robot among them
// runs its commands) and lies on the ground, is hit, and frames of the world are drawn (the sanitized
// build stops at any overflow), then the ping is answered.
#include "engine/core/VariantList.h"
#include "source/items/ItemInfoManager.h"
#include "source/items/ItemsAccess.h"
#include "source/session/GameLogicComponent.h"
#include "source/session/ZezuUpdatePacket.h"
#include "source/world/ItemTypes.h"
#include "source/world/OutlineLists.h"
#include "source/world/TileExtra.h"
#include "tests/support/game/DemoGameSession.h"
#include "tests/support/game/HostileServerTest.h"
#include "tests/support/game/ItemsDatBuilder.h"
#include "tests/support/game/RecordBytes.h"
#include "tests/support/game/WorldBlobBuilder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

using testsupport::ItemsDatBuilder;
using testsupport::RecordBytes;
using testsupport::WorldBlobBuilder;

// The ends of the ranges, as the server would put them into any field: each is cut to the field's size.
constexpr int64_t kExtremes[] = {0, -1, INT32_MAX, INT32_MIN, UINT32_MAX};

// The items of the databases: a garment for each of the nine clothing slots, a block, a robot with a
// command of each direction and the tile whose effect range is outlined.
constexpr int32_t kFirstGarment = 100;
constexpr int32_t kSlotCount = kBodyPartCount;
constexpr int32_t kHitBlock = 110;
// A background that darkens out of the player's sight.
constexpr int32_t kDarkBackground = 111;
constexpr int32_t kRobot = 120;
constexpr int32_t kFirstCommand = 121;
constexpr int32_t kCommandCount = 4;
constexpr int32_t kWorldWidth = 30;
constexpr int32_t kWorldHeight = 20;
constexpr int32_t kGroundRow = 12;

// A field of the record, given a value as the file would carry it.
struct Field {
    const char* name;
    void (*set)(ItemInfo& item, int64_t value);
};

template <typename T>
T Cut(int64_t value)
{
    T cut{};
    std::memcpy(&cut, &value, sizeof(cut));
    return cut;
}

const Field kFields[] = {
    {"lightRadius", [](ItemInfo& i, int64_t v) { i.lightRadius = Cut<int32_t>(v); }},
    {"id", [](ItemInfo& i, int64_t v) { i.id = Cut<int32_t>(v); }},
    {"healTime", [](ItemInfo& i, int64_t v) { i.healTime = Cut<int32_t>(v); }},
    {"effectRange", [](ItemInfo& i, int64_t v) { i.effectRange = Cut<int32_t>(v); }},
    {"commandValues",
     [](ItemInfo& i, int64_t v) {
         for (int32_t& value : i.commandValues)
             value = Cut<int32_t>(v);
     }},
    {"animInterval", [](ItemInfo& i, int64_t v) { i.animInterval = Cut<int32_t>(v); }},
    {"matureTime", [](ItemInfo& i, int64_t v) { i.matureTime = Cut<int32_t>(v); }},
    {"cookingTime", [](ItemInfo& i, int64_t v) { i.cookingTime = Cut<int32_t>(v); }},
    {"prototypeItemId", [](ItemInfo& i, int64_t v) { i.prototypeItemId = Cut<int32_t>(v); }},
    {"textureHash", [](ItemInfo& i, int64_t v) { i.textureHash = Cut<int32_t>(v); }},
    {"extraFileHash", [](ItemInfo& i, int64_t v) { i.extraFileHash = Cut<int32_t>(v); }},
    {"reservedValue", [](ItemInfo& i, int64_t v) { i.reservedValue = Cut<int32_t>(v); }},
    {"reservedValue2", [](ItemInfo& i, int64_t v) { i.reservedValue2 = Cut<int32_t>(v); }},
    {"reservedWide", [](ItemInfo& i, int64_t v) { i.reservedWide = v; }},
    {"flags", [](ItemInfo& i, int64_t v) { i.flags = Cut<uint16_t>(v); }},
    {"flags2", [](ItemInfo& i, int64_t v) { i.flags2 = Cut<uint32_t>(v); }},
    {"renderFlags", [](ItemInfo& i, int64_t v) { i.renderFlags = Cut<uint32_t>(v); }},
    {"baseColor", [](ItemInfo& i, int64_t v) { i.baseColor = Cut<uint32_t>(v); }},
    {"overlayColor", [](ItemInfo& i, int64_t v) { i.overlayColor = Cut<uint32_t>(v); }},
    {"rarity", [](ItemInfo& i, int64_t v) { i.rarity = Cut<uint16_t>(v); }},
    {"maxAmount", [](ItemInfo& i, int64_t v) { i.maxAmount = Cut<uint8_t>(v); }},
    {"breakHits", [](ItemInfo& i, int64_t v) { i.breakHits = Cut<uint8_t>(v); }},
    {"textureX", [](ItemInfo& i, int64_t v) { i.textureX = Cut<uint8_t>(v); }},
    {"textureY", [](ItemInfo& i, int64_t v) { i.textureY = Cut<uint8_t>(v); }},
    {"reservedByte", [](ItemInfo& i, int64_t v) { i.reservedByte = Cut<uint8_t>(v); }},
    {"seedBase", [](ItemInfo& i, int64_t v) { i.seedBase = Cut<uint8_t>(v); }},
    {"seedOverlay", [](ItemInfo& i, int64_t v) { i.seedOverlay = Cut<uint8_t>(v); }},
    {"treeBase", [](ItemInfo& i, int64_t v) { i.treeBase = Cut<uint8_t>(v); }},
    {"treeLeaves", [](ItemInfo& i, int64_t v) { i.treeLeaves = Cut<uint8_t>(v); }},
    {"visualEffect", [](ItemInfo& i, int64_t v) { i.visualEffect = Cut<uint8_t>(v); }},
    {"spreadType", [](ItemInfo& i, int64_t v) { i.spreadType = Cut<uint8_t>(v); }},
    {"collisionType", [](ItemInfo& i, int64_t v) { i.collisionType = Cut<uint8_t>(v); }},
    {"material", [](ItemInfo& i, int64_t v) { i.material = Cut<uint8_t>(v); }},
    {"bodyPartValues",
     [](ItemInfo& i, int64_t v) {
         for (int32_t& value : i.bodyPartValues)
             value = Cut<uint8_t>(v);
     }},
};

// The ids every database of the test holds as its items.
std::vector<int32_t> SubjectItems()
{
    std::vector<int32_t> ids;
    for (int32_t slot = 0; slot < kSlotCount; ++slot)
        ids.push_back(kFirstGarment + slot);
    ids.push_back(kHitBlock);
    ids.push_back(kRobot);
    for (int32_t i = 0; i < kCommandCount; ++i)
        ids.push_back(kFirstCommand + i);
    ids.push_back(kRangeOutlineItem);
    return ids;
}

std::vector<uint8_t> World()
{
    WorldBlobBuilder blob(kWorldWidth, kWorldHeight);
    blob.Name("NUMBERS");
    for (int32_t x = 0; x < kWorldWidth; ++x) {
        blob.Tile(x, kGroundRow).foreground = testsupport::HostileServerTest::kBlock;
        for (int32_t y = 0; y < kGroundRow; ++y)
            blob.Tile(x, y).background = static_cast<uint16_t>(kDarkBackground);
    }
    const std::vector<int32_t> subjects = SubjectItems();
    for (size_t i = 0; i < subjects.size(); ++i) {
        const auto x = static_cast<int32_t>(i) + 1;
        blob.Tile(x, kGroundRow - 3).background = static_cast<uint16_t>(subjects[i]);
        if (subjects[i] != kRobot)
            blob.Tile(x, kGroundRow - 4).foreground = static_cast<uint16_t>(subjects[i]);
        blob.AddObject({static_cast<uint16_t>(subjects[i]), 32.0f * static_cast<float>(x), 32.0f * (kGroundRow - 1), 1,
                        0, static_cast<uint32_t>(i + 1)});
    }
    RecordBytes commands;
    commands.U8(kExtraRobot).U32(kCommandCount);
    for (int32_t i = 0; i < kCommandCount; ++i)
        commands.U32(static_cast<uint32_t>(kFirstCommand + i)).U8(0).U32(0).U32(0).Str("");
    commands.U32(0).I32(1);
    blob.TileWithExtra(3, kGroundRow - 6, static_cast<uint16_t>(kRobot), commands);
    return blob.Build();
}

std::vector<uint8_t> Inventory()
{
    const std::vector<int32_t> subjects = SubjectItems();
    std::vector<uint8_t> record = {1, 200, 0, 0, 0, static_cast<uint8_t>(subjects.size())};
    for (const int32_t id : subjects) {
        record.push_back(static_cast<uint8_t>(id & 0xFF));
        record.push_back(static_cast<uint8_t>(id >> 8));
        record.push_back(1);
        record.push_back(0);
    }
    return record;
}

class HostileItemNumbersTest : public testsupport::HostileServerTest {
protected:
    static ItemsDatBuilder Database(const Field& field, int64_t value)
    {
        ItemsDatBuilder items = FixtureItems();
        for (int32_t slot = 0; slot < kSlotCount; ++slot)
            items.Place(kFirstGarment + slot, 20).bodyPart = slot;
        items.Place(kHitBlock, 17);
        items.Place(kDarkBackground, 18).visualEffect = 33;
        items.Item(kDarkBackground).textureFile = "tiles_page1.hxtex";
        items.Place(kRobot, kItemTypeRobot).collisionType = 0;
        const uint32_t directionFlags[kCommandCount] = {0x4, 0x8, 0x2, 0x10};
        for (int32_t i = 0; i < kCommandCount; ++i) {
            ItemInfo& command = items.Place(kFirstCommand + i, kItemTypeRobotCommand);
            command.collisionType = 0;
            command.commandValues = {static_cast<int32_t>(directionFlags[i]), 0, 50, 2000, 1, 0, 0, 0, 0, 0, 0, 0, 0,
                                     1000, 0};
        }
        items.Place(kRangeOutlineItem, 0).collisionType = 0;
        for (const int32_t id : SubjectItems()) {
            ItemInfo& item = items.Item(id);
            item.textureFile = "tiles_page1.hxtex";
            field.set(item, value);
        }
        return items;
    }

    void WearGarments()
    {
        VariantList call;
        call.Get(0).SetString("OnSetClothing");
        for (int32_t vector = 0; vector < 3; ++vector) {
            const auto id = [&](int32_t i) { return static_cast<float>(kFirstGarment + vector * 3 + i); };
            call.Get(static_cast<uint32_t>(1 + vector)).SetVector3({id(0), id(1), id(2)});
        }
        call.Get(4).SetUint32(0xFFCC99FF);
        call.Get(5).SetVector3({0.0f, 0.0f, 0.0f});
        m_server.SendCall(call, kLocalNetID);
    }

    void HitBlock()
    {
        ZezuUpdatePacket hit = MakeZezuPacket(ZEZU_TILE_HIT);
        hit.netID = kLocalNetID;
        hit.tileX = 1 + kSlotCount;
        hit.tileY = kGroundRow - 4;
        hit.value = 6;
        m_server.SendPacket(hit);
    }
};

TEST_F(HostileItemNumbersTest, RecordsAtTheEndsOfTheirRangePlaySafely)
{
    LogOn();
    for (const Field& field : kFields) {
        for (const int64_t value : kExtremes) {
            SCOPED_TRACE(std::string(field.name) + " = " + std::to_string(value));
            m_server.SendItemDatabase(Database(field, value));
            m_server.SendWorld(World());
            testsupport::SendDemoSpawn(m_server, kLocalNetID, "Local", 64.0f, 32.0f * (kGroundRow - 1), true);
            ASSERT_TRUE(RunUntil([&] { return GameLogic()->GetLocalPlayer() != nullptr; })) << "the local player";
            m_server.SendPacket(MakeZezuPacket(ZEZU_INVENTORY), Inventory());
            WearGarments();
            HitBlock();
            ASSERT_TRUE(AnswersPing());
            RunFor(100);
        }
    }
}

}  // namespace
