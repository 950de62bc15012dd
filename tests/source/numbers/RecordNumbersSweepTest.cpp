// Every numeric field of every record of the update packet the client reads, at the ends of its
// type, through the loopback game server and the whole client: each record type (and each kind of
// one that has kinds) is sent in a form that does real work in the fixture's world, then again with
// each of its fields in turn at each end of the field's type; a frame is drawn after each (the
// world with the HUD, a battle running), and the ping, the whole entity tree and a usable client
// are checked after each field (NumberSweep.h). The record's 56 bytes are listed by their layout
// (ZezuRecordFields.h, tied to the record's declaration); the records its extra data carries (a pet
// battle's and a card battle's start, a card battle's buffs, a team game's state) list their fields
// by their own serialise functions, as do the lists of ExtraDataNumbersSweepTest.cpp. Each suite
// prints how many fields it swept.
#include "engine/core/VariantList.h"
#include "source/items/PetBattleList.h"
#include "source/items/PetBattleStart.h"
#include "source/items/PvpCardBattleList.h"
#include "source/items/PvpCardBattleStart.h"
#include "source/items/PvpCardBuffs.h"
#include "source/items/TeamGameState.h"
#include "source/session/GameLogicComponent.h"
#include "source/session/ZezuUpdatePacket.h"
#include "tests/support/game/DemoGameSession.h"
#include "tests/support/game/GeneratedGameData.h"
#include "tests/support/game/HostileServerTest.h"
#include "tests/support/game/NumberSweep.h"
#include "tests/support/game/RecordBytes.h"
#include "tests/support/game/ZezuRecordFields.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using testsupport::CarryExtra;
using testsupport::DescribeField;
using testsupport::PutBytes;
using testsupport::SweptBytes;

constexpr int32_t kLocalNetID = 1;
constexpr int32_t kOtherNetID = 2;
constexpr int32_t kPetBattleId = 7;
constexpr int32_t kCardBattleId = 8;
// The cell beside the player's, and the player's place.
constexpr int32_t kCellX = 3;
constexpr int32_t kCellY = 2;

// Record types the sweeps of their own cover: the world's binary form and the tile records
// (WorldNumbersSweepTest.cpp); the item database, whose numbers have the hostile item table
// (HostileItemNumbersTest.cpp) and whose every load rebuilds all the client's items.
bool HasSweepOfItsOwn(uint8_t type)
{
    return type == ZEZU_WORLD_DATA || type == ZEZU_TILE_UPDATE || type == ZEZU_ITEM_DATABASE;
}

class RecordNumbersSweepTest;

// One record that does real work, its extra data, and what must be there before it.
struct RecordRow {
    std::string name;
    ZezuUpdatePacket base{};
    std::vector<uint8_t> extra;
    void (*prepare)(RecordNumbersSweepTest&) = nullptr;
};

// A message in its wire form, as its serialise function writes it.
template <typename Message>
std::vector<uint8_t> BytesOf(Message message)
{
    return testsupport::WriteMessage(std::move(message)).bytes;
}

PetBattleStart PetStart()
{
    PetBattleStart start;
    start.arenaMode = 41;
    const int32_t netIds[2] = {kLocalNetID, kOtherNetID};
    for (size_t s = 0; s < start.sides.size(); ++s) {
        PetBattleStartSide& side = start.sides[s];
        side.name = s == 0 ? "Local" : "Other";
        side.netId = netIds[s];
        side.tileX = 3;
        side.tileY = 2;
        side.swapCooldown = 2000;
        for (PetBattleStartPet& pet : side.pets) {
            pet.name = "pet";
            pet.health = 80;
            pet.maxHealth = 100;
            pet.abilities = {870, 876, 878};
            pet.cooldowns = {0, 1500, 3000};
        }
        side.statuses[0] = {19, 1, 4000};
        side.statuses[1] = {54, 2, 1000};
        side.statuses[2] = {32, 3, 5000};
    }
    return start;
}


PvpCardBattleStart CardStart()
{
    PvpCardBattleStart start;
    start.sides[0] = {"Local", kLocalNetID, 0, 80, 100};
    start.sides[1] = {"Other", kOtherNetID, 0, 60, 100};
    return start;
}


TeamGameState TeamState()
{
    TeamGameState state;
    state.title = "Flags";
    state.extraValue = 3;
    state.teamCount = 2;
    state.teamScores[0] = 1;
    state.teamScores[1] = 2;
    return state;
}


// A record of `type` whose every field names what the fixture's world holds: the local player, the
// other player, the cell beside the player, a block, places on screen.
ZezuUpdatePacket Working(uint8_t type)
{
    ZezuUpdatePacket record = MakeZezuPacket(static_cast<ZezuPacketType>(type));
    record.byte1 = 1;
    record.byte2 = 1;
    record.netID = kLocalNetID;
    record.targetNetID = kOtherNetID;
    record.valueF = 1.0f;
    record.value = testsupport::HostileServerTest::kBlock;
    record.posX = 96.0f;
    record.posY = 64.0f;
    record.valueF2 = 1.0f;
    record.tileX = kCellX;
    record.tileY = kCellY;
    return record;
}

// The kinds a record type's byte 3 (or, for the game mode's events, its tileX) chooses among.
struct KindRow {
    uint8_t type;
    bool inTileX;
    std::vector<int32_t> kinds;
};

const std::vector<KindRow>& Kinds()
{
    static const std::vector<KindRow> kinds = {
        {ZEZU_GAME_MODE_EVENT, true, {0, 1, 2, 3, 4, 5, 6, 7}},
        {ZEZU_MECHANISM_EVENT, false, {0, 1, 2, 3, 4, 5, 16, 18, 19}},
        {ZEZU_PET_BATTLE, false, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}},
        {ZEZU_WORLD_NPC, false, {0, 1, 2, 3, 4, 5, 6}},
        {ZEZU_ACTIVATED_TILES, false, {0, 1, 2, 3, 4, 5}},
        {ZEZU_PVE_NPC, false, {0, 1}},
        {ZEZU_CARD_BATTLE, false, {0, 1, 2, 3, 4, 5, 6, 99}},
    };
    return kinds;
}

void StartPetBattle(RecordNumbersSweepTest& test);
void StartCardBattle(RecordNumbersSweepTest& test);

std::vector<RecordRow> RecordRows()
{
    std::vector<RecordRow> rows;
    for (int type = 0; type <= ZEZU_TILE_STEP; ++type) {
        const uint8_t t = static_cast<uint8_t>(type);
        if (HasSweepOfItsOwn(t))
            continue;
        std::vector<int32_t> kinds = {0};
        bool inTileX = false;
        for (const KindRow& row : Kinds()) {
            if (row.type == t) {
                kinds = row.kinds;
                inTileX = row.inTileX;
            }
        }
        for (const int32_t kind : kinds) {
            RecordRow row;
            row.name = "type" + std::to_string(type) + (kinds.size() > 1 ? "_kind" + std::to_string(kind) : "");
            row.base = Working(t);
            if (inTileX)
                row.base.tileX = kind;
            else
                row.base.byte3 = static_cast<uint8_t>(kind);
            rows.push_back(row);
        }
    }
    for (RecordRow& row : rows) {
        ZezuUpdatePacket& r = row.base;
        switch (r.packetType) {
        case ZEZU_CALL_FUNCTION: {
            r.netID = -1;
            r.value = -1;
            VariantListFromTwo(VariantFromString("OnConsoleMessage"), VariantFromString("hello")).AppendImage(row.extra);
            break;
        }
        case ZEZU_TILE_UPDATES: {
            // The cell beside the player becomes a plain block; the list ends with -1.
            testsupport::RecordBytes list;
            list.I32(kCellX).I32(kCellY).U16(testsupport::HostileServerTest::kBlock).U16(0).U16(0).U16(0).I32(-1);
            row.extra = list.Get();
            break;
        }
        case ZEZU_OBJECT_CHANGE:
            r.netID = -1;
            r.valueF = 1.0f;
            break;
        case ZEZU_AVATAR_OPTIONS:
            row.extra = {1};
            break;
        case ZEZU_GAME_MODE_EVENT:
            if (r.tileX == 0)
                row.extra = BytesOf(TeamState());
            break;
        case ZEZU_PET_BATTLE:
            r.tileX = kPetBattleId;
            r.netID = 0;
            r.targetNetID = 1;
            r.tileY = r.byte3 == 3 ? 870 : 1;
            r.value = 20;
            r.valueF2 = 1500.0f;
            if (r.byte3 == 1)
                row.extra = BytesOf(PetStart());
            else
                row.prepare = StartPetBattle;
            break;
        case ZEZU_CARD_BATTLE:
            r.tileX = kCardBattleId;
            r.netID = 0;
            r.targetNetID = 1;
            r.tileY = 1;
            r.value = 20;
            if (r.byte3 == 0)
                row.extra = BytesOf(CardStart());
            else
                row.prepare = StartCardBattle;
            if (r.byte3 == 4)
                row.extra.assign(16, 1);
            break;
        default:
            break;
        }
        if (!row.extra.empty())
            CarryExtra(r, row.extra);
    }
    return rows;
}

class RecordNumbersSweepTest : public testsupport::HostileServerTest {
public:
    void Send(const ZezuUpdatePacket& record, const std::vector<uint8_t>& extra) { m_server.SendPacket(record, extra); }

protected:
    RecordNumbersSweepTest() { EXPECT_TRUE(testsupport::LinkGeneratedGameData(m_program.Path())); }
    ~RecordNumbersSweepTest() override
    {
        std::cout << "Swept " << m_sweep.Count() << " numeric fields of " << m_what << "\n";
        ClearPetBattles();
        ClearPvpCardBattles();
    }

    void EnterWorldWithOther()
    {
        EnterWorld();
        testsupport::SendDemoSpawn(m_server, kOtherNetID, "Other", 96.0f, 64.0f, false);
        ASSERT_TRUE(AnswersPing()) << "the world before the records";
    }

    // False, the failure reported, when the client failed a check after the field.
    bool SweepField(const std::string& what, FieldKind kind, const std::function<void(const std::vector<uint8_t>&)>& send)
    {
        const ::testing::AssertionResult swept = m_sweep.Sweep(what, kind, send);
        EXPECT_TRUE(swept);
        return swept;
    }

    // The fields of a record written by its serialise function, each swept as the extra data of `base`.
    void SweepExtraFields(const ZezuUpdatePacket& base, const std::vector<uint8_t>& bytes,
                          const std::vector<VisitedField>& fields)
    {
        ASSERT_FALSE(fields.empty());
        for (const VisitedField& field : fields) {
            const bool swept =
                SweepField("extra data: " + DescribeField(field), field.kind, [&](const std::vector<uint8_t>& image) {
                    std::vector<uint8_t> patched = bytes;
                    PutBytes(patched, static_cast<size_t>(field.offset), image);
                    Send(base, patched);
                });
            if (!swept)
                return;
        }
    }

    testsupport::FieldSweep m_sweep{SweepClient()};
    std::string m_what;
};

// The start command `command` of battle `battleId`, a record of `type`.
ZezuUpdatePacket BattleStart(uint8_t type, uint8_t command, int32_t battleId)
{
    ZezuUpdatePacket start = Working(type);
    start.byte3 = command;
    start.tileX = battleId;
    return start;
}

template <typename Message>
void SendWithExtra(RecordNumbersSweepTest& test, ZezuUpdatePacket record, const Message& message)
{
    const std::vector<uint8_t> extra = BytesOf(message);
    CarryExtra(record, extra);
    test.Send(record, extra);
}

void StartPetBattle(RecordNumbersSweepTest& test)
{
    SendWithExtra(test, BattleStart(ZEZU_PET_BATTLE, 1, kPetBattleId), PetStart());
}

void StartCardBattle(RecordNumbersSweepTest& test)
{
    SendWithExtra(test, BattleStart(ZEZU_CARD_BATTLE, 0, kCardBattleId), CardStart());
}

// Each row in a world entered afresh (which ends the battles), so that no row meets what the last left.
TEST_F(RecordNumbersSweepTest, EveryFieldOfEveryRecordTypeAndKind)
{
    m_what = "the update packet's records";
    EnterWorldWithOther();
    for (const RecordRow& row : RecordRows()) {
        SCOPED_TRACE(row.name);
        for (const testsupport::ZezuRecordField& field : testsupport::kZezuRecordFields) {
            // Each field meets what the row needs, whatever the field before it did.
            if (row.prepare)
                row.prepare(*this);
            const bool swept =
                SweepField(row.name + ": the record's " + field.name, field.kind, [&](const std::vector<uint8_t>& image) {
                    ZezuUpdatePacket record = row.base;
                    uint8_t* bytes = reinterpret_cast<uint8_t*>(&record);
                    std::memcpy(bytes + field.offset, image.data(), image.size());
                    Send(record, row.extra);
                });
            if (!swept)
                return;
        }
        EnterWorldWithOther();
    }
    EXPECT_TRUE(m_sweep.Finish());
}

class RecordExtraNumbersSweepTest : public RecordNumbersSweepTest {
protected:
    // Each field of `message`, as its serialise function lists them, swept as the extra data of `base`.
    template <typename Message>
    void SweepMessage(const std::string& what, ZezuUpdatePacket base, Message message)
    {
        SweepWritten(what, base, testsupport::WriteMessage(std::move(message)));
    }

    // `prepare` sets up what the record acts on, in the world entered for it.
    void SweepWritten(const std::string& what, ZezuUpdatePacket base, const testsupport::WrittenRecord& written,
                      void (*prepare)(RecordNumbersSweepTest&) = nullptr)
    {
        m_what = what;
        EnterWorldWithOther();
        if (prepare)
            prepare(*this);
        CarryExtra(base, written.bytes);
        SweepExtraFields(base, written.bytes, written.fields);
        if (!HasFailure()) {
            EXPECT_TRUE(m_sweep.Finish());
        }
    }
};

TEST_F(RecordExtraNumbersSweepTest, APetBattleStart)
{
    SweepMessage("a pet battle's start", BattleStart(ZEZU_PET_BATTLE, 1, kPetBattleId), PetStart());
}

TEST_F(RecordExtraNumbersSweepTest, ACardBattleStart)
{
    SweepMessage("a card battle's start", BattleStart(ZEZU_CARD_BATTLE, 0, kCardBattleId), CardStart());
}

TEST_F(RecordExtraNumbersSweepTest, ATeamGameState)
{
    ZezuUpdatePacket base = Working(ZEZU_GAME_MODE_EVENT);
    base.tileX = 0;
    SweepMessage("a team game's state", base, TeamState());
}

// The buffs of command 4, as many as the record's count says, in a battle started before.
TEST_F(RecordExtraNumbersSweepTest, ACardBattlesBuffs)
{
    ZezuUpdatePacket base = BattleStart(ZEZU_CARD_BATTLE, 4, kCardBattleId);
    base.netID = 0;
    PvpCardBuffs buffs;
    buffs.entries = {{1, 1, 1}, {2, 0, 1}};
    base.tileY = static_cast<int32_t>(buffs.entries.size());
    SweepWritten("a card battle's buffs", base, testsupport::WriteRecord([&](uint8_t* buffer, int size, int* offset) {
                     return buffs.Serialize(buffer, size, offset, true, static_cast<uint32_t>(buffs.entries.size()));
                 }),
                 StartCardBattle);
}

}  // namespace
