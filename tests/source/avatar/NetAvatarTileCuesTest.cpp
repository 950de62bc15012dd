// The local player's carried tiles and the tile cues the server plays for it, and what avatars do to
// the tiles around them: the tile under the local player (its triggers and labels), water and
// floating, timed traps that kill the local player in their window and that other players keep
// cycling, gates and backgrounds marked as passed, the pull of pull tiles and the punch target in
// front of the local player.
#include "NetAvatarTest.h"

#include "avatar/TileUnderAvatarLabel.h"
#include "avatar/TouchedTiles.h"
#include "items/ItemInfoManager.h"
#include "items/ItemsAccess.h"
#include "tests/support/game/ItemsDatBuilder.h"
#include "world/ILocalPlayer.h"
#include "world/Tile.h"
#include "world/TileExtra.h"
#include "world/WorldClock.h"
#include "world/WorldLinks.h"

#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace {

// One of the items whose tiles a carry slot accepts; 1698 and 4738 below are others. A slot stays
// empty when it is given a tile with an ordinary item.
constexpr uint16_t kCarried = 1694;
constexpr uint16_t kMarker = 4742;
constexpr uint16_t kWaterFlag = 0x400;

// Most tests call one update step of the avatar directly, such as UpdateTimedTiles or
// UpdateTileUnderAvatar, so nothing else moves the avatar or the tiles in between. Those that need
// time to pass run whole frames. Results are read from the tiles, the render state and the sounds,
// actions and tile requests that m_host records.
class NetAvatarTileCuesTest : public NetAvatarTest {
protected:
    NetAvatarTileCuesTest()
    {
        // The world clock reads the host's tick, so m_host.Advance moves tile timers and avatars
        // together.
        SetWorldClockSource({[this](uint32_t) { return m_host.gameTick; }, [] { return int64_t{0}; }});
    }
    // The clock source holds a lambda that captured this fixture, so it has to be taken away
    // before the fixture is gone.
    ~NetAvatarTileCuesTest() override { SetWorldClockSource({}); }

    // Takes tile coordinates, not pixels. UseWorld has to run first, as m_world is empty until
    // then.
    Tile* TileAt(int32_t x, int32_t y) { return m_world->GetTileMap()->GetTile(x, y); }

    size_t SpikeDeaths() const
    {
        size_t count = 0;
        // Matched by prefix because the tile's coordinates follow in the same text.
        for (const std::string& action : m_host.sentActions)
            count += action.starts_with("action|respawn_spike");
        return count;
    }

    size_t CountSounds(const std::string& file) const
    {
        size_t count = 0;
        for (const auto& sound : m_host.sounds)
            count += sound.file == file;
        return count;
    }
};

TEST_F(NetAvatarTileCuesTest, CarriedTilesLightUpOpenTilesForThePlayerAndGoOutWhenGivenBack)
{
    UseWorld({"#...", "....", "####"});
    NetAvatar* local = AddLocal({64, 32});
    TouchedTiles& carried = local->m_touchedTiles;
    Tile* ordinary = TileAt(0, 0);
    Tile* first = TileAt(1, 0);
    Tile* second = TileAt(2, 0);
    first->SetForegroundRaw(kCarried);
    second->SetForegroundRaw(1698);

    carried.SetSlotTile(0, ordinary);
    // The refused tile leaves the slot empty and is not lit either.
    EXPECT_EQ(carried.GetSlotTile(0), nullptr);
    EXPECT_EQ(ordinary->m_flags & TILEFLAG_ON, 0);

    carried.SetSlotTile(0, first);
    carried.SetSlotTile(3, second);
    carried.SetSlotTile(7, second);  // no such slot
    EXPECT_EQ(carried.GetSlotTile(0), first);
    EXPECT_NE(first->m_flags & TILEFLAG_ON, 0);
    EXPECT_TRUE(carried.ContainsItem(kCarried));
    // The local player link reaches the same slots, so code that knows only the link gets the same
    // answer as the avatar.
    EXPECT_TRUE(GetLocalPlayerLink()->TouchedTilesContainItem(1698));
    EXPECT_FALSE(carried.ContainsItem(1700));

    // Giving the slot back puts the tile's light out.
    carried.SetSlotTile(0, nullptr);
    EXPECT_EQ(first->m_flags & TILEFLAG_ON, 0);
    EXPECT_FALSE(carried.ContainsItem(kCarried));
    // A tile rebuilt with another item empties its slot.
    second->SetForegroundRaw(Items::kBlock);
    EXPECT_EQ(carried.GetSlotTile(3), nullptr);
    second->SetForegroundRaw(1698);
    // Putting the item back does not refill the slot: it was really emptied, not just hidden while
    // the item differed.
    EXPECT_EQ(carried.GetSlotTile(3), nullptr);
}

// Wall 4700 holds a falling player against it only while the player carries the key tile 1694.
TEST_F(NetAvatarTileCuesTest, CarriedKeyLetsThePlayerClingToItsWall)
{
    testsupport::ItemsDatBuilder items;
    // Ids run from 0 to count - 1, so 4702 is enough to cover wall 4700.
    items.SetCount(4702);
    items.Place(0, 0).collisionType = 0;
    items.Place(Items::kBlock, 17).collisionType = 1;
    items.Place(4700, 17).collisionType = 1;
    ASSERT_TRUE(items.LoadInto(*GetItemInfoManager()));
    UseWorld({"....", "....", "####"});
    // The avatar's right edge is at 38 + 20 = 58 and the wall begins at 64. They do not touch; the
    // collision comes from the direct call below.
    NetAvatar* local = AddLocal({38, 33});
    Tile* wall = TileAt(2, 1);
    wall->SetForegroundRaw(4700);
    wall->m_collidable = 1;
    wall->m_collisionType = 1;
    TileAt(0, 0)->SetForegroundRaw(kCarried);
    for (const bool carrying : {false, true}) {
        local->m_touchedTiles.SetSlotTile(0, carrying ? TileAt(0, 0) : nullptr);
        // Cleared in each round, as clinging sets it and the final check must see only this call's
        // result.
        local->m_bOnGround = false;
        float speedX = 100;
        float speedY = 50;
        // The speeds go in by pointer and are changed in place. With the key the fall of 50
        // becomes 0 and the avatar counts as standing; without it the fall goes on unchanged.
        local->CollideHorizontal(wall, &speedX, &speedY);
        EXPECT_EQ(speedY, carrying ? 0.0f : 50.0f) << carrying;
        EXPECT_EQ(local->m_bOnGround, carrying);
    }
}

TEST_F(NetAvatarTileCuesTest, ReleasingEverythingRestoresTilesMarkerAndLives)
{
    UseWorld({"....", "....", "####"});
    NetAvatar* local = AddLocal({64, 32});
    TouchedTiles& carried = local->m_touchedTiles;
    Tile* held = TileAt(0, 0);
    Tile* marker = TileAt(1, 0);
    Tile* nextMarker = TileAt(2, 0);
    held->SetForegroundRaw(4738);
    marker->SetForegroundRaw(kMarker);
    nextMarker->SetForegroundRaw(kMarker);
    carried.SetSlotTile(4, held);
    carried.SetMarkerTile(marker);
    EXPECT_NE(marker->m_flags & TILEFLAG_ON, 0);
    // There is one marker at a time, so setting the next one has to put out the light of the one
    // before.
    carried.SetMarkerTile(nextMarker);
    EXPECT_EQ(marker->m_flags & TILEFLAG_ON, 0);
    EXPECT_EQ(carried.GetMarkerTile(), nextMarker);

    carried.SetLives(3, 9);
    // Four losses from three lives end at 0, not -1. The lives stay shown at 0 and the extra value
    // keeps its 9; only ReleaseAll hides them.
    for (int i = 0; i < 4; ++i)
        carried.LoseLife();
    EXPECT_TRUE(carried.AreLivesShown());
    EXPECT_EQ(carried.GetLives(), 0);
    EXPECT_EQ(carried.GetLivesExtraValue(), 9);

    carried.ReleaseAll(true);
    EXPECT_EQ(held->m_flags & TILEFLAG_ON, 0);
    EXPECT_EQ(nextMarker->m_flags & TILEFLAG_ON, 0);
    EXPECT_EQ(carried.GetSlotTile(4), nullptr);
    EXPECT_EQ(carried.GetMarkerTile(), nullptr);
    EXPECT_FALSE(carried.AreLivesShown());
}

TEST_F(NetAvatarTileCuesTest, CuesPlayOnlyWhenTheirStateChanges)
{
    UseWorld({"....", "....", "####"});
    NetAvatar* local = AddLocal({64, 32});
    TouchedTiles& cues = local->m_touchedTiles;
    cues.SetFlame(true, {10, 10});
    cues.SetFlame(true, {10, 10});
    cues.SetFlame(false, {10, 10});
    // The flame sounds only when it goes from off to on: the repeated call and the switching off
    // are silent.
    EXPECT_EQ(CountSounds("audio/flame_go.wav"), 1u);
    cues.SetGong(true, {10, 10});
    cues.SetGong(true, {10, 10});
    cues.SetGong(false, {10, 10});
    // The gong sounds on both changes, so on, on, off gives two.
    EXPECT_EQ(CountSounds("audio/gong.wav"), 2u);
    cues.SetDoor(true);
    cues.SetDoor(false);
    EXPECT_EQ(CountSounds("audio/door_open.wav"), 1u);
    EXPECT_EQ(CountSounds("audio/door_shut.wav"), 1u);
    ASSERT_FALSE(m_host.sounds.empty());
    // SetDoor takes no position, so its sound is played where the player is.
    EXPECT_EQ(m_host.sounds.back().position, local->m_pos);
}

TEST_F(NetAvatarTileCuesTest, WaterFloatsTheAvatarForThreeSecondsUnlessItsFeetKeepItUp)
{
    UseWorld({"....", "....", "####"});
    for (int32_t x = 0; x < 2; ++x)
        TileAt(x, 1)->SetFlags(kWaterFlag);
    // Another player's avatar is used here, so floating does not depend on being the local player.
    NetAvatar* a = AddRemote(5, {6, 33});
    a->m_bOnGround = false;
    a->m_renderData.m_onGround = 0;
    a->m_wornClothes[kSlotHand] = 4822;
    a->UpdateTileEffects();
    EXPECT_TRUE(a->m_bInWater);
    EXPECT_TRUE(a->m_serverValues.floating);
    // One millisecond past the three seconds. The avatar has not left the water; only its floating
    // has ended.
    m_host.Advance(3001);
    a->UpdateTileEffects();
    EXPECT_FALSE(a->m_serverValues.floating);

    // x = 70 lies in column 2, which is dry. Leaving the water first makes the return below a
    // fresh entry with its own three seconds.
    a->m_pos = {70, 33};
    a->UpdateTileEffects();
    EXPECT_FALSE(a->m_bInWater);
    // Floating boots keep it up past three seconds.
    a->m_wornClothes[kSlotFeet] = 6996;
    a->m_pos = {6, 33};
    a->UpdateTileEffects();
    // Well past the limit that ended the floating above, so only the boots can account for it.
    m_host.Advance(5000);
    a->UpdateTileEffects();
    EXPECT_TRUE(a->m_serverValues.floating);
}

// The bounce tile 7952 slows the fall through it, and the render state takes its bounce, which raises
// the arms of the air pose and runs out a tenth of a second after the player leaves the tile.
TEST_F(NetAvatarTileCuesTest, TheBounceTileSlowsTheFallAndMarksTheRenderState)
{
    // The bounce tiles fill rows 0 to 3 of column 1, and two open rows below them let the player
    // fall clear before the floor.
    UseWorld({"....", "....", "....", "....", "....", "....", "####"});
    for (int32_t y = 0; y < 4; ++y)
        TileAt(1, y)->SetForegroundRaw(7952);
    NetAvatar* local = AddLocal({38, 2});
    local->m_bOnGround = false;
    // A reference, so each check reads the render state as the latest frame left it.
    const AvatarRenderData& look = local->m_renderData;
    Frame();
    EXPECT_EQ(look.m_bounced, 1);
    for (int frame = 0; frame < 40; ++frame)
        Frame();
    EXPECT_LE(local->m_speedY, 120.0f) << "the fall through the tile is slowed";
    EXPECT_EQ(look.m_bounced, 1);
    // The position is the avatar's top edge, so past 4 * 32 = 128 its whole body is below the last
    // bounce tile.
    EXPECT_TRUE(RunUntilFrames(200, [&] { return local->m_pos.y > 4 * 32.0f; })) << "the player left the tile";
    // 20 frames are 320 ms, ample for a mark that lasts a tenth of a second.
    EXPECT_TRUE(RunUntilFrames(20, [&] { return look.m_bounced == 0; })) << "the bounce runs out";
}

// Standing on the portal tile 7580 starts its effect at once and then every 400 ms, spaced by the
// render state's cooldown tick.
TEST_F(NetAvatarTileCuesTest, PortalTileRepeatsItsEffectEvery400Ms)
{
    UseWorld({"....", "....", "####"});
    TileAt(1, 1)->SetForegroundRaw(7580);
    NetAvatar* local = AddLocal({38, 33});
    const AvatarRenderData& look = local->m_renderData;
    std::vector<uint32_t> starts;
    // The effect is noticed only through this tick: a start moves it to the present tick plus 400.
    uint32_t next = look.m_tileEffectNextTick;
    for (int frame = 0; frame < 100; ++frame) {
        Frame();
        if (look.m_tileEffectNextTick != next) {
            next = look.m_tileEffectNextTick;
            starts.push_back(m_host.gameTick);
            EXPECT_EQ(next, m_host.gameTick + 400);
        }
    }
    ASSERT_GE(starts.size(), 2u) << "the effect never started again";
    for (size_t i = 1; i < starts.size(); ++i)
        EXPECT_GE(starts[i] - starts[i - 1], 400u);
    // 400 ms are 25 frames, so starts at frames 1, 26, 51 and 76 fit into 100 frames and a fifth
    // would come at frame 101.
    EXPECT_EQ(starts.size(), 4u) << "1.6 s on the tile";
}

TEST_F(NetAvatarTileCuesTest, TimedTrapsKillTheLocalPlayerInTheirWindowAndOthersKeepThemCycling)
{
    UseWorld({"....", "....", "####"});
    Tile* trap = TileAt(0, 1);
    trap->SetForegroundRaw(6402);
    NetAvatar* remote = AddRemote(5, {6, 33});
    remote->UpdateTimedTiles();
    // The first avatar on an idle trap starts its countdown at 3000 ms.
    EXPECT_EQ(trap->m_timer, m_host.gameTick + 3000);
    m_host.Advance(2000);
    remote->UpdateTimedTiles();  // 1000 ms left: refreshed
    // With 1000 ms left the remaining time is set to 1500, so a trap another player stands on does
    // not run out.
    EXPECT_EQ(trap->m_timer, m_host.gameTick + 1500);
    // The other player's avatar stands on the same trap but reports no death; that is left to the
    // local player's own avatar.
    EXPECT_EQ(SpikeDeaths(), 0u);

    NetAvatar* local = AddLocal({6, 33});
    // The refresh left 1500 ms, so 1400 remain when the local player is checked.
    m_host.Advance(100);  // 1400 ms left: inside the window
    local->UpdateTimedTiles();
    ASSERT_EQ(SpikeDeaths(), 1u);
    EXPECT_EQ(m_host.sentActions.back(), "action|respawn_spike\ntileX|0\ntileY|1\n");
}

// The tile drawing opens a gate an avatar stands in when the gate is marked as passed: doors and
// gates the avatar may pass, tile 4698, and trap 5666 as it resets. A background that sounds is
// marked as entered.
TEST_F(NetAvatarTileCuesTest, PassedGatesAndSoundingBackgroundsAreMarkedForTheTileDrawing)
{
    UseWorld({"...#", "....", "####"});
    Tile* lock = TileAt(3, 0);
    lock->m_extra = std::make_unique<TileExtra>();
    // The remote avatar's user id is 100 + 5 = 105, so it does not own this lock.
    lock->m_extra->m_owner = 999;
    NetAvatar* remote = AddRemote(5, {6, 33});
    Tile* p = TileAt(0, 1);
    struct MarkCase {
        const char* what;
        uint16_t shown;
        int32_t collisionType;
        bool locked;
        uint8_t marked;
    };
    const MarkCase cases[] = {
        {"open door", Items::kDoor, 3, false, 1},
        {"door locked for the avatar", Items::kDoor, 3, true, 0},
        {"team gate", 4834, 0, false, 1},
        {"gate 4698", 4698, 8, false, 1},
        {"trap 5666 resetting", 5666, 0, false, 1},
        {"block", Items::kBlock, 1, false, 0},
    };
    for (const MarkCase& c : cases) {
        // The lock counts only while it is the world's lock tile, so the two door cases differ in
        // nothing else.
        m_world->m_worldLockTile = c.locked ? lock : nullptr;
        p->SetForegroundRaw(c.shown);
        p->m_collisionType = c.collisionType;
        p->m_collidable = c.collisionType != 0;
        p->m_timer = 0;
        // All cases share one tile. Without this reset the 1 left by the open door would show up
        // in the locked door's case.
        p->m_avatarPassed = 0;
        remote->UpdateTimedTiles();
        EXPECT_EQ(p->m_avatarPassed, c.marked) << c.what;
    }

    // With the foreground empty, only the background can cause a mark.
    p->SetForegroundRaw(0);
    p->m_collisionType = 0;
    p->m_collidable = 0;
    for (const auto& [background, marked] : {std::pair{Items::kSoundingBackground, 1}, std::pair{Items::kBlock, 0}}) {
        p->m_background = static_cast<uint16_t>(background);
        p->m_backgroundSoundPending = 0;
        remote->UpdateTimedTiles();
        EXPECT_EQ(p->m_backgroundSoundPending, marked) << background;
    }
}

// The pull toward switched-on pull tiles (range two tiles here), from points around the tile at
// (2, 1), centre (80, 48).
TEST_F(NetAvatarTileCuesTest, PullTilesPullTowardTheNearestInRange)
{
    UseWorld({".....", "..P..", ".....", "..P..", "....."});
    // The upper tile's centre is (80, 48) and the lower one's (80, 112), so the point (80, 80) is
    // 32 px from both.
    const uint16_t upper = TileAt(2, 1)->m_index;
    const uint16_t lower = TileAt(2, 3)->m_index;
    const uint16_t empty = TileAt(0, 0)->m_index;
    struct PullCase {
        const char* what;
        CL_Vec2<float> from;
        float fallSpeed;
        std::set<uint16_t> tiles;
        CL_Vec2<float> pull;
        bool atCentre;
        int32_t index;
    };
    // The pull is the unit vector to the centre times a strength: 60 sideways, 180 when falling at
    // 100, and 420 for a steep climb. From (50, 88) the offset is (30, -40), length 50, too flat
    // to climb, so only x stays: 60 * 30 / 50 = 36. From (70, 78) it is (10, -30), length 31.62,
    // steep enough: 60 * 0.316 = 18.97 and -420 * 0.949 = -398.4. Near the centre both axes use
    // 60. At (16, 48) the distance is exactly 64 px, two tiles, and already out of range.
    const PullCase cases[] = {
        {"no pull tiles", {40, 48}, 0, {}, {0, 0}, false, -1},
        {"a tile without an item", {16, 16}, 0, {empty}, {0, 0}, false, -1},
        {"sideways", {40, 48}, 0, {upper}, {60, 0}, false, upper},
        {"sideways while falling", {40, 48}, 100, {upper}, {180, 0}, false, upper},
        {"straight up, steeply", {80, 88}, 0, {upper}, {0, -420}, false, upper},
        {"up at a slant goes sideways", {50, 88}, 0, {upper}, {36, 0}, false, upper},
        {"up, steep and close", {70, 78}, 0, {upper}, {18.97367f, -398.4471f}, false, upper},
        {"out of range", {16, 48}, 0, {upper}, {0, 0}, false, -1},
        {"near the centre", {88, 40}, 0, {upper}, {-42.42641f, 42.42641f}, true, upper},
        {"at the very centre", {80, 48}, 0, {upper}, {0, 0}, true, upper},
        {"two at equal distance: the first", {80, 80}, 0, {upper, lower}, {0, -420}, false, upper},
    };
    NetAvatar* local = AddLocal({0, 0});
    for (const PullCase& c : cases) {
        bool atCentre = false;
        // Starts at a valid index, so an expected -1 shows that the call wrote it even when no
        // tile was found.
        int32_t index = 0;
        const CL_Vec2<float> pull = local->GetPullTowardsTiles(c.tiles, c.from, c.fallSpeed, &atCentre, &index);
        EXPECT_NEAR(pull.x, c.pull.x, 1e-3f) << c.what;
        EXPECT_NEAR(pull.y, c.pull.y, 1e-3f) << c.what;
        EXPECT_EQ(atCentre, c.atCentre) << c.what;
        EXPECT_EQ(index, c.index) << c.what;
    }
}

TEST_F(NetAvatarTileCuesTest, PunchTargetIsTheFirstTileWithAnAvatarElseTheLastOneInReach)
{
    UseWorld({"......", "......", "######"});
    NetAvatar* local = AddLocal({32, 33});
    local->m_renderData.m_facingLeft = 0;
    local->UpdatePunchTarget();
    // The avatar stands in column 1, so the reach is two tiles ahead. With nothing in the way the
    // farthest one, column 3, is the target.
    EXPECT_EQ(local->m_renderData.m_targetPos, TileAt(3, 1)->GetCenterPos());
    AddRemote(5, {64, 33});
    local->UpdatePunchTarget();
    // The new avatar stands in column 2, which ends the search one tile earlier.
    EXPECT_EQ(local->m_renderData.m_targetPos, TileAt(2, 1)->GetCenterPos());
    // Facing left from (128, 33): the empty tile 3 first, then tile 2 whose block ends the search.
    TileAt(2, 1)->SetForegroundRaw(Items::kBlock);
    local->m_renderData.m_facingLeft = 1;
    local->m_pos = {128, 33};
    local->UpdatePunchTarget();
    EXPECT_EQ(local->m_renderData.m_targetPos, TileAt(2, 1)->GetCenterPos());
}

TEST_F(NetAvatarTileCuesTest, TriggerTilesFireOnceWhileStoodOnAndAgainAfterSteppingOff)
{
    UseWorld({"o.kk.", ".....", "#####"});
    NetAvatar* local = AddLocal({6, 1});
    // A portal door is entered once however long the player stands in it.
    local->UpdateTileUnderAvatar();
    local->UpdateTileUnderAvatar();
    // The second call finds the tile already activated and sends nothing.
    ASSERT_EQ(m_host.tileRequests.size(), 1u);
    EXPECT_EQ(m_host.tileRequests[0].x, 0);
    EXPECT_TRUE(local->m_bEnteringDoor);
    local->m_pos = {38, 1};
    local->UpdateTileUnderAvatar();
    // Stepping onto an empty tile resets this to -1, and that is what lets the same door fire
    // again below.
    EXPECT_EQ(local->m_lastActivatedTile, -1);
    local->m_pos = {6, 1};
    local->UpdateTileUnderAvatar();
    EXPECT_EQ(m_host.tileRequests.size(), 2u);

    // The checkpoint it respawns at sends nothing; another one sends one request.
    m_host.tileRequests.clear();
    // Index 2 is column 2 of the top row, the first of the two checkpoints; x = 70 puts the player
    // in it.
    local->m_respawnTileIndex = 2;
    local->m_pos = {70, 1};
    local->UpdateTileUnderAvatar();
    EXPECT_TRUE(m_host.tileRequests.empty());
    local->m_pos = {102, 1};
    local->UpdateTileUnderAvatar();
    local->UpdateTileUnderAvatar();
    ASSERT_EQ(m_host.tileRequests.size(), 1u);
    EXPECT_EQ(m_host.tileRequests[0].x, 3);
}

TEST_F(NetAvatarTileCuesTest, TrampolinesBounceEveryTimeAndTeamFlagsNeedATeam)
{
    UseWorld({"....", "....", "####"});
    NetAvatar* local = AddLocal({6, 1});
    Tile* tile = TileAt(0, 0);
    tile->SetForegroundRaw(3270);
    for (int bounce = 0; bounce < 2; ++bounce) {
        // Set to a fall before each bounce, since the bounce leaves the speed at -225, which is
        // upward.
        local->m_speedY = 400.0f;
        local->UpdateTileUnderAvatar();
        EXPECT_EQ(local->m_speedY, -225.0f);
    }
    EXPECT_EQ(m_host.tileRequests.size(), 2u);
    // The trampoline does not record itself as the last activated tile. If it did, the second
    // bounce would be held back like a door the player is still standing in.
    EXPECT_EQ(local->m_lastActivatedTile, -1);

    m_host.tileRequests.clear();
    tile->SetForegroundRaw(1622);
    // 255 means no team; the tile sends its request only once a real team is set.
    local->m_battleTeam = 255;
    local->UpdateTileUnderAvatar();
    EXPECT_TRUE(m_host.tileRequests.empty());
    local->m_battleTeam = 1;
    local->UpdateTileUnderAvatar();
    EXPECT_EQ(m_host.tileRequests.size(), 1u);
}

TEST_F(NetAvatarTileCuesTest, LabelsOfVendingMachinesAndChargedBlocks)
{
    UseWorld({"....", "....", "####"});
    NetAvatar* local = AddLocal({6, 1});
    Tile* tile = TileAt(0, 0);
    tile->SetForegroundRaw(Items::kBlock);
    tile->m_extra = std::make_unique<TileExtra>();
    tile->m_extra->m_type = 24;
    struct Case {
        uint32_t onSale;
        int32_t price;
        const char* ending;
    };
    // The sign of the price chooses the wording: -5 reads as five items for one, 7 as seven for
    // each item. A price of 0 or no item on sale gives the out-of-order text.
    const Case cases[] = {
        {Items::kFist, -5, "``\n5 per Rediv Adiz"},
        {Items::kFist, 7, "``\n7 Rediv Adizs each"},
        {Items::kFist, 0, "``\n`wOUT OF ORDER``"},
        {0, 7, "``\n`wOUT OF ORDER``"},
    };
    for (const Case& c : cases) {
        // For this kind of tile the extra's fields have other uses: m_lastTick holds the item on
        // sale and m_owner the price.
        tile->m_extra->m_lastTick = c.onSale;
        tile->m_extra->m_owner = c.price;
        const std::optional<TileUnderAvatarLabel> label = ComposeTileUnderAvatarLabel(*local, *tile);
        ASSERT_TRUE(label.has_value());
        // Only the ending is compared, so the test does not depend on the text that comes before
        // it.
        EXPECT_TRUE(label->text.ends_with(c.ending)) << label->text;
        EXPECT_EQ(label->fill, 0x1E1E1EFFu);
    }
    // The same block without the vending type gets no label at all, rather than an empty one.
    tile->m_extra->m_type = 0;
    EXPECT_FALSE(ComposeTileUnderAvatarLabel(*local, *tile).has_value());
}

}  // namespace
