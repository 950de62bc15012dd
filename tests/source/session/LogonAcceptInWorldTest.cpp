// A logon accept that reaches the player in a world (a server that sends the player on keeps the
// world until the new server sends one). A renewal of the item data is asked for at once, but the
// looks made from the old data (tile sheets, render objects, cached sounds) stay while the world
// draws with them, and the server's records of the same batch reach the live worn objects of the
// players they name; the looks are made anew when the world ends. No item database moves records
// under a world: a renewed one of another record count ends the world first, and a cached one is left
// unread. Every frame is drawn, so render objects still pointing at moved item records would show
// under the sanitizer. A database the load refuses ends nothing, and one read in place leaves the looks
// made from the old records to the end of the world it came in.
#include "engine/core/VariantList.h"
#include "source/App.h"
#include "source/avatar/AvatarRenderData.h"
#include "source/avatar/AvatarRenderObjectRegistry.h"
#include "source/avatar/NetAvatar.h"
#include "source/avatar/NetObjectManager.h"
#include "source/items/ItemInfoManager.h"
#include "source/items/ItemsAccess.h"
#include "source/session/GameLogicComponent.h"
#include "source/session/ZezuUpdatePacket.h"
#include "source/world/Tile.h"
#include "source/world/TileSheetManager.h"
#include "source/world/World.h"
#include "source/world/WorldTileMap.h"
#include "tests/support/game/DemoGameSession.h"
#include "tests/support/game/HostileServerTest.h"
#include "tests/support/game/SoundRecorder.h"
#include "tests/support/game/WorldBlobBuilder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int32_t kOtherNetID = 2;
// A cape whose render flags give it a generic object of the registry, which draws from its record.
constexpr int32_t kCape = 40;
// An item only the newer database has: its records do not fit where the older ones were.
constexpr int32_t kNewItem = 600;
constexpr int32_t kStruckX = 6;
constexpr int32_t kStruckY = 4;

class LogonAcceptInWorldTest : public testsupport::HostileServerTest {
protected:
    LogonAcceptInWorldTest() { EXPECT_TRUE(WorldItems().LoadInto(*GetItemInfoManager())); }

    static testsupport::ItemsDatBuilder WorldItems()
    {
        testsupport::ItemsDatBuilder items = FixtureItems();
        ItemInfo& cape = items.Item(kCape);
        cape.bodyPart = kSlotBack;
        cape.renderFlags = 0x2;
        cape.textureFile = "tiles_page1.hxtex";
        return items;
    }

    static testsupport::ItemsDatBuilder NewerItems()
    {
        testsupport::ItemsDatBuilder items = WorldItems();
        items.Item(kNewItem).textureFile = "tiles_page1.hxtex";
        return items;
    }

    NetAvatar* Other() { return GameLogic()->GetNetObjectManager()->GetObjectByNetID(kOtherNetID); }

    void DressOtherInTheCape()
    {
        testsupport::DemoOutfit outfit{};
        outfit.clothes[kSlotBack] = kCape;
        outfit.skin = 0x8AB4E6FF;
        testsupport::SendDemoClothing(m_server, kOtherNetID, outfit);
    }

    // The other player in the cape beside a block, all drawn.
    void MeetTheOtherPlayer()
    {
        testsupport::SendDemoSpawn(m_server, kOtherNetID, "Ann", 160.0f, 64.0f, false);
        DressOtherInTheCape();
        m_server.SendTileChange(kStruckX, kStruckY, kBlock);
        ASSERT_TRUE(RunUntil([&] { return OtherWearsTheLiveCape(); }))
            << "the other player in the cape";
        ASSERT_TRUE(RunUntil([&] { return TileAt(kStruckX, kStruckY)->m_foreground == kBlock; })) << "the block";
    }

    // The other player's strike at the block: a hit, then the punch that takes it.
    void SendStrikesOfTheOther()
    {
        ZezuUpdatePacket hit = MakeZezuPacket(ZEZU_TILE_HIT);
        hit.netID = kOtherNetID;
        hit.tileX = kStruckX;
        hit.tileY = kStruckY;
        m_server.SendPacket(hit);
        m_server.SendTileChange(kStruckX, kStruckY, kFist, kOtherNetID);
    }

    Tile* TileAt(int32_t x, int32_t y) { return GameLogic()->GetWorld()->GetTileMap()->GetTile(x, y); }

    bool OtherWearsTheLiveCape()
    {
        if (!GameLogic()->GetWorld() || !Other())
            return false;
        const std::vector<AvatarRenderObject*>& worn = Other()->m_renderData.m_renderObjects;
        return worn.size() == 1 && worn[0] == GetAvatarRenderObjectRegistry()->Get(kCape);
    }

    // A world the server sends after the first, with the local player in it.
    void ReturnToAWorld(const std::string& name = "AGAIN")
    {
        testsupport::WorldBlobBuilder blob(kWorldWidth, kWorldHeight);
        blob.Name(name);
        m_server.SendWorld(blob.Build());
        testsupport::SendDemoSpawn(m_server, kLocalNetID, "Local", 64.0f, 64.0f, true);
        ASSERT_TRUE(RunUntil([&] {
            return GameLogic()->GetWorld() && GameLogic()->GetWorld()->GetName() == name && GameLogic()->GetLocalPlayer();
        })) << "the world sent again";
    }

    void LeaveTheWorld()
    {
        m_server.SendCall(VariantListFromTwo(VariantFromString("OnRequestWorldSelectMenu"), VariantFromString("")));
    }
};

TEST_F(LogonAcceptInWorldTest, ARenewalLeavesTheWorldsLooksToItsEndAndTheSameBatchReachesLiveObjects)
{
    testsupport::SoundRecorder sounds;
    EnterWorld();
    MeetTheOtherPlayer();
    TileSheetManager* sheets = m_app->GetTileSheetManager();
    ASSERT_GT(sheets->GetSlotCount(), 0u) << "the world drew its sheets";
    const uint32_t generation = GetAvatarRenderObjectRegistryGeneration();

    // One batch: the renewing logon accept, then records that reach the other player's worn objects.
    m_server.SendLogonAccept("proto=150", NewerItems().Hash(), "127.0.0.1");
    SendStrikesOfTheOther();
    DressOtherInTheCape();
    ASSERT_TRUE(RunUntil([&] { return TileAt(kStruckX, kStruckY)->m_foreground == 0; })) << "the strikes";
    EXPECT_NE(m_server.FindText("action|refresh_item_data"), nullptr) << "the renewal is asked for at once";
    EXPECT_TRUE(AnswersPing());
    EXPECT_EQ(GetAvatarRenderObjectRegistryGeneration(), generation) << "the render objects the world wears stay";
    EXPECT_EQ(sounds.cacheClears, 0) << "the world's sounds play on";
    EXPECT_GT(sheets->GetSlotCount(), 0u) << "the world's sheets stay";
    EXPECT_TRUE(OtherWearsTheLiveCape());

    LeaveTheWorld();
    ASSERT_TRUE(RunUntil([&] { return GameLogic()->GetWorld() == nullptr; })) << "the world left";
    EXPECT_EQ(GetAvatarRenderObjectRegistryGeneration(), generation + 1) << "made anew from the new data";
    EXPECT_EQ(sounds.cacheClears, 1);
    EXPECT_EQ(sheets->GetSlotCount(), 0u);
    EXPECT_EQ(CountLogged("The item looks are made anew from the renewed data when the world ends"), 1u);
    RunFor(500);
    EXPECT_EQ(GetAvatarRenderObjectRegistryGeneration(), generation + 1) << "once";
    EXPECT_EQ(sounds.cacheClears, 1);
}

// Two renewing logon accepts in one batch, then the server sends the next world straight away: the
// looks are made anew once, as that world begins, and the next world's players wear the rebuilt
// objects; a renewal in that world waits for its end again, and the frames between drop nothing.
TEST_F(LogonAcceptInWorldTest, RenewalsOfOneWorldAreDroppedOnceWhenTheServerSendsTheNext)
{
    testsupport::SoundRecorder sounds;
    EnterWorld();
    MeetTheOtherPlayer();
    const uint32_t generation = GetAvatarRenderObjectRegistryGeneration();
    m_server.SendLogonAccept("proto=150", NewerItems().Hash(), "127.0.0.1");
    m_server.SendLogonAccept("proto=150", NewerItems().Hash() + 1, "127.0.0.1");
    ASSERT_TRUE(RunUntil([&] { return CountTexts("action|refresh_item_data") == 2; })) << "both renewals asked for";
    RunFor(300);
    EXPECT_EQ(GetAvatarRenderObjectRegistryGeneration(), generation) << "nothing dropped under the world";
    EXPECT_EQ(sounds.cacheClears, 0);
    EXPECT_TRUE(OtherWearsTheLiveCape());

    testsupport::WorldBlobBuilder next(kWorldWidth, kWorldHeight);
    next.Name("NEXT");
    m_server.SendWorld(next.Build());
    testsupport::SendDemoSpawn(m_server, kLocalNetID, "Local", 64.0f, 64.0f, true);
    ASSERT_TRUE(RunUntil([&] {
        return GameLogic()->GetWorld() && GameLogic()->GetWorld()->GetName() == "NEXT" && GameLogic()->GetLocalPlayer();
    })) << "the next world";
    EXPECT_EQ(GetAvatarRenderObjectRegistryGeneration(), generation + 1) << "made anew once, at the world's end";
    EXPECT_EQ(sounds.cacheClears, 1);
    MeetTheOtherPlayer();
    RunFor(500);
    EXPECT_EQ(GetAvatarRenderObjectRegistryGeneration(), generation + 1) << "dropped again in the next world";
    EXPECT_EQ(sounds.cacheClears, 1);
    EXPECT_TRUE(OtherWearsTheLiveCape());

    m_server.SendLogonAccept("proto=150", NewerItems().Hash() + 2, "127.0.0.1");
    ASSERT_TRUE(RunUntil([&] { return CountTexts("action|refresh_item_data") == 3; })) << "the third renewal";
    RunFor(300);
    EXPECT_EQ(GetAvatarRenderObjectRegistryGeneration(), generation + 1);
    EXPECT_TRUE(OtherWearsTheLiveCape());
    LeaveTheWorld();
    ASSERT_TRUE(RunUntil([&] { return GameLogic()->GetWorld() == nullptr; })) << "the world left";
    EXPECT_EQ(GetAvatarRenderObjectRegistryGeneration(), generation + 2);
    EXPECT_EQ(sounds.cacheClears, 2);
    EXPECT_EQ(CountLogged("The item looks are made anew from the renewed data when the world ends"), 2u);
    EXPECT_TRUE(AnswersPing());
}

// A database of another record count than the one in use moves or frees the records that render
// objects point at: one that comes after the world was left (unasked) takes the render objects the
// world left, and a renewal the server answers in a world ends the world first. One of the same count
// is read over the records in their places, and the world goes on.
TEST_F(LogonAcceptInWorldTest, ANewDatabaseIsReadOnlyWhereNoRenderObjectKeepsRecordsItMoves)
{
    struct Case {
        const char* what;
        bool renewalInTheWorld;
        int32_t lastItem;
        bool worldEnds;
        // A value of the block's record that tells each database from the others.
        uint16_t blockRarity;
    };
    EnterWorld();
    MeetTheOtherPlayer();
    size_t entries = CountTexts("action|enter_game");
    for (const Case c : {Case{"a database after the world", false, kNewItem, true, 1},
                         Case{"a renewal of as many records in the world", true, kNewItem, false, 2},
                         Case{"a renewal of more records in the world", true, 2 * kNewItem, true, 3}}) {
        SCOPED_TRACE(c.what);
        testsupport::SoundRecorder sounds;
        testsupport::ItemsDatBuilder newer = WorldItems();
        newer.Item(c.lastItem).textureFile = "tiles_page1.hxtex";
        newer.Item(kBlock).rarity = c.blockRarity;
        if (c.renewalInTheWorld) {
            const size_t refreshes = CountTexts("action|refresh_item_data");
            m_server.SendLogonAccept("proto=150", newer.Hash(), "127.0.0.1");
            ASSERT_TRUE(RunUntil([&] { return CountTexts("action|refresh_item_data") == refreshes + 1; }));
        } else {
            LeaveTheWorld();
            ASSERT_TRUE(RunUntil([&] { return GameLogic()->GetWorld() == nullptr; })) << "the world left";
        }
        const uint32_t generation = GetAvatarRenderObjectRegistryGeneration();
        const size_t worldEnds = CountLogged("arrived in a world drawn from");
        m_server.SendItemDatabase(newer);
        ASSERT_TRUE(RunUntil([&] { return GetItemInfoManager()->GetItem(kBlock)->rarity == c.blockRarity; })) << "read";
        ASSERT_EQ(GetItemInfoManager()->GetItemCount(), c.lastItem + 1);
        EXPECT_EQ(GameLogic()->GetWorld() != nullptr, !c.worldEnds);
        const bool renewalEndsTheWorld = c.renewalInTheWorld && c.worldEnds;
        EXPECT_EQ(CountLogged("arrived in a world drawn from") - worldEnds, renewalEndsTheWorld ? 1u : 0u);
        EXPECT_EQ(GetAvatarRenderObjectRegistryGeneration(), c.worldEnds ? generation + 1 : generation);
        EXPECT_EQ(sounds.cacheClears, renewalEndsTheWorld ? 1 : 0) << "a renewal's drop, when the world ended";
        if (c.renewalInTheWorld) {
            ++entries;
            EXPECT_TRUE(RunUntil([&] { return CountTexts("action|enter_game") == entries; })) << "entered again";
        }
        if (c.worldEnds) {
            // The next world is drawn from the new records.
            ReturnToAWorld();
            MeetTheOtherPlayer();
        }
        EXPECT_TRUE(AnswersPing());
        EXPECT_TRUE(OtherWearsTheLiveCape());
    }
}

// The cache holds a database other than the one in use (a server sent another since it was cached),
// and a logon accept announces the cached one: in the world it is left unread, and after the world
// it is read once the render objects the world left have gone.
TEST_F(LogonAcceptInWorldTest, TheCachedDatabaseIsReadOnlyWhereNoWorldAndNoRenderObjectUseTheOldRecords)
{
    constexpr const char* kLeftUnread = "The cached item database is not read while a world uses the current one";
    struct Case {
        const char* what;
        bool inTheWorld;
        int32_t lastItem;
    };
    EnterWorld();
    MeetTheOtherPlayer();
    const std::filesystem::path cachePath = m_app->GetCacheFilePath("items.dat");
    std::filesystem::create_directories(cachePath.parent_path());
    for (const Case c : {Case{"in the world", true, kNewItem}, Case{"after the world", false, 2 * kNewItem}}) {
        SCOPED_TRACE(c.what);
        testsupport::ItemsDatBuilder cached = WorldItems();
        cached.Item(c.lastItem).textureFile = "tiles_page1.hxtex";
        cached.WriteFile(cachePath.string());
        if (!c.inTheWorld) {
            LeaveTheWorld();
            ASSERT_TRUE(RunUntil([&] { return GameLogic()->GetWorld() == nullptr; })) << "the world left";
        }
        const int32_t itemCount = GetItemInfoManager()->GetItemCount();
        const uint32_t generation = GetAvatarRenderObjectRegistryGeneration();
        const size_t entries = CountTexts("action|enter_game");
        const size_t unread = CountLogged(kLeftUnread);
        m_server.SendLogonAccept("proto=150", cached.Hash(), "127.0.0.1");
        ASSERT_TRUE(RunUntil([&] { return CountTexts("action|enter_game") == entries + 1; })) << "the game entered";
        EXPECT_EQ(m_server.FindText("action|refresh_item_data"), nullptr);
        EXPECT_EQ(CountLogged(kLeftUnread) - unread, c.inTheWorld ? 1u : 0u);
        EXPECT_EQ(GetItemInfoManager()->GetItemCount(), c.inTheWorld ? itemCount : c.lastItem + 1);
        EXPECT_EQ(GetAvatarRenderObjectRegistryGeneration(), c.inTheWorld ? generation : generation + 1);
        if (c.inTheWorld) {
            EXPECT_TRUE(AnswersPing());
            EXPECT_TRUE(OtherWearsTheLiveCape());
        } else {
            ReturnToAWorld();
            MeetTheOtherPlayer();
            EXPECT_TRUE(AnswersPing());
        }
    }
}

// A database the load refuses changes nothing, whatever its header says of its records: the world it
// arrives in goes on (it is not ended to make way for records that never come), and so do the records
// and the looks made from them; so too when a renewal in the world asked for it.
TEST_F(LogonAcceptInWorldTest, ARefusedDatabaseLeavesTheWorldAsItWas)
{
    constexpr const char* kRefusal = "The item database from the server could not be read";
    EnterWorld();
    MeetTheOtherPlayer();
    for (const bool asked : {false, true}) {
        SCOPED_TRACE(asked ? "asked for by a renewal" : "unasked");
        if (asked) {
            const size_t refreshes = CountTexts("action|refresh_item_data");
            m_server.SendLogonAccept("proto=150", NewerItems().Hash(), "127.0.0.1");
            ASSERT_TRUE(RunUntil([&] { return CountTexts("action|refresh_item_data") == refreshes + 1; }));
        }
        const World* world = GameLogic()->GetWorld();
        const int32_t itemCount = GetItemInfoManager()->GetItemCount();
        const uint32_t generation = GetAvatarRenderObjectRegistryGeneration();
        // The newer database with its last record cut short: its header counts records the world's
        // database does not have.
        std::vector<uint8_t> cut = NewerItems().Build();
        cut.resize(cut.size() - 5);
        ZezuUpdatePacket packet = MakeZezuPacket(ZEZU_ITEM_DATABASE);
        const size_t refusals = CountLogged(kRefusal);
        m_server.SendPacket(packet, cut);
        ASSERT_TRUE(RunUntil([&] { return CountLogged(kRefusal) > refusals; })) << "refused";
        EXPECT_EQ(GameLogic()->GetWorld(), world);
        EXPECT_NE(GameLogic()->GetLocalPlayer(), nullptr);
        EXPECT_EQ(GetItemInfoManager()->GetItemCount(), itemCount);
        EXPECT_EQ(GetAvatarRenderObjectRegistryGeneration(), generation);
        EXPECT_TRUE(AnswersPing());
        EXPECT_TRUE(OtherWearsTheLiveCape());
    }
}

// A database of the records' count is read over them in place under a world, which goes on wearing
// the looks made from the old records; however it came (unasked, or a renewal's that arrives after the
// server's next world), that world's end drops those looks, once, so the next world's players wear
// render objects made from the new records.
TEST_F(LogonAcceptInWorldTest, ADatabaseReadInPlaceLeavesItsDropForThatWorldsEnd)
{
    struct Case {
        const char* what;
        bool renewedInTheWorldBefore;
        uint16_t blockRarity;
    };
    EnterWorld();
    MeetTheOtherPlayer();
    for (const Case c : {Case{"unasked", false, 4}, Case{"renewed before the next world", true, 5}}) {
        SCOPED_TRACE(c.what);
        testsupport::ItemsDatBuilder newer = WorldItems();
        newer.Item(kBlock).rarity = c.blockRarity;
        if (c.renewedInTheWorldBefore) {
            const size_t refreshes = CountTexts("action|refresh_item_data");
            m_server.SendLogonAccept("proto=150", newer.Hash(), "127.0.0.1");
            ASSERT_TRUE(RunUntil([&] { return CountTexts("action|refresh_item_data") == refreshes + 1; }));
            ReturnToAWorld("NEXT");
            MeetTheOtherPlayer();
        }
        const uint32_t generation = GetAvatarRenderObjectRegistryGeneration();
        m_server.SendItemDatabase(newer);
        ASSERT_TRUE(RunUntil([&] { return GetItemInfoManager()->GetItem(kBlock)->rarity == c.blockRarity; })) << "read";
        RunFor(300);
        EXPECT_NE(GameLogic()->GetWorld(), nullptr) << "the world goes on";
        EXPECT_EQ(GetAvatarRenderObjectRegistryGeneration(), generation) << "nothing dropped under the world";
        EXPECT_TRUE(OtherWearsTheLiveCape());

        LeaveTheWorld();
        ASSERT_TRUE(RunUntil([&] { return GameLogic()->GetWorld() == nullptr; })) << "the world left";
        EXPECT_EQ(GetAvatarRenderObjectRegistryGeneration(), generation + 1) << "made anew at the world's end";
        ReturnToAWorld();
        MeetTheOtherPlayer();
        EXPECT_EQ(GetAvatarRenderObjectRegistryGeneration(), generation + 1) << "once";
        EXPECT_TRUE(AnswersPing());
    }
}

}  // namespace
