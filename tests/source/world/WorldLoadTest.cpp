// The world reader over hand-made blobs: header, weather, limits of the tile and object sections,
// blobs cut short, that a refused blob leaves the world it was loaded into as it was, that a world
// loaded again holds what a fresh one would (its tiles, extras and dropped objects), and that loads
// follow the item database in use.
#include "tests/source/world/WorldTest.h"

#include "world/BlobFrameTable.h"
#include "world/ItemTypes.h"
#include "world/PveNpc.h"

#include "avatar/AvatarData.h"

#include "items/ItemInfoManager.h"
#include "items/ItemsAccess.h"
#include "session/ServerProtocolVersion.h"

#include <sstream>
#include <string>

namespace {

using testsupport::WorldBlobBuilder;

// Builds world blobs in memory, loads them and checks the outcome: whether the load was accepted,
// and what the header, tiles, registry and dropped objects hold afterwards. The constructor loads
// the item database first, because the reader looks items up while it places tiles. The longest
// test turns whole worlds into text with Describe and compares a reused world with a fresh one,
// while PlayOn changes the reused world between loads so that leftovers show. The item database
// and the server protocol version are shared beyond a single world, so a test that changes them
// affects the loads and queries after it.
class WorldLoadTest : public WorldTest {
protected:
    WorldLoadTest() { LoadItems(); }

    static bool Load(World& world, const std::vector<uint8_t>& bytes)
    {
        return world.LoadFromMem(bytes.data(), bytes.size(), kFormClient);
    }
};

TEST_F(WorldLoadTest, MinimalBlobLoadsItsNameTilesAndWeather)
{
    WorldBlobBuilder blob(3, 2);
    // The first weather number is the base and the third the current one. With a current of 0 the
    // base is what GetWeather returns, hence 5 below.
    blob.Name("TEST").SetWeather({5, 0, 0, 0, 0});
    World world;
    ASSERT_TRUE(Load(world, blob.Build()));
    EXPECT_EQ(world.GetName(), "TEST");
    EXPECT_EQ(world.GetTileMap()->GetTileCount(), 6);
    EXPECT_EQ(world.GetWeather(), 5);
    EXPECT_TRUE(world.IsLoaded());
    EXPECT_EQ(world.m_version, LATEST_TILE_FORMAT_VERSION);
    const Tile* last = world.GetTileMap()->GetTile(2, 1);
    ASSERT_NE(last, nullptr);
    // Tiles are numbered row by row: y 1 times width 3 plus x 2 is 5. The rectangle follows from
    // 32 pixels a tile, from 64 to 96 across and 32 to 64 down.
    EXPECT_EQ(last->m_index, 5);
    EXPECT_EQ(last->m_rect, CL_Rect<float>(64.0f, 32.0f, 96.0f, 64.0f));
    EXPECT_TRUE(Logged("loading tiles took"));
    EXPECT_TRUE(Logged("loading objects took"));
}

TEST_F(WorldLoadTest, VersionsAndWeather)
{
    struct Case {
        uint16_t version;
        uint16_t base;
        uint16_t current;
        uint16_t weather;
        bool warned;
    };
    // A current weather other than 0 wins over the base: base 5 with current 7 gives 7, and with
    // current 0 gives 5. The version 2 row gives 0 although both numbers are set in the builder.
    const Case cases[] = {
        {21, 3, 0, 3, true},  // a later version loads as 20 after a warning
        {2, 5, 7, 0, false},  // no weather bytes before version 3
        {20, 5, 0, 5, false},
        {20, 5, 7, 7, false},
        {3, 1, 9, 9, false},
    };
    const std::string warning =
        "World::LoadFromMem() m_version 21 > LATEST_TILE_FORMAT_VERSION(20) might be vital error.";
    for (const Case& c : cases) {
        // The log keeps its lines from one case to the next, so a match proves something only if
        // the warning was absent before this load.
        const bool warnedBefore = Logged(warning);
        WorldBlobBuilder blob(2, 2);
        blob.Version(c.version).SetWeather({c.base, 0, c.current, 0, 0});
        World world;
        ASSERT_TRUE(Load(world, blob.Build())) << c.version;
        EXPECT_EQ(world.GetWeather(), c.weather) << c.version;
        // The world does not remember which version it was read from. Blobs of version 2 and 3
        // also report the latest one once loaded.
        EXPECT_EQ(world.m_version, LATEST_TILE_FORMAT_VERSION) << c.version;
        if (c.warned) {
            EXPECT_TRUE(!warnedBefore && Logged(warning));
        }
    }
}

TEST_F(WorldLoadTest, TileCountLimits)
{
    {
        // 255 x 255 is the largest square grid whose columns and rows still fit in a byte, and its
        // 65025 tiles are accepted. The next block asks for one tile more and is refused.
        WorldBlobBuilder blob(255, 255);
        World world;
        ASSERT_TRUE(Load(world, blob.Build()));
        EXPECT_EQ(world.GetTileMap()->GetTileCount(), 65025);
    }
    {
        WorldBlobBuilder blob(1, 1);
        // Just the count field is changed; the blob still holds a single tile. The refusal comes
        // with a message naming the number asked for, and the world is left with no tiles at all.
        blob.TileCountField(65026);
        World world;
        EXPECT_FALSE(Load(world, blob.Build()));
        EXPECT_TRUE(Logged("Map wants to load 65026 tiles?  <vader> NOOOOoooo"));
        EXPECT_TRUE(Logged("ERROR: Map TEST failed load due to corruption"));
        EXPECT_FALSE(world.IsLoaded());
        EXPECT_EQ(world.GetTileMap()->GetTileCount(), 0);
    }
    {
        // A grid without tiles is corrupt as well, even though its count of 0 agrees with 0 x 0.
        WorldBlobBuilder blob(0, 0);
        blob.Name("");
        World world;
        EXPECT_FALSE(Load(world, blob.Build()));
        EXPECT_TRUE(Logged("ERROR: Map  failed load due to corruption"));
    }
}

TEST_F(WorldLoadTest, MalformedBlobsAreRefusedAndLeaveTheLoadedWorldAsItWas)
{
    // This world is loaded once and then receives the bad blobs one after another. A refusal that
    // changed something would show in the checks of that round or a later one.
    World world;
    WorldBlobBuilder good(4, 3);
    good.Name("KEEP").Tile(1, 1).foreground = kBlock;
    good.SetWeather({4, 0, 0, 0, 0});
    ASSERT_TRUE(Load(world, good.Build()));

    const std::vector<uint8_t> full = WorldBlobBuilder(2, 2).Build();
    std::vector<std::vector<uint8_t>> bad;
    // Cut anywhere before the weather ends.
    for (const size_t length : {size_t{0}, size_t{1}, size_t{7}, size_t{12}, size_t{25}, full.size() - 1})
        bad.emplace_back(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(length));
    // A count that is not width x height, a negative width, a grid wider than a byte can place.
    bad.push_back(WorldBlobBuilder(2, 2).TileCountField(3).Build());
    // Two negative sides multiply to 4, which matches the count field. Comparing the product alone
    // would accept this blob, so the sign has to be checked separately.
    bad.push_back(WorldBlobBuilder(-2, -2).TileCountField(4).Build());
    // 300 tiles are far below the limit on the count, so the width needs a limit of its own.
    bad.push_back(WorldBlobBuilder(300, 1).Build());
    for (const std::vector<uint8_t>& bytes : bad) {
        EXPECT_FALSE(Load(world, bytes)) << bytes.size();
        EXPECT_TRUE(world.IsLoaded());
        EXPECT_EQ(world.GetName(), "KEEP");
        EXPECT_EQ(world.GetWeather(), 4);
        // An assertion, because the next line follows the pointer to tile (1, 1) and must not run
        // on a grid that was replaced. Twelve is the 4 x 3 of the kept world.
        ASSERT_EQ(world.GetTileMap()->GetTileCount(), 12);
        EXPECT_EQ(world.GetTileMap()->GetTile(1, 1)->m_foreground, kBlock);
    }
    EXPECT_FALSE(Load(world, {}));
    // A null pointer is refused even when the size claims 100 bytes, so the size alone must not
    // decide whether reading starts.
    EXPECT_FALSE(world.LoadFromMem(nullptr, 100, kFormClient));
    EXPECT_EQ(world.GetName(), "KEEP");
}

TEST_F(WorldLoadTest, ANewLoadReplacesTheRegistryWithTheNewWorldsTiles)
{
    World world;
    WorldBlobBuilder first(3, 3);
    first.Tile(0, 0).foreground = kMainDoor;
    first.TileWithExtra(1, 0, kWorldLock, testsupport::RecordBytes().U8(3).U8(0).I32(7).List({}).U32(1).U32(0));
    ASSERT_TRUE(Load(world, first.Build()));
    // Makes sure the first world really registered a lock. Without this, the null pointer expected
    // after the second load would prove nothing.
    ASSERT_NE(world.m_worldLockTile, nullptr);
    EXPECT_EQ(world.m_mainDoorTile, world.GetTileMap()->GetTile(0, 0));

    WorldBlobBuilder second(5, 5);
    second.Tile(4, 4).foreground = kMainDoor;
    ASSERT_TRUE(Load(world, second.Build()));
    // The second world has no lock, so a pointer left over here would lead to a tile of the
    // replaced grid. The count has to fall back to 0 along with it.
    EXPECT_EQ(world.m_worldLockTile, nullptr);
    EXPECT_EQ(world.m_lockCount, 0u);
    EXPECT_EQ(world.m_mainDoorTile, world.GetTileMap()->GetTile(4, 4));
    // The map must name the world the caller holds. A map filled elsewhere and moved in with its
    // old back pointer would fail here.
    EXPECT_EQ(world.GetTileMap()->GetWorld(), &world);
}

TEST_F(WorldLoadTest, ObjectSectionRefusalsKeepTheTilesAndDropTheWeather)
{
    WorldBlobBuilder refused(2, 2);
    refused.ObjectCountField(300001).SetWeather({5, 0, 0, 0, 0});
    World world;
    // Too many objects do not fail the load: it returns true with the tiles kept. The weather
    // comes after the objects in the blob and is not reached, so it reads 0 and not the 5 set
    // above.
    ASSERT_TRUE(Load(world, refused.Build()));
    EXPECT_TRUE(Logged("PERFNOTE: World is trying to load 300001 objects.  Rejecting load"));
    EXPECT_TRUE(Logged("PERFNOTE: World name for object error is TEST "));
    EXPECT_EQ(world.GetObjectMap().GetObjectCount(), 0u);
    EXPECT_EQ(world.GetWeather(), 0);
    EXPECT_EQ(world.GetTileMap()->GetTileCount(), 4);

    WorldBlobBuilder cut(2, 2);
    // The count promises three objects but none were added, so the data runs out while objects are
    // read. The load still succeeds and keeps no partly read objects.
    cut.ObjectCountField(3);
    World other;
    ASSERT_TRUE(Load(other, cut.Build()));
    EXPECT_EQ(other.GetObjectMap().GetObjectCount(), 0u);
}

TEST_F(WorldLoadTest, AltFistNeedsTheExtendedProtocol)
{
    WorldBlobBuilder blob(1, 1);
    blob.Flags(0x40);
    World world;
    ASSERT_TRUE(Load(world, blob.Build()));
    // The version is looked at when the question is asked, not during the load. The same loaded
    // world answers no at 999998 and yes at 999999 without being read again.
    SetServerProtocolVersion(999998);
    EXPECT_FALSE(world.HasAltFistFlag());
    SetServerProtocolVersion(999999);
    EXPECT_TRUE(world.HasAltFistFlag());
}

TEST_F(WorldLoadTest, LinkedTilesStartSwitchedOffAfterLoad)
{
    m_items.Place(6084, 19).collisionType = 0;
    LoadItems();
    WorldBlobBuilder blob(3, 1);
    for (int x = 0; x < 3; ++x) {
        WorldBlobBuilder::TileRecord& tile =
            blob.TileWithExtra(x, 0, 6084, testsupport::RecordBytes().U8(4).U32(10).U8(2));
        // Added to the flags with an or, so that whatever the builder already set for a tile with
        // an extra stays in place.
        tile.flags |= 0x40;
    }
    World world;
    ASSERT_TRUE(Load(world, blob.Build()));
    ASSERT_EQ(world.m_linkedTiles6084.size(), 3u);
    for (const Tile* tile : world.m_linkedTiles6084) {
        EXPECT_EQ(tile->m_flags & TILEFLAG_ON, 0);
        // The value is cleared as well as the flag, although the record written above carries the
        // numbers 10 and 2.
        EXPECT_EQ(tile->m_extra->m_value, 0);
    }
    // Each linked tile's list names the tiles that joined after it, by their own index.
    EXPECT_EQ(world.GetTileMap()->GetTile(0, 0)->m_extra->m_list, (std::vector<int32_t>{1, 2}));
    // The tiles join in index order 0, 1, 2. Tile 0 therefore lists both later ones and tile 1
    // just the last.
    EXPECT_EQ(world.GetTileMap()->GetTile(1, 0)->m_extra->m_list, (std::vector<int32_t>{2}));
}

// Every field of an extra, as text.
void DescribeExtra(std::ostringstream& text, const TileExtra& e)
{
    // The braces widen byte fields to int. Streamed as they are, they would come out as characters
    // and make a failed comparison unreadable.
    text << " extra " << int{e.m_type} << " flags " << int{e.m_flags} << " owner " << e.m_owner << " texts '" << e.m_name
         << "' '" << e.m_text << "' '" << e.m_text2 << "' clock " << e.m_lastTick << "/" << e.m_seconds << " values "
         << int{e.m_byteValue} << "/" << e.m_value << "/" << int{e.m_byteValue2} << " list";
    for (const int32_t value : e.m_list)
        text << " " << value;
    // For these two records the text tells whether they exist, not what they contain. The records
    // below also give some of their numbers.
    text << " records " << (e.m_avatarData ? "avatar " : "") << (e.m_npcRecord ? "npc " : "");
    if (e.m_silkworm)
        text << "silkworm " << e.m_silkworm->m_food << "/" << e.m_silkworm->m_water << " ";
    if (e.m_producer)
        text << "producer " << e.m_producer->m_rate << "/" << e.m_producer->m_produced << " ";
    if (e.m_slot)
        text << "slot " << e.m_slot->m_itemID << "/" << e.m_slot->m_amount << " ";
    for (const TileExtraEntry& entry : e.m_entries)
        text << "entry '" << entry.m_text << "' " << entry.m_valueC << " ";
    text << "words";
    // The words are separate members and are listed by hand, so a new one has to be added here
    // before the comparison can notice it.
    for (const uint32_t word : {e.m_word1, e.m_word2, e.m_word3, e.m_word4, e.m_word5, e.m_word6, e.m_word7, e.m_word8,
                                e.m_word9, e.m_word10, e.m_word11, e.m_word12, e.m_word13, e.m_word14, e.m_word15,
                                e.m_word16, e.m_word17, e.m_word18, e.m_word19, e.m_word20, e.m_word21, e.m_word22})
        text << " " << word;
    text << " start " << e.m_startTime;
}

// What a loaded world holds, as text: grid, header, every field of every tile and its extra, and the
// registry's entries by tile index (-2 for a pointer to no tile of this world).
std::string Describe(World& world)
{
    WorldTileMap& map = *world.GetTileMap();
    // Pointers differ between two worlds, so tiles are named by index, with -1 for null. The
    // search compares addresses and never reads through the pointer, which lets it report a
    // pointer left from a replaced grid without touching freed memory.
    const auto indexOf = [&map](const Tile* tile) {
        if (tile == nullptr)
            return -1;
        for (int32_t i = 0; i < map.GetTileCount(); ++i) {
            if (map.GetTileByIndex(i) == tile)
                return i;
        }
        return -2;
    };
    std::ostringstream text;
    text << map.GetWidth() << "x" << map.GetHeight() << " " << world.GetName() << " weather " << world.GetWeather()
         << " objects " << world.GetObjectMap().GetObjectCount() << " counted " << map.GetCountedTileCount() << "\n";
    // One line for each tile, starting with its index, so a failed comparison shows which tile
    // differs and in which field.
    for (int32_t i = 0; i < map.GetTileCount(); ++i) {
        const Tile& tile = *map.GetTileByIndex(i);
        text << i << ": " << tile.m_foreground << "/" << tile.m_background << " flags " << tile.m_flags << " at "
             << int{tile.m_x} << "," << int{tile.m_y} << " index " << tile.m_index << " rect " << tile.m_rect.left
             << "," << tile.m_rect.top << "," << tile.m_rect.right << "," << tile.m_rect.bottom << " frames "
             << tile.m_foregroundFrame << "/" << tile.m_backgroundFrame << " collision " << int{tile.m_collidable}
             << "/" << tile.m_collisionType << " hits " << int{tile.m_hits} << "/" << tile.m_restoreTick << "/"
             << int{tile.m_lastHitKind} << "/" << int{tile.m_hitVariant} << "/" << tile.m_hitEffect << " ticks "
             << tile.m_animStart << "/" << tile.m_timer << "/" << tile.m_backgroundTimer << "/" << tile.m_stateTick
             << "/" << tile.m_placedTick << " fades " << tile.m_foregroundFade << "/" << tile.m_backgroundFade << "/"
             << tile.m_fadePrevious << "/" << tile.m_fadeFull << " marks " << int{tile.m_backgroundSoundPending} << "/"
             << int{tile.m_avatarPassed} << " state " << tile.m_stateValue << "/" << tile.m_tileStateValue << " glow "
             << tile.m_glowValue << "/" << tile.m_glowValue2 << " parent " << tile.m_parent << " override "
             << tile.m_overrideForeground;
        if (tile.m_extra)
            DescribeExtra(text, *tile.m_extra);
        text << "\n";
    }
    // Objects are written in the order the map holds them, so a different order counts as a
    // difference too.
    for (const WorldObject& object : world.GetObjectMap().GetObjects()) {
        text << "object " << object.objectID << ": " << object.itemID << " x" << int{object.count} << " flags "
             << int{object.flags} << " at " << object.x << "," << object.y << " ticks " << object.dropTime << "/"
             << object.pickupTime << "\n";
    }
    text << "main door " << indexOf(world.m_mainDoorTile) << " world lock " << indexOf(world.m_worldLockTile)
         << " locks " << world.m_lockCount << " doors";
    for (const Tile* door : world.m_doorTiles)
        text << " " << indexOf(door);
    // Text tiles are compared by number alone, unlike the doors, which are listed one by one.
    text << " texts " << world.m_textTiles.size() << "\n";
    return text.str();
}

// What play does to a world after it loaded: hits, timers, marks, glow and override items on every
// tile, an extra on each with every field and record changed from its defaults, and its dropped
// objects moved and picked up.
void PlayOn(World& world)
{
    for (WorldObject& object : world.GetObjectMap().GetObjects()) {
        object.SetPosition(object.x + 8.0f, object.y + 4.0f);
        object.count = 9;
        object.flags = 3;
        object.pickupTime = 17;
    }
    WorldTileMap& map = *world.GetTileMap();
    for (int32_t i = 0; i < map.GetTileCount(); ++i) {
        Tile& tile = *map.GetTileByIndex(i);
        tile.m_hits = 2;
        tile.m_restoreTick = 11;
        tile.m_lastHitKind = 1;
        tile.m_hitVariant = 2;
        tile.m_hitEffect = 7;
        tile.m_animStart = 12;
        tile.m_timer = 13;
        tile.m_backgroundTimer = 14;
        tile.m_stateTick = 15;
        tile.m_placedTick = 16;
        tile.m_foregroundFade = 0.5f;
        tile.m_backgroundFade = 0.25f;
        tile.m_fadePrevious = 0.75f;
        tile.m_fadeFull = true;
        tile.m_backgroundSoundPending = 1;
        tile.m_avatarPassed = 1;
        tile.m_stateValue = 3;
        tile.m_tileStateValue = 2;
        tile.m_glowValue = 1.5f;
        tile.m_glowValue2 = 2.5f;
        tile.m_overrideForeground = 9;
        tile.m_collidable = 1;
        tile.m_collisionType = 6;
        tile.SetFlags(TILEFLAG_ON | TILEFLAG_GLUE);
        // An extra that came from the blob is kept and overwritten, and a tile without one gets a
        // new one. The next load thus meets extras on tiles whose new record has none.
        if (!tile.m_extra)
            tile.m_extra = std::make_unique<TileExtra>();
        TileExtra& e = *tile.m_extra;
        e.m_type = kExtraSign;
        e.m_flags = 0x12;
        e.m_owner = 4242;
        // A string this long normally needs its own memory, so a tile that is reused has to give
        // up or replace that buffer as well as short text.
        e.m_name = "a name longer than any kept in place";
        e.m_text = "text";
        e.m_text2 = "text2";
        e.m_lastTick = 5;
        e.m_seconds = 6;
        e.m_byteValue = 7;
        e.m_value = 8;
        e.m_byteValue2 = 9;
        e.m_list = {5, -6, 7, 8};
        e.m_avatarData = std::make_unique<AvatarData>();
        e.m_silkworm = std::make_unique<SilkwormRecord>(SilkwormRecord{1000, 2000, 3000, 4000});
        e.m_producer = std::make_unique<ProducerRecord>();
        e.m_producer->m_rate = 2;
        e.m_slot = std::make_unique<SlotRecord>(SlotRecord{6954, 3, 1, 2});
        e.m_entries = {{"one", 1, 2, 3, 4}};
        e.m_npcRecord = std::make_unique<PveNpc>();
        // A sample of the words is enough to show whether they are reset together; the others keep
        // what they had.
        for (uint32_t* word : {&e.m_word1, &e.m_word4, &e.m_word11, &e.m_word19, &e.m_word21, &e.m_word22})
            *word = 77;
        e.m_startTime = 1600000000;
    }
}

TEST_F(WorldLoadTest, EveryLoadHoldsWhatAFreshWorldWouldWhateverTheWorldBeforeIt)
{
    using testsupport::RecordBytes;
    // Builds new bytes at each call, since the lock records of two different worlds are made from
    // it.
    const auto lockBytes = [] { return RecordBytes().U8(3).U8(0).I32(7).List({}).U32(1).U32(0); };
    WorldBlobBuilder square(6, 5);
    square.Name("SQUARE").SetWeather({3, 0, 0, 0, 0});
    for (int32_t x = 0; x < 6; ++x) {
        for (int32_t y = 2; y < 5; ++y) {
            square.Tile(x, y).foreground = kBlock;
            square.Tile(x, y).background = kBackground;
        }
    }
    square.Tile(1, 1).foreground = kMainDoor;
    square.TileWithExtra(4, 1, kWorldLock, lockBytes());
    square.TileWithExtra(2, 0, kDoor, RecordBytes().U8(1).Str("WORLD").U8(0));
    square.TileWithExtra(3, 0, kSign, RecordBytes().U8(2).Str("A sign").I32(-1));
    square.AddObject({2, 40.0f, 50.0f, 1, 0, 1});
    WorldBlobBuilder strip(3, 1);
    strip.Name("STRIP").Tile(1, 0).foreground = kBlock;
    strip.AddObject({2, 8.0f, 4.0f, 3, 1, 5});
    WorldBlobBuilder wide(9, 7);
    wide.Name("WIDE");
    for (uint32_t k = 0; k < 3; ++k)
        wide.AddObject({2, 20.0f * static_cast<float>(k), 10.0f, 2, 0, 7 + k});
    for (int32_t x = 0; x < 9; ++x)
        wide.Tile(x, 6).foreground = kBlock;
    wide.Tile(8, 0).foreground = kMainDoor;
    wide.TileWithExtra(0, 3, kLockItem, lockBytes());
    std::vector<uint8_t> cut = wide.Build();
    cut.resize(cut.size() / 2);
    // Refused after its tiles were read.
    std::vector<uint8_t> noWeather = square.Build();
    // Taking off one byte cuts the weather short, so tiles and objects have been read by the time
    // the load fails. This is the case where a reader that writes straight into the world would
    // leave it half replaced.
    noWeather.pop_back();

    // Grids of other sizes and refused loads between, so that tiles a load kept from the world it
    // replaced are read again into grids smaller, larger and as large as theirs.
    const std::vector<uint8_t> loads[] = {square.Build(), strip.Build(), wide.Build(), cut,          strip.Build(),
                                          square.Build(), wide.Build(),  noWeather,    wide.Build(), square.Build(),
                                          square.Build(), strip.Build(), wide.Build()};
    World world;
    std::string lastLoaded;
    for (const std::vector<uint8_t>& bytes : loads) {
        // The fresh world is the measure for both outcome and content. The test does not state
        // which blobs are refused; it requires the reused world to accept and refuse the same
        // ones.
        World fresh;
        const bool loaded = Load(fresh, bytes);
        EXPECT_EQ(Load(world, bytes), loaded);
        // A refused load leaves the world it was loaded into as it was.
        if (loaded)
            lastLoaded = Describe(fresh);
        // After a refusal, lastLoaded is still the text taken at the end of the round before, so
        // the played-on state must have survived. The first blob in the list has to load, as there
        // is no earlier text to compare with.
        EXPECT_EQ(Describe(world), lastLoaded) << bytes.size() << " bytes";
        EXPECT_EQ(world.GetTileMap()->GetWorld(), &world);
        PlayOn(world);
        // Taken after PlayOn, because a refused load in the next round must keep these changes,
        // not the state just after loading.
        lastLoaded = Describe(world);
    }
}

TEST_F(WorldLoadTest, TheLoadFollowsTheItemDatabaseInUse)
{
    // A tile of the item alone between two empty ones: its frame tells its spread type, and whether
    // it counts as a lock tells whether the registry knew its type.
    constexpr int32_t kItem = 70;
    // Places the item anew with the given type and spread and loads the database again. The world
    // is not touched, so its tiles change when loadedFrame reads the blob next.
    const auto database = [this](int32_t type, int32_t spread) {
        ItemInfo& item = m_items.Place(kItem, type);
        item.spreadType = spread;
        item.collisionType = 0;
        LoadTestItems(m_items);
    };
    WorldBlobBuilder blob(3, 1);
    blob.Tile(1, 0).foreground = kItem;
    World world;
    // Reads the same blob into the same world and returns the middle tile's frame. As the bytes
    // never change, a different result can come just from the item database.
    const auto loadedFrame = [&] {
        EXPECT_TRUE(Load(world, blob.Build()));
        return world.GetTileMap()->GetTile(1, 0)->m_foregroundFrame;
    };

    database(17, 2);
    // The grid is one row high, so above and below the tile lies the outside, which counts as
    // joined. Its left and right neighbours are empty and do not join, which leaves north and
    // south.
    EXPECT_EQ(loadedFrame(), GetBlobFrameForNeighbours(kNeighbourN | kNeighbourS));
    database(17, 3);
    EXPECT_EQ(loadedFrame(), 3) << "neither side joins";
    EXPECT_EQ(world.m_lockCount, 0u);
    // The spread stays 3 and the type alone changes, so the frame must remain 3 while the lock
    // count goes from 0 to 1.
    database(kItemTypeLock, 3);
    EXPECT_EQ(loadedFrame(), 3);
    EXPECT_EQ(world.m_lockCount, 1u);
    // So does the tile's collision.
    EXPECT_EQ(world.GetTileMap()->GetTile(1, 0)->m_collidable, 0);
    m_items.Item(kItem).collisionType = 4;
    LoadTestItems(m_items);
    // Called for the reload; the frame is not of interest here. Until then the tile keeps the
    // collision it got from the earlier database.
    loadedFrame();
    EXPECT_EQ(world.GetTileMap()->GetTile(1, 0)->m_collisionType, 4);
    EXPECT_EQ(world.GetTileMap()->GetTile(1, 0)->m_collidable, 1);

    // A new sprite cell changes the record in place.
    GetItemInfoManager()->SetItemSpriteCell(kItem, 7, 0, 0);
    ForgetLoadedTestItems();
    // Works the frames out again for tiles already loaded, so the changed record shows without
    // reading the blob a second time.
    world.GetTileMap()->UpdateAllConnections();
    EXPECT_EQ(world.GetTileMap()->GetTile(1, 0)->m_foregroundFrame, 1) << "both ends of the column join the outside";
    GetItemInfoManager()->SetItemSpriteCell(kItem, 0, 0, 0);
    // This time the change reaches the tile through a load, though the database itself was not
    // loaded again in between. A reader that kept its own copy of the old record would return the
    // earlier frame.
    EXPECT_EQ(loadedFrame(), 0);
}

}  // namespace
