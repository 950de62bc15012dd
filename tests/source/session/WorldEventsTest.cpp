// A world's life and the events the server sends while it lives: the team game's start, scores,
// flags and eggs, end and personal count; avatars pointing at tiles; mechanical tiles; tile records
// refreshing the items that move in their tiles; world NPC reactions; the local player's activated
// tiles; the item locator; and what leaving a world takes with it.
#include "engine/core/Entity.h"
#include "source/App.h"
#include "source/avatar/NetAvatar.h"
#include "source/items/BattleHost.h"
#include "source/items/ItemInfo.h"
#include "source/items/ItemInfoManager.h"
#include "source/items/ItemsAccess.h"
#include "source/items/TeamGameState.h"
#include "source/particles/EffectManager.h"
#include "source/particles/ParticleManager.h"
#include "source/hud/ScreensOverWorld.h"
#include "source/session/GameLogicComponent.h"
#include "source/session/ZezuUpdatePacket.h"
#include "source/world/OutlineLists.h"
#include "source/world/RobotList.h"
#include "source/world/SteamManager.h"
#include "source/world/TileBoundEffectPool.h"
#include "source/world/TextManager.h"
#include "source/world/Tile.h"
#include "source/world/WorldRenderer.h"
#include "source/world/World.h"
#include "source/world/WorldCamera.h"
#include "source/world/WorldClock.h"
#include "source/world/WorldTileMap.h"
#include "tests/support/avatar/LabCounts.h"
#include "tests/support/game/GameSessionTest.h"
#include "tests/support/game/ItemsDatBuilder.h"
#include "tests/support/game/RecordBytes.h"
#include "tests/support/game/SoundRecorder.h"
#include "tests/support/game/WorldBlobBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int32_t kWorldSide = 8;

class WorldEventsTest : public testsupport::GameSessionTest {
protected:
    WorldEventsTest()
    {
        StartClient();
        testsupport::WorldBlobBuilder blob(kWorldSide, kWorldSide);
        blob.Name("EVENTS");
        const std::vector<uint8_t> bytes = blob.Build();
        auto world = std::make_unique<World>();
        EXPECT_TRUE(world->LoadFromMem(bytes.data(), bytes.size(), kFormClient));
        GameLogic()->CreateWorld(std::move(world));
        m_console = &WatchCalls("OnConsoleMessage");
    }

    NetAvatar* AddAvatar(int32_t netID, const std::string& name, uint8_t team = 255)
    {
        auto avatar = std::make_unique<NetAvatar>();
        avatar->m_netID = netID;
        avatar->SetName(name);
        avatar->m_battleTeam = team;
        return GameLogic()->GetNetObjectManager()->AddObject(std::move(avatar));
    }

    Tile* TileAt(int32_t x, int32_t y) { return GameLogic()->GetTileMap()->GetTile(x, y); }

    // A record of `type` naming the tile (x, y).
    static ZezuUpdatePacket TileRecord(ZezuPacketType type, int32_t x, int32_t y)
    {
        ZezuUpdatePacket packet = MakeZezuPacket(type);
        packet.tileX = x;
        packet.tileY = y;
        return packet;
    }

    static ZezuUpdatePacket GameEvent(int32_t kind, int32_t netID = 0, int32_t value48 = 0, int32_t value20 = 0)
    {
        ZezuUpdatePacket packet = MakeZezuPacket(ZEZU_GAME_MODE_EVENT);
        packet.tileX = kind;
        packet.netID = netID;
        packet.tileY = value48;
        packet.value = value20;
        return packet;
    }

    // Starts a game with `teams` teams; +48 carries the start bits.
    void StartGame(uint8_t teams, int32_t bits)
    {
        TeamGameState sent;
        sent.title = "Flags";
        sent.teamCount = teams;
        int size = 0;
        sent.Serialize(nullptr, 0, &size, true);
        std::vector<uint8_t> extra(static_cast<size_t>(size));
        int offset = 0;
        sent.Serialize(extra.data(), size, &offset, true);
        DispatchRecord(GameEvent(0, 0, bits), extra);
    }

    // The console texts posted since the last call.
    std::vector<std::string> TakeTexts()
    {
        Frame();
        std::vector<std::string> texts;
        for (const VariantList& call : *m_console)
            texts.push_back(call.Get(0).GetString());
        m_console->clear();
        return texts;
    }

    static bool Played(const testsupport::SoundRecorder& audio, const std::string& file)
    {
        for (const std::string& played : audio.played) {
            if (played.find(file) != std::string::npos)
                return true;
        }
        return false;
    }

    Entity* Root() { return m_app->GetEntityRoot(); }

    testsupport::SoundRecorder m_audio;
    std::vector<VariantList>* m_console = nullptr;
};

TEST_F(WorldEventsTest, TheTeamGameRunsFromItsStartToItsEnd)
{
    NetAvatar* ann = AddAvatar(2, "Ann", 0);
    TeamGameState* game = GameLogic()->GetTeamGameState();

    // Scores before any start are ignored; a start without its state starts nothing.
    DispatchRecord(GameEvent(2, 2, 1));
    DispatchRecord(GameEvent(0, 0, 0));
    EXPECT_FALSE(game->active);
    EXPECT_EQ(ann->m_battleScore, 0);

    StartGame(2, 0);
    EXPECT_TRUE(game->active);
    EXPECT_EQ(game->title, "Flags");
    EXPECT_FALSE(game->silent);
    Frame();
    EXPECT_TRUE(Played(m_audio, "battle_theme_loop"));

    struct Case {
        int32_t kind;
        int32_t value20;
        int32_t delta;
        const char* text;
    };
    const Case cases[] = {
        {2, 0, 1, "`4Ann scored a point!``"},
        {2, 0, -1, "`4Ann lost a point!``"},
        {2, 0, 3, "`4Ann scored 3 points!``"},
        {2, 0, -3, "`4Ann lost 3 points!``"},
        {2, 0, 0, nullptr},
        {3, 2, 5, "`6Yellow Yaks`` scored 5 points!``"},
        {3, 5, 5, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.delta);
        DispatchRecord(GameEvent(c.kind, 2, c.delta, c.value20));
        EXPECT_EQ(TakeTexts(), c.text ? std::vector<std::string>{c.text} : std::vector<std::string>{});
    }
    EXPECT_EQ(ann->m_battleScore, 0);
    EXPECT_EQ(game->teamScores[2], 5);

    // The end takes everyone out of the game and stops the music.
    ann->m_battleFlag = 4;
    m_audio.musicStops = 0;
    DispatchRecord(GameEvent(1));
    EXPECT_FALSE(game->active);
    EXPECT_EQ(ann->m_battleTeam, 255);
    EXPECT_EQ(ann->m_battleFlag, 255);
    EXPECT_EQ(m_audio.musicStops, 1);

    // A quiet start without music: scores change, nothing is said.
    m_audio.played.clear();
    StartGame(0, 0xC0);
    EXPECT_TRUE(game->silent);
    DispatchRecord(GameEvent(2, 2, 2));
    EXPECT_EQ(ann->m_battleScore, 2);
    EXPECT_TRUE(TakeTexts().empty());
    EXPECT_FALSE(Played(m_audio, "battle_theme_loop"));
    EXPECT_EQ(game->leaders[0], -1) << "Ann left the game with its end";
}

TEST_F(WorldEventsTest, ScoresStopAtTheEndsOfTheirRange)
{
    NetAvatar* ann = AddAvatar(2, "Ann", 0);
    StartGame(2, 0x80);
    ann->m_battleScore = INT32_MAX - 1;
    DispatchRecord(GameEvent(2, 2, 5));
    EXPECT_EQ(ann->m_battleScore, INT32_MAX);
    DispatchRecord(GameEvent(3, 0, INT32_MIN, 1));
    DispatchRecord(GameEvent(3, 0, -1, 1));
    EXPECT_EQ(GameLogic()->GetTeamGameState()->teamScores[1], INT32_MIN);
}

TEST_F(WorldEventsTest, FlagsAndEggsAreTakenCarriedAndReturned)
{
    NetAvatar* ann = AddAvatar(2, "Ann", 1);
    StartGame(4, 0);
    Tile* flag = TileAt(2, 3);
    flag->m_foreground = 1622;
    flag->m_extra = std::make_unique<TileExtra>();
    flag->m_extra->m_byteValue = 0;
    Tile* egg = TileAt(4, 3);
    egg->m_foreground = 5992;
    egg->m_extra = std::make_unique<TileExtra>();
    egg->m_extra->m_byteValue = 5;

    DispatchRecord(GameEvent(4, 2, flag->m_index));
    EXPECT_EQ(flag->m_foreground, 1624);
    EXPECT_EQ(ann->m_battleFlag, 0);
    EXPECT_EQ(TakeTexts(), std::vector<std::string>{"`1Ann`` got the `4Red Rabbits`` Flag!"});
    DispatchRecord(GameEvent(4, 2, egg->m_index));
    EXPECT_EQ(egg->m_foreground, 5994);
    EXPECT_EQ(TakeTexts(), std::vector<std::string>{"`bAnn got an egg!``"});
    // A taken flag is no longer there to take; no player takes nothing.
    DispatchRecord(GameEvent(4, 2, flag->m_index));
    DispatchRecord(GameEvent(4, 99, egg->m_index));
    EXPECT_TRUE(TakeTexts().empty());

    struct Case {
        int32_t netID;
        int32_t carried;
        int32_t captured;
        uint8_t before;
        const char* text;
    };
    const Case cases[] = {
        {-1, 4, 0, 0, "The flag was returned!``"},
        {-1, 2, 0, 0, "The `6Yellow Yaks`` Flag was returned!"},
        {-1, 9, 0, 0, nullptr},
        {2, 4, 0, 0, "`bAnn got the flag!``"},
        {2, 255, 1, 4, "`bAnn captured the flag!``"},
        {2, 255, 0, 5, "`bAnn dropped an egg!``"},
        {2, 255, 1, 3, "`1Ann`` captured the `#Purple Penguins`` Flag!"},
        {2, 3, 0, 255, "`1Ann`` got the `#Purple Penguins`` Flag!"},
        {2, 1, 0, 3, "`1Ann`` returned the `1Blue Bombers`` Flag!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "no text");
        ann->m_battleFlag = c.before;
        m_audio.played.clear();
        DispatchRecord(GameEvent(5, c.netID, c.carried, c.captured));
        EXPECT_EQ(TakeTexts(), c.text ? std::vector<std::string>{c.text} : std::vector<std::string>{});
        if (c.netID != -1 && c.carried != ann->m_battleTeam) {
            EXPECT_EQ(ann->m_battleFlag, static_cast<uint8_t>(c.carried));
        }
    }

    // Leaving the game: out of every team, carrying nothing.
    DispatchRecord(GameEvent(6, 2));
    EXPECT_EQ(ann->m_battleTeam, 255);
    EXPECT_EQ(ann->m_battleFlag, 255);
}

TEST_F(WorldEventsTest, APlayerWhoLeavesTheWorldLeadsNoMore)
{
    NetAvatar* ann = AddAvatar(2, "Ann", 0);
    AddAvatar(3, "Bob", 0);
    // Leaders are ranked in a game of players, not of teams.
    StartGame(0, 0x80);
    DispatchRecord(GameEvent(2, 3, 1));
    DispatchRecord(GameEvent(2, 2, 4));
    TeamGameState* game = GameLogic()->GetTeamGameState();
    ASSERT_EQ(game->leaders[0], 2);
    EXPECT_EQ(game->leaders[1], 3);

    VariantList removal;
    removal.Get(0).SetString("netID|2\n");
    GameLogic()->GetFunction("OnRemove")->Call(&removal);
    EXPECT_TRUE(ann->m_bMarkedForRemoval);
    EXPECT_EQ(game->leaders[0], 3);
    EXPECT_EQ(game->leaders[1], -1);
}

// A battle's icon emitter of a kind that takes no slot (0) gets no emitter; the icon cell is written
// into none of the world's emitters.
TEST_F(WorldEventsTest, ABattleEmitterWithoutASlotShowsNoIcon)
{
    const CL_Vec2<int32_t> cell{3, 2};
    GetBattleHost().StartEmitter(0, {40.0f, 40.0f}, &cell);
    ParticleManager* particles = GameLogic()->GetWorldRenderer()->GetParticleManager();
    for (int32_t slot = 0; slot < ParticleManager::kEmitterCount; ++slot)
        EXPECT_NE(particles->GetEmitter(slot)->GetVars()->m_cell, cell) << slot;
}

TEST_F(WorldEventsTest, ThePersonalCountIsTheLocalPlayersOnly)
{
    NetAvatar* local = AddAvatar(1, "Me");
    NetAvatar* other = AddAvatar(2, "Ann");
    GameLogic()->SetLocalPlayer(local);
    // Shown while no game runs; another player's count is not kept.
    DispatchRecord(GameEvent(7, 2, 4));
    EXPECT_EQ(other->m_personalCount, 0);
    DispatchRecord(GameEvent(7, 1, 4));
    EXPECT_EQ(local->m_personalCount, 4);
    DispatchRecord(GameEvent(7, 1, 2));
    EXPECT_EQ(local->m_personalCount, 2);
}

TEST_F(WorldEventsTest, MechanicalTilesSwitchTheirFlags)
{
    struct Case {
        uint8_t kind;
        uint16_t foreground;
        uint16_t flagsBefore;
        uint16_t flagsAfter;
    };
    const Case cases[] = {
        {6, 0, 0x220, 0x40},      {7, 0, 0x221, 0x241},  {8, 0, 0x200, 0x60},   {9, 0, 0x20, 0x260},
        {12, 0, 0x220, 0x60},     {1, 3280, 0x20, 0x40}, {2, 3280, 0, 0x60},    {1, 5, 0x20, 0x20},
        {4, 3286, 0, 0x40},       {5, 3286, 0x40, 0},    {14, 3498, 0, 0x40},   {15, 3498, 0x40, 0},
        {23, 3770, 0, 0x40},      {26, 3770, 0, 0},      {255, 0, 0x20, 0x20},
    };
    Tile* tile = TileAt(1, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        tile->m_foreground = c.foreground;
        tile->m_flags = c.flagsBefore;
        ZezuUpdatePacket packet = TileRecord(ZEZU_MECHANISM_EVENT, 1, 1);
        packet.byte3 = c.kind;
        DispatchRecord(packet);
        EXPECT_EQ(tile->m_flags, c.flagsAfter);
    }
    // A tile outside the map is no tile.
    ZezuUpdatePacket outside = TileRecord(ZEZU_MECHANISM_EVENT, kWorldSide, 0);
    outside.byte3 = 7;
    DispatchRecord(outside);

    // With the items known: a switch plays its item's sound, the charged block blows up into its
    // remains.
    testsupport::ItemsDatBuilder items;
    items.Item(3280).extraFile = "audio/switch_test.wav";
    items.Item(3724);
    items.Item(3726);
    ASSERT_TRUE(items.LoadInto(*GetItemInfoManager()));
    WorldCamera* camera = GameLogic()->GetWorldCamera();
    camera->m_viewSize = {1000.0f, 1000.0f};
    camera->m_pos = {0.0f, 0.0f};
    auto mechanism = [&](uint8_t kind) {
        ZezuUpdatePacket packet = TileRecord(ZEZU_MECHANISM_EVENT, 1, 1);
        packet.byte3 = kind;
        DispatchRecord(packet);
    };
    tile->m_foreground = 3280;
    mechanism(2);
    EXPECT_TRUE(Played(m_audio, "audio/switch_test.wav"));
    tile->m_foreground = 3724;
    mechanism(22);
    EXPECT_EQ(tile->m_foreground, 3726);
    EXPECT_TRUE(Played(m_audio, "audio/bigboom.wav"));
    testsupport::ClearItemDatabase();
}

TEST_F(WorldEventsTest, AHitOnTheSwitchedOnBurstingTileBurstsWhenAnAvatarStruckIt)
{
    constexpr uint16_t kBursting = 6398;
    constexpr int32_t kBurst = 255;
    testsupport::ItemsDatBuilder items;
    items.Place(kBursting, 17);
    ASSERT_TRUE(items.LoadInto(*GetItemInfoManager()));
    AddAvatar(5, "Ann");
    struct Case {
        const char* name;
        uint16_t flags;
        int32_t netID;
        bool bursts;
    };
    const Case cases[] = {
        {"switched on, hit by an avatar", TILEFLAG_ON, 5, true},
        {"switched off", 0, 5, false},
        {"a hit of no avatar", TILEFLAG_ON, -1, false},
    };
    Tile* tile = TileAt(2, 2);
    ParticleManager& particles = *GameLogic()->GetWorldRenderer()->GetParticleManager();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int burstsBefore = testsupport::CountLegacyParticles(particles, kBurst);
        m_audio.played.clear();
        tile->m_foreground = kBursting;
        tile->m_flags = c.flags;
        ZezuUpdatePacket hit = TileRecord(ZEZU_TILE_HIT, 2, 2);
        hit.netID = c.netID;
        DispatchRecord(hit);
        EXPECT_EQ(Played(m_audio, "audio/blorb.wav"), c.bursts);
        EXPECT_EQ(testsupport::CountLegacyParticles(particles, kBurst) > burstsBefore, c.bursts);
    }
    testsupport::ClearItemDatabase();
}

TEST_F(WorldEventsTest, ARobotsTileRecordGivesTheRobotItsNewCommands)
{
    constexpr uint16_t kRobot = 70;
    constexpr uint32_t kRight = 71;
    constexpr uint32_t kLeft = 73;
    testsupport::ItemsDatBuilder items;
    items.Place(kRobot, 113).commandValues = {0x100 | 0x80 | 0x40, 0, 10, 2, 3, 4, -8, 0, 0, 0, 0, 0, 500, 0, 0};
    items.Place(kRight, 114).commandValues = {0x4, static_cast<int32_t>(kLeft), 50, 2000, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1000, 0};
    items.Place(kLeft, 114).commandValues = {0x2, static_cast<int32_t>(kRight), 50, 2000, -1, 0, 0, 0, 0, 0, 0, 0, 0, 1000, 0};
    ASSERT_TRUE(items.LoadInto(*GetItemInfoManager()));
    World* world = GameLogic()->GetWorld();
    Tile* tile = TileAt(3, 3);
    tile->SetForeground(kRobot, 0, world, false);
    RobotList& robots = *GameLogic()->GetWorldRenderer()->GetRobotList();
    robots.RegisterAll(GameLogic()->GetTileMap());
    ASSERT_EQ(robots.GetRobots().size(), 1u);
    ASSERT_TRUE(robots.GetRobots()[0]->m_commands.empty());

    // The server's record of the same robot with one command to the right.
    tile->m_extra->m_entries.push_back({"", 0, 0, kRight, 0});
    int size = 0;
    ASSERT_TRUE(tile->Serialize(nullptr, 0, &size, true, world, kFormClient, world->m_version));
    std::vector<uint8_t> record(static_cast<size_t>(size));
    int offset = 0;
    ASSERT_TRUE(tile->Serialize(record.data(), size, &offset, true, world, kFormClient, world->m_version));
    tile->m_extra->m_entries.clear();
    DispatchRecord(TileRecord(ZEZU_TILE_UPDATE, 3, 3), record);
    // The command and its mirror that brings the robot back.
    ASSERT_EQ(robots.GetRobots().size(), 1u);
    EXPECT_EQ(robots.GetRobots()[0]->m_commands.size(), 2u);
    testsupport::ClearItemDatabase();
}

// A tile change that places or takes away a range item (6142) or a row item (9270) has the range
// outlines built again; other tiles leave them alone.
TEST_F(WorldEventsTest, ATileChangeOfARangeItemRebuildsTheRangeOutlines)
{
    constexpr uint16_t kRangeItem = 6142;
    constexpr uint16_t kBlock = 2;
    testsupport::ItemsDatBuilder items;
    items.Place(kBlock, 17);
    ItemInfo& range = items.Place(kRangeItem, 17);
    range.effectRange = 2;
    range.collisionType = 0;
    ASSERT_TRUE(items.LoadInto(*GetItemInfoManager()));
    const OutlineLists& outlines = GameLogic()->GetWorldRenderer()->GetOutlineLists();
    const auto change = [&](int32_t x, int32_t item) {
        ZezuUpdatePacket packet = TileRecord(ZEZU_TILE_CHANGE, x, 3);
        packet.value = item;
        packet.netID = -1;
        DispatchRecord(packet);
        Frame();
    };
    change(1, kBlock);
    EXPECT_TRUE(outlines.range.empty());
    change(4, kRangeItem);
    EXPECT_FALSE(outlines.range.empty()) << "placed";
    const size_t placed = outlines.range.size();
    change(1, 0);
    EXPECT_EQ(outlines.range.size(), placed);
    change(4, 0);
    EXPECT_TRUE(outlines.range.empty()) << "taken away";
    testsupport::ClearItemDatabase();
}

TEST_F(WorldEventsTest, TileRecordsRefreshTheItemsMovingInTheirTiles)
{
    constexpr uint16_t kItemList = 3002;
    constexpr int32_t kSwimmer = 3030;
    testsupport::ItemsDatBuilder items;
    items.Place(kItemList, 63).collisionType = 0;
    items.Place(kSwimmer, 17);
    ASSERT_TRUE(items.LoadInto(*GetItemInfoManager()));
    const TileBoundEffectPool& pool = GameLogic()->GetWorldRenderer()->GetTileEffects();
    auto active = [&pool] {
        return std::count_if(pool.GetEffects().begin(), pool.GetEffects().end(),
                             [](const TileBoundEffect& effect) { return effect.active; });
    };
    // A tile record: foreground, background, parent, flags (0x1: an extra of type 25 with its
    // flags byte and its list of item and weight pairs follows).
    auto record = [](uint16_t foreground, const std::vector<int32_t>& pairs) {
        testsupport::RecordBytes bytes;
        bytes.U16(foreground).U16(0).U16(0).U16(foreground != 0 ? 0x1 : 0);
        if (foreground != 0) {
            bytes.U8(25).U8(0).U32(static_cast<uint32_t>(pairs.size()));
            for (int32_t value : pairs)
                bytes.I32(value);
        }
        return bytes;
    };
    ZezuUpdatePacket one = TileRecord(ZEZU_TILE_UPDATE, 2, 2);
    DispatchRecord(one, record(kItemList, {kSwimmer, 20, kSwimmer, 30}).Get());
    EXPECT_EQ(active(), 2);
    DispatchRecord(one, record(kItemList, {kSwimmer, 20}).Get());
    EXPECT_EQ(active(), 1) << "the tile's items are made again from its new list";
    DispatchRecord(one, record(0, {}).Get());
    EXPECT_EQ(active(), 0) << "a list taken away takes its items with it";

    testsupport::RecordBytes list;
    list.I32(5).I32(5).Bytes(record(kItemList, {kSwimmer, 20, kSwimmer, 25, kSwimmer, 40}).Get());
    list.I32(6).I32(5).Bytes(record(0, {}).Get());
    list.I32(-1);
    DispatchRecord(MakeZezuPacket(ZEZU_TILE_UPDATES), list.Get());
    EXPECT_EQ(active(), 3);
    testsupport::ClearItemDatabase();
}

TEST_F(WorldEventsTest, AProducerTilesRecordShowsItsOccupantAndANewBatchStartsItAgain)
{
    constexpr uint16_t kProducerTile = 5530;
    constexpr int32_t kSwimmer = 3030;
    testsupport::ItemsDatBuilder items;
    items.Place(kProducerTile, 109).collisionType = 0;
    items.Place(kSwimmer, 17);
    ASSERT_TRUE(items.LoadInto(*GetItemInfoManager()));
    World* world = GameLogic()->GetWorld();
    const TileBoundEffectPool& pool = GameLogic()->GetWorldRenderer()->GetTileEffects();
    auto active = [&pool] {
        return std::count_if(pool.GetEffects().begin(), pool.GetEffects().end(),
                             [](const TileBoundEffect& effect) { return effect.active; });
    };
    std::vector<VariantList>& particles = WatchCalls("OnParticleEffect");
    // The server's record of a producer tile whose occupant is `item` of `weight`, in batch `batch`,
    // written from a tile of its own so that the tile it is sent for still holds what it held.
    Tile* writer = TileAt(6, 6);
    writer->SetForeground(kProducerTile, 0, world, false);
    auto record = [&](uint32_t item, uint32_t weight, uint32_t batch) {
        ProducerRecord& producer = *writer->m_extra->m_producer;
        producer.m_valueA = item;
        producer.m_valueB = weight;
        producer.m_batchID = batch;
        int size = 0;
        EXPECT_TRUE(writer->Serialize(nullptr, 0, &size, true, world, kFormClient, world->m_version));
        std::vector<uint8_t> bytes(static_cast<size_t>(size));
        int offset = 0;
        EXPECT_TRUE(writer->Serialize(bytes.data(), size, &offset, true, world, kFormClient, world->m_version));
        return bytes;
    };
    const ZezuUpdatePacket update = TileRecord(ZEZU_TILE_UPDATE, 2, 2);
    struct Step {
        const char* name;
        uint32_t item;
        uint32_t batch;
        int shown;
        bool restarted;
    };
    const Step steps[] = {
        {"the occupant arrives in the first batch", kSwimmer, 1, 1, true},
        {"the same record again changes nothing", kSwimmer, 1, 1, false},
        {"a new batch starts it again", kSwimmer, 2, 1, true},
        {"batch 0 starts nothing", kSwimmer, 0, 1, false},
        {"the occupant goes", 0, 0, 0, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        particles.clear();
        DispatchRecord(update, record(step.item, 40, step.batch));
        ASSERT_EQ(active(), step.shown);
        const TileBoundEffect* entry = GameLogic()->GetWorldRenderer()->GetTileEffects().FindAtTile(2, 2);
        const CL_Vec2<float> at = entry ? CL_Vec2<float>{entry->x, entry->y} : CL_Vec2<float>{};
        Frame();
        ASSERT_EQ(particles.size(), step.restarted ? 1u : 0u);
        if (step.restarted) {
            ASSERT_NE(entry, nullptr);
            EXPECT_EQ(entry->itemId, kSwimmer);
            EXPECT_EQ(entry->weight, 40);
            EXPECT_EQ(particles[0].Get(0).GetUint32(), 46u);
            EXPECT_EQ(particles[0].Get(1).GetVector2(), at) << "where the restarted occupant stands";
        }
    }
    // A record that makes the producer another tile takes its occupant away.
    DispatchRecord(update, record(kSwimmer, 40, 3));
    ASSERT_EQ(active(), 1);
    testsupport::RecordBytes empty;
    empty.U16(0).U16(0).U16(0).U16(0);
    DispatchRecord(update, empty.Get());
    EXPECT_EQ(active(), 0) << "no producer, no occupant";
    testsupport::ClearItemDatabase();
}

TEST_F(WorldEventsTest, SteamSourcesSendPulsesAndAStopEndsTheOneWaitingOnItsTile)
{
    constexpr int32_t kValve = 3280;
    testsupport::ItemsDatBuilder items;
    items.Place(kValve, 69).collisionType = 0;
    ASSERT_TRUE(items.LoadInto(*GetItemInfoManager()));
    const SteamManager& steam = *GameLogic()->GetWorldRenderer()->GetSteamManager();
    auto mechanism = [&](uint8_t kind, int32_t x, int32_t y) {
        ZezuUpdatePacket packet = TileRecord(ZEZU_MECHANISM_EVENT, x, y);
        packet.byte3 = kind;
        DispatchRecord(packet);
    };
    struct Live {
        int32_t x;
        int32_t y;
        uint8_t direction;
        bool operator==(const Live&) const = default;
    };
    auto livePulses = [&] {
        std::vector<Live> live;
        for (const SteamPulse& pulse : steam.GetPulses()) {
            if (pulse.life != 0)
                live.push_back({pulse.x, pulse.y, pulse.direction});
        }
        return live;
    };

    // Each source kind sends its pulse out of its tile in its own direction.
    struct Source {
        uint8_t kind;
        int32_t x;
        uint8_t direction;
    };
    const Source sources[] = {{0, 1, 1}, {16, 2, 3}, {18, 3, 0}, {19, 4, 2}};
    std::vector<Live> expected;
    for (const Source& source : sources) {
        mechanism(source.kind, source.x, 5);
        expected.push_back({source.x, 5, source.direction});
    }
    const std::vector<Live> started = livePulses();
    EXPECT_EQ(started.size(), expected.size());
    for (const Live& pulse : expected)
        EXPECT_NE(std::find(started.begin(), started.end(), pulse), started.end()) << pulse.x;
    // Kinds beside the sources start no pulse.
    for (const uint8_t kind : {1, 15, 17, 20})
        mechanism(kind, 7, 7);
    EXPECT_EQ(livePulses().size(), expected.size());

    // A pulse held by a closed valve waits there until the stop reaches its tile.
    TileAt(6, 2)->m_foreground = kValve;
    mechanism(18, 6, 2);
    RunFor(150);
    auto onValve = [&] {
        const auto live = livePulses();
        return std::count_if(live.begin(), live.end(), [](const Live& pulse) { return pulse.x == 6 && pulse.y == 2; });
    };
    ASSERT_EQ(onValve(), 1);
    RunFor(150);
    ASSERT_EQ(onValve(), 1) << "still held by the valve";
    mechanism(17, 6, 2);
    RunFor(150);
    EXPECT_EQ(onValve(), 0);
    testsupport::ClearItemDatabase();
}

TEST_F(WorldEventsTest, AvatarsPointAtTilesAndReactToWorldNpcs)
{
    NetAvatar* ann = AddAvatar(2, "Ann");
    ann->m_pos = {100.0f, 64.0f};
    ann->m_renderData.m_scale = {1.0f, 1.0f};
    ann->m_renderData.SyncFromOwner(*ann);
    ZezuUpdatePacket point = MakeZezuPacket(ZEZU_TILE_POINTING);
    point.netID = 2;
    point.tileX = 1;
    DispatchRecord(point);
    EXPECT_EQ(ann->m_renderData.m_animState, 18);
    EXPECT_EQ(ann->m_renderData.m_frontArmAngle, 135.0f);
    EXPECT_TRUE(ann->m_bFacingLeft);
    point.byte3 = 2;
    DispatchRecord(point);
    EXPECT_EQ(ann->m_renderData.m_animState, 0);

}

// The avatar events of the world NPC record start the render state's own animations and timers, which
// then run their course over the frames that follow.
TEST_F(WorldEventsTest, AvatarEventsRunTheirAnimationsOverTheFollowingFrames)
{
    NetAvatar* ann = AddAvatar(2, "Ann");
    ann->m_pos = {100.0f, 64.0f};
    WorldCamera* camera = GameLogic()->GetWorldCamera();
    camera->m_viewSize = {1000.0f, 1000.0f};
    camera->m_pos = {0.0f, 0.0f};
    const auto event = [&](uint8_t kind, uint8_t value) {
        ZezuUpdatePacket npc = MakeZezuPacket(ZEZU_WORLD_NPC);
        npc.byte3 = 5;
        npc.byte1 = kind;
        npc.byte2 = value;
        npc.tileX = 2;
        DispatchRecord(npc);
    };
    const AvatarRenderData& look = ann->m_renderData;
    // Frames in which `held` holds, of the next `frames`.
    const auto framesHolding = [&](int frames, const std::function<bool()>& held) {
        int holding = 0;
        for (int i = 0; i < frames; ++i) {
            Frame();
            holding += held() ? 1 : 0;
        }
        return holding;
    };
    Frame();

    // A belch of three goes on for its three belches, each a fifth of a second or more, with its sound.
    m_audio.played.clear();
    event(9, 3);
    EXPECT_TRUE(Played(m_audio, "audio/belch1.wav"));
    EXPECT_EQ(framesHolding(25, [&] { return look.m_animState == 21; }), 25);
    EXPECT_TRUE(RunUntil([&] { return look.m_animState != 21; })) << "the belch ends";

    // Eating raises the back arm to the mouth and chews for seconds.
    event(2, 0);
    EXPECT_EQ(framesHolding(60, [&] { return look.m_animState == 24; }), 60);
    EXPECT_EQ(look.m_animStep, 1) << "the hand reached the mouth";
    // Another eating event while the hand comes down from the mouth starts the meal again: the
    // avatar eats on for seconds, where the first meal would end within a second.
    EXPECT_TRUE(RunUntil([&] { return look.m_animStep == 2; })) << "the hand leaves the mouth";
    event(2, 0);
    EXPECT_EQ(framesHolding(100, [&] { return look.m_animState == 24; }), 100);

    // The two effect timers count down from the event's value: tenths of a second, and seconds.
    event(3, 15);
    EXPECT_EQ(framesHolding(80, [&] { return look.m_effectTimerB > 0.0f; }), 80);
    EXPECT_TRUE(RunUntil([&] { return look.m_effectTimerB == 0.0f; }, 20)) << "timer B runs out after 1.5 s";
    m_audio.played.clear();
    event(4, 2);
    EXPECT_TRUE(Played(m_audio, "audio/barf.wav"));
    EXPECT_EQ(ann->GetFaceExpression(), 21u);
    EXPECT_EQ(framesHolding(115, [&] { return look.m_effectTimerA > 0.0f; }), 115);
    EXPECT_TRUE(RunUntil([&] { return look.m_effectTimerA == 0.0f; }, 20)) << "timer A runs out after 2 s";
}

TEST_F(WorldEventsTest, ActivatedTilesFollowTheirSlotsAndTheLitTile)
{
    NetAvatar* local = AddAvatar(1, "Me");
    Tile* first = TileAt(1, 1);
    first->m_foreground = 1694;
    Tile* second = TileAt(2, 1);
    second->m_foreground = 4738;
    Tile* plain = TileAt(3, 1);
    plain->m_foreground = 2;
    Tile* lamp = TileAt(4, 1);
    lamp->m_foreground = 4742;
    auto send = [&](uint8_t kind, int32_t netID, int32_t x, int32_t y) {
        ZezuUpdatePacket packet = TileRecord(ZEZU_ACTIVATED_TILES, x, y);
        packet.byte3 = kind;
        packet.netID = netID;
        DispatchRecord(packet);
    };
    // Without a local player nothing is kept.
    send(0, 0, 1, 1);
    EXPECT_EQ(first->m_flags & TILEFLAG_ON, 0);
    GameLogic()->SetLocalPlayer(local);

    send(0, 0, 1, 1);
    EXPECT_NE(first->m_flags & TILEFLAG_ON, 0);
    // A tile of another item leaves the slot as it was; a new tile of the slot releases the old one.
    send(0, 0, 3, 1);
    EXPECT_EQ(local->m_touchedTiles.GetSlotTile(0), first);
    send(0, 0, 2, 1);
    EXPECT_EQ(first->m_flags & TILEFLAG_ON, 0);
    EXPECT_NE(second->m_flags & TILEFLAG_ON, 0);
    send(0, 5, 1, 1);
    EXPECT_EQ(first->m_flags & TILEFLAG_ON, 0);
    send(4, 0, 4, 1);
    EXPECT_NE(lamp->m_flags & TILEFLAG_ON, 0);
    send(3, 0, 6, 7);
    EXPECT_EQ(GameLogic()->GetActivatedTiles().pendingX, 6);

    // Net id -1 lets go of everything, the lit tile too.
    send(0, -1, 0, 0);
    EXPECT_EQ(second->m_flags & TILEFLAG_ON, 0);
    EXPECT_EQ(lamp->m_flags & TILEFLAG_ON, 0);
    EXPECT_EQ(local->m_touchedTiles.GetSlotTile(0), nullptr);
    EXPECT_EQ(local->m_touchedTiles.GetMarkerTile(), nullptr);

    // The flame sounds when it goes on, not while it stays on.
    auto flame = [&](int32_t on) {
        ZezuUpdatePacket packet = MakeZezuPacket(ZEZU_ACTIVATED_TILES);
        packet.byte3 = 1;
        packet.tileX = on;
        DispatchRecord(packet);
    };
    // The whole world is in view, so every sound is heard.
    WorldCamera* camera = GameLogic()->GetWorldCamera();
    camera->m_viewSize = {1000.0f, 1000.0f};
    camera->m_pos = {0.0f, 0.0f};
    local->m_pos = {100.0f, 100.0f};
    m_audio.played.clear();
    flame(1);
    flame(1);
    EXPECT_EQ(m_audio.played.size(), 1u);
    EXPECT_TRUE(Played(m_audio, "audio/flame_go.wav"));
    EXPECT_TRUE(local->m_touchedTiles.IsFlameOn());
}

TEST_F(WorldEventsTest, TheItemLocatorStartsAndStops)
{
    ZezuUpdatePacket locate = MakeZezuPacket(ZEZU_ITEM_LOCATOR);
    locate.netID = 242;
    locate.byte1 = 3;
    DispatchRecord(locate);
    ASSERT_NE(GameLogic()->GetWorldRenderer(), nullptr);
    const ItemLocator& locator = GameLogic()->GetWorldRenderer()->GetItemLocator();
    EXPECT_TRUE(locator.m_bActive);
    EXPECT_EQ(locator.m_itemId, 242);
    EXPECT_EQ(locator.m_mode, 3);
    EXPECT_EQ(locator.m_effectSlot, -1);
    EXPECT_EQ(locator.m_deadline, GetWorldTick() + 30000u);
    locate.netID = 0;
    DispatchRecord(locate);
    EXPECT_FALSE(locator.m_bActive);
    EXPECT_EQ(locator.m_itemId, 242);
}

TEST_F(WorldEventsTest, PickUpsAndThrowsFlyAsItemEffects)
{
    testsupport::WorldBlobBuilder blob(kWorldSide, kWorldSide);
    blob.Name("OBJECTS");
    blob.AddObject({2, 64.0f, 64.0f, 3, 0, 1});
    blob.AddObject({2, 96.0f, 64.0f, 4, 0, 2});
    const std::vector<uint8_t> bytes = blob.Build();
    auto world = std::make_unique<World>();
    ASSERT_TRUE(world->LoadFromMem(bytes.data(), bytes.size(), kFormClient));
    GameLogic()->CreateWorld(std::move(world));
    NetAvatar* local = AddAvatar(1, "Me");
    AddAvatar(2, "Ann");
    GameLogic()->SetLocalPlayer(local);
    const std::list<ItemEffect>& effects = GameLogic()->GetEffectManager()->GetEffects();
    auto change = [&](int32_t who, int32_t object, int32_t thrower) {
        ZezuUpdatePacket packet = MakeZezuPacket(ZEZU_OBJECT_CHANGE);
        packet.netID = who;
        packet.value = object;
        packet.targetNetID = thrower;
        packet.valueF = 1.0f;
        packet.posX = 200.0f;
        packet.posY = 64.0f;
        DispatchRecord(packet);
    };
    // The local player's pick-up flies into the HUD, another player's to that player.
    change(1, 1, -1);
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects.back().m_mode, 0);
    EXPECT_EQ(effects.back().m_count, 3);
    change(2, 2, -1);
    ASSERT_EQ(effects.size(), 2u);
    EXPECT_EQ(effects.back().m_mode, 1);
    EXPECT_EQ(effects.back().m_netID, 2);
    // A new object thrown by a player flies from that player; one thrown by nobody known does not.
    change(-1, 2, 2);
    ASSERT_EQ(effects.size(), 3u);
    EXPECT_EQ(effects.back().m_mode, 2);
    change(-1, 2, 77);
    EXPECT_EQ(effects.size(), 3u);
}

TEST_F(WorldEventsTest, LeavingAWorldTakesItsPlayersGameAndGui)
{
    NetAvatar* local = AddAvatar(1, "Me");
    AddAvatar(2, "Ann");
    GameLogic()->SetLocalPlayer(local);
    StartGame(2, 0);
    TileAt(1, 1)->m_foreground = 1694;
    ZezuUpdatePacket activate = TileRecord(ZEZU_ACTIVATED_TILES, 1, 1);
    DispatchRecord(activate);
    Root()->AddEntity(new Entity("ToolSelectMenu"));
    Root()->AddEntity(new Entity("GameMenu"));
    // The store and the community hub, each a panel with its scrolled page, open in the world's GUI.
    Entity* worldGui = Root()->AddEntity(new Entity("WorldSpecificGUI"));
    Entity* store = worldGui->AddEntity(new Entity("StoreContainer"));
    GetScreensOverWorld().Open(OverWorldScreen::kTabbedStore, store);
    for (Entity* parent : {store, worldGui}) {
        const char* menu = parent == store ? "StoreMenu" : "CommunityHubMenu";
        parent->AddEntity(new Entity(menu))->AddEntity(new Entity("scroll"))->AddEntity(new Entity("scroll_child"));
    }
    TextManager* texts = GameLogic()->GetTextManager();
    ASSERT_NE(texts->AddTileText(*TileAt(1, 1), "sign", true, false, 1, false), nullptr);
    texts->SetPersistentMessage(TileAt(2, 2)->m_index, "npc", true, true, 1);

    // Another world keeps the GUI and the frozen NPC message but none of the players, the game, the
    // texts standing in the old world or the store and hub menus.
    GameLogic()->CreateWorld();
    EXPECT_TRUE(texts->GetBubbles().empty());
    EXPECT_NE(texts->GetPersistentMessage(), nullptr);
    EXPECT_EQ(GameLogic()->GetNetObjectManager()->GetObjectCount(), 0u);
    EXPECT_EQ(GameLogic()->GetLocalPlayer(), nullptr);
    EXPECT_FALSE(GameLogic()->GetTeamGameState()->active);
    EXPECT_EQ(GameLogic()->GetActivatedTiles().pendingX, ActivatedTiles::kNoTile);
    EXPECT_NE(Root()->GetEntityByName("ToolSelectMenu"), nullptr);
    EXPECT_NE(Root()->GetEntityByName("StoreMenuClosing"), nullptr);
    EXPECT_NE(Root()->GetEntityByName("CommunityHubMenuClosing"), nullptr);

    // Leaving for the menus takes the world's GUI too.
    GameLogic()->DestroyWorld(false);
    EXPECT_EQ(Root()->GetEntityByName("ToolSelectMenu"), nullptr);
    EXPECT_EQ(Root()->GetEntityByName("GameMenu"), nullptr);
}

TEST_F(WorldEventsTest, ANewWorldClosesTheWorldSelectMenuAndZoomsByItsCameraLock)
{
    std::vector<VariantList>& zooms = WatchCalls("OnZoomCamera");
    Root()->AddEntity(new Entity("WorldSelectMenu"));
    GameLogic()->CreateWorld();
    EXPECT_EQ(Root()->GetEntityByName("WorldSelectMenu"), nullptr);
    GameLogic()->m_nextCameraLock.set = 1;
    GameLogic()->m_nextCameraLock.zoomX = 1.5f;
    GameLogic()->CreateWorld();
    ASSERT_EQ(zooms.size(), 2u);
    EXPECT_EQ(zooms[0].Get(0).GetFloat(), 10000.0f);
    EXPECT_EQ(zooms[1].Get(0).GetFloat(), GetDefaultZoom() * 1.5f);
    EXPECT_EQ(zooms[1].Get(1).GetUint32(), 1000u);
}

}  // namespace
