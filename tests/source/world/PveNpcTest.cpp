// Player-against-monster NPCs: activation from spawner tiles and the room grid, the server's
// updates and knock-backs, position reports, shots, the local player's attacks, the boss, and the
// behaviour of single NPCs (patrols, ledges, neighbours, knock-backs, attacks).
#include "tests/source/world/WorldTest.h"

#include "world/PveChaseSearch.h"
#include "world/PveNpcManager.h"

#include "session/ServerProtocolVersion.h"

#include "engine/core/VariantList.h"
#include "platform/system/RuntimeRandom.h"

#include <cmath>
#include <string>

namespace {

// Drives a PveNpcManager with spawner tiles, server text, packets and clock steps, then reads back
// NPC fields, shots and the packets the session recorded. Activate makes the NPCs from the tiles,
// so tiles and their records must be ready before it; alive and in-room are set afterwards, by
// hand or by a server update. Several tests spend a short first step on starting an object's clock
// before they measure a movement. A second fixture adds single NPCs with chosen parameters for
// tests of movement and attacks.
constexpr int32_t kWall = 8;
constexpr int32_t kToucher = 9776;
constexpr int32_t kWalker = 90;
constexpr int32_t kMelee = 80;
constexpr int32_t kRanged = 81;
constexpr int32_t kReach = 82;

class PveNpcTest : public WorldTest {
protected:
    PveNpcTest()
    {
        m_items.Place(kWall, 17).collisionType = 1;
        m_items.Place(kWalker, 133).collisionType = 0;
        // The reach class comes from the item's first command value, so three items of the same
        // type 20 attack in different ways.
        m_items.Place(kMelee, 20).commandValues[0] = static_cast<int32_t>(kReachFlagMelee);
        m_items.Place(kRanged, 20).commandValues[0] = static_cast<int32_t>(kReachFlagRanged);
        m_items.Place(kReach, 20).commandValues[0] = static_cast<int32_t>(kReachFlagReach);
        LoadItems();
        // The version is not held by the fixture, so it is set anew for each test; one test lowers
        // it.
        SetServerProtocolVersion(kExtendedServerProtocolVersion);
        m_world = MakeWorld(40, 20);
        InstallPlayer();
        // Tiles are 32 pixels wide, so the map ends at 1280 by 640. The player stands below it,
        // out of the way of shots not aimed there.
        m_player.rect = {1000, 1000, 1020, 1030};
    }

    // Walls that close the first room of the room grid above and to the left.
    void BuildRoomWalls()
    {
        // These two walls make tile (7, 1) the room's corner; the room spans 20 by 12 tiles from
        // there.
        Put(7, 0, kWall);
        Put(6, 1, kWall);
    }
    // The reference points into the manager's list, which Activate builds anew, so fetch it again
    // after each activation.
    PveNpc& Npc(size_t i) { return m_manager.GetNpcs()[i]; }
    void Step(uint32_t ms)
    {
        AdvanceMs(ms);
        m_manager.Update();
    }
    void Update(const std::string& text, uint32_t count)
    {
        // Argument 0 is the number of records, argument 1 their text. A record has twelve fields:
        // ID, two not checked here, target x and y, alive, aggressive, m_mode2, two more not
        // checked, target net ID and in-room.
        VariantList args;
        args.Get(0).SetUint32(count);
        args.Get(1).SetString(text);
        m_manager.OnUpdatePveNpc(&args);
    }

    PveNpcManager m_manager;
};

TEST_F(PveNpcTest, NothingRunsBelowTheExtendedProtocol)
{
    Put(10, 5, kWalker);
    SetServerProtocolVersion(999998);
    m_manager.Activate(0);
    EXPECT_FALSE(m_manager.IsActive());
    EXPECT_FALSE(m_manager.HitTest(kMelee, {0, 0}, {0, 0}));
}

TEST_F(PveNpcTest, ActivationMakesAnNpcOfEverySpawnerAndPlacesRooms)
{
    BuildRoomWalls();
    Tile* inside = Put(10, 5, kWalker);
    Tile* outside = Put(35, 17, kWalker);
    m_manager.Activate(0);
    ASSERT_TRUE(m_manager.IsActive());
    ASSERT_EQ(m_manager.GetNpcs().size(), 2u);
    EXPECT_EQ(Npc(0).m_npcID, inside->m_index);
    EXPECT_EQ(Npc(0).m_pos, inside->GetCenterPos());
    EXPECT_EQ(Npc(0).m_itemID, kWalker);
    EXPECT_EQ(Npc(0).m_inRoom, 0);  // no main door: every NPC starts out of room
    ASSERT_EQ(m_manager.GetRoomBoxes().size(), 1u);
    EXPECT_EQ(m_manager.GetRoomBoxes()[0], CL_Rect<float>(7 * 32, 1 * 32, 27 * 32, 13 * 32));

    // The door at (12, 10) and the spawner at (10, 5) share the room of columns 7 to 26 and rows 1
    // to 12; (35, 17) lies outside. The flags are set on activation, hence the second Activate.
    Put(12, 10, kMainDoor);
    m_manager.Activate(0);
    EXPECT_EQ(Npc(0).m_inRoom, 1);
    EXPECT_EQ(Npc(1).m_inRoom, 0);
    (void)outside;

    m_manager.Deactivate();
    EXPECT_FALSE(m_manager.IsActive());
    EXPECT_TRUE(m_manager.GetNpcs().empty());
    EXPECT_TRUE(m_manager.GetRoomBoxes().empty());
}

TEST_F(PveNpcTest, ServerUpdatesAndKnockBacks)
{
    Put(10, 5, kWalker);
    Put(12, 5, kWalker);
    m_manager.Activate(0);
    const int32_t first = Npc(0).m_npcID;
    const int32_t second = Npc(1).m_npcID;
    // ID 999 matches no NPC, yet its twelve fields must be consumed, or the third record would be
    // read from the wrong place.
    Update(std::to_string(first) + "|x|x|100.5|200|1|1|0|x|x|7|1|" + "999|x|x|1|1|1|1|1|x|x|1|1|" +
               std::to_string(second) + "|x|x|nan|5|1|0|1|x|x|3|1",
           3);
    EXPECT_EQ(Npc(0).m_target, CL_Vec2<float>(100.5f, 200.0f));
    EXPECT_EQ(Npc(0).m_alive, 1);
    EXPECT_EQ(Npc(0).m_aggressive, 1);
    EXPECT_EQ(Npc(0).m_targetNetID, 7);
    EXPECT_EQ(Npc(0).m_inRoom, 1);
    EXPECT_EQ(Npc(1).m_mode2, 1);
    EXPECT_EQ(Npc(1).m_target, Npc(1).m_pos);  // a target that is no number is ignored
    // Too few fields for an announced NPC end the update there.
    Update(std::to_string(second) + "|x|x|1|1|0", 1);
    // The short record has alive 0 as its sixth field, but it is dropped before that value takes
    // effect.
    EXPECT_EQ(Npc(1).m_alive, 1);

    ZezuUpdatePacket knock{};
    knock.packetType = ZEZU_PVE_NPC;
    knock.value = first;
    // The packet's position is the point the push heads towards, not away from: 100 pixels to the
    // right gives the direction (1, 0).
    knock.posX = Npc(0).m_pos.x + 100.0f;
    knock.posY = Npc(0).m_pos.y;
    knock.valueF2 = 10.0f;
    m_manager.OnPveNpcPacket(knock);
    EXPECT_EQ(Npc(0).m_hitFlashUntil, m_gameTick + 200);
    EXPECT_EQ(Npc(0).m_knockDir, CL_Vec2<float>(1, 0));
    EXPECT_EQ(Npc(0).m_knockStrength, 10.0f);
}

TEST_F(PveNpcTest, PositionReportsCycleThroughTheLivingNpcs)
{
    for (int x = 10; x < 13; ++x)
        Put(x, 5, kWalker);
    m_manager.Activate(0);
    for (size_t i = 0; i < 3; ++i)
        Npc(i).m_alive = 1;
    Npc(1).m_alive = 0;
    const int32_t startIndex = m_manager.GetReportIndex();
    std::vector<int32_t> reported;
    for (int turn = 0; turn < 6; ++turn) {
        // Comparing the count around each step tells a silent turn from one that sent a report.
        const size_t before = m_session.sent.size();
        Step(100);
        if (m_session.sent.size() > before)
            reported.push_back(m_session.sent.back().value);
        for (size_t i = before; i < m_session.sent.size(); ++i)
            EXPECT_EQ(m_session.sent[i].packetType, ZEZU_PVE_NPC_REPORT);
    }
    EXPECT_EQ(reported.size(), 4u);  // two cycles of three turns, nothing in the dead NPC's turns
    EXPECT_GE(startIndex, 0);
}

TEST_F(PveNpcTest, ShotsHitThePlayerOrPunchTheirTile)
{
    m_manager.Activate(0);
    auto shot = std::make_unique<PveShot>();
    shot->m_lifetime = 5000;
    shot->m_speed = 100.0f;
    shot->m_hitsTiles = 1;
    shot->m_tileDamage = 6.0f;
    // Aim places the shot 24 pixels out from its origin along the direction, so x begins at 124.
    shot->Aim({100, 100}, {200, 100});
    EXPECT_EQ(shot->m_pos, CL_Vec2<float>(124, 100));
    Put(5, 3, kWall);
    m_manager.AddShot(std::move(shot));
    Step(10);  // the first move only notes the time
    Step(500);
    // 100 pixels a second for 500 ms add 50 to 124. (174, 100) falls in tile (5, 3), the wall, so
    // a punch is requested there. The shot stays in the list until the next update removes it.
    EXPECT_EQ(m_manager.GetShots().front()->m_pos, CL_Vec2<float>(174, 100));
    ASSERT_EQ(m_session.tileRequests.size(), 1u);
    EXPECT_EQ(m_session.tileRequests[0].item, 18);
    EXPECT_EQ(m_session.tileRequests[0].x, 5);
    EXPECT_EQ(m_session.tileRequests[0].value, 6.0f);
    Step(10);
    EXPECT_TRUE(m_manager.GetShots().empty());

    auto hit = std::make_unique<PveShot>();
    hit->m_lifetime = 5000;
    hit->m_speed = 100.0f;
    // The 24 pixel offset starts this shot at x 1014, inside the player's 1000 to 1020, and the 20
    // ms step moves it by 2 pixels, so it is still inside.
    hit->Aim({990, 1010}, {1010, 1010});
    m_manager.AddShot(std::move(hit));
    Step(10);
    Step(20);
    EXPECT_EQ(m_player.shotHits, 1);
    EXPECT_EQ(m_player.lastFlash, CL_Vec2<float>(1.5f, 0.5f));
}

TEST_F(PveNpcTest, AttacksByReachClass)
{
    Put(10, 5, kWalker);
    m_manager.Activate(0);
    PveNpc& npc = Npc(0);
    npc.m_alive = 1;
    const CL_Vec2<float> at = npc.m_pos;

    // True does not mean a hit: from 200 pixels away nothing is sent, even with the second point
    // on the NPC itself.
    EXPECT_TRUE(m_manager.HitTest(kMelee, at + CL_Vec2<float>(200, 0), at));
    EXPECT_TRUE(m_session.sent.empty());
    ASSERT_TRUE(m_manager.HitTest(kMelee, at + CL_Vec2<float>(40, 0), at + CL_Vec2<float>(10, 0)));
    ASSERT_EQ(m_session.sent.size(), 1u);
    const ZezuUpdatePacket& melee = m_session.sent[0];
    EXPECT_EQ(melee.packetType, ZEZU_PVE_NPC);
    EXPECT_EQ(melee.byte3, 8);
    EXPECT_EQ(melee.byte1, kReachClassMelee);
    EXPECT_EQ(melee.posX, at.x);
    EXPECT_EQ(melee.tileY, npc.m_npcID);
    // tileX carries the side the player faces, 1 for right and -1 for left.
    EXPECT_EQ(melee.tileX, 1);

    m_player.facingLeft = true;
    m_manager.HitTest(kReach, at + CL_Vec2<float>(100, 0), at);
    EXPECT_EQ(m_session.sent.back().byte1, kReachClassReach);
    EXPECT_EQ(m_session.sent.back().tileX, -1);

    // A ranged attack walks tiles toward the NPC; a block between stops it.
    const size_t before = m_session.sent.size();
    m_manager.HitTest(kRanged, at + CL_Vec2<float>(96, 16), at);
    EXPECT_EQ(m_session.sent.size(), before + 1);
    EXPECT_EQ(m_session.sent.back().byte1, kReachClassRanged);
    Put(11, 5, kWall);
    m_manager.HitTest(kRanged, at + CL_Vec2<float>(96, 16), at);
    EXPECT_EQ(m_session.sent.size(), before + 1);

    // A reach attack hit from 100 pixels before, so at 10 pixels it is the cleared flag that holds
    // the packet back.
    npc.params[0].m_vulnerable = 0;
    m_manager.HitTest(kReach, at + CL_Vec2<float>(10, 0), at);
    EXPECT_EQ(m_session.sent.size(), before + 1);
}

TEST_F(PveNpcTest, TheBossGuardsOpensAndIsHitOnlyWhileExposed)
{
    m_manager.Activate(1);
    PveBoss& boss = m_manager.GetBoss();
    ASSERT_TRUE(boss.IsSetUp());
    EXPECT_EQ(boss.m_pos, CL_Vec2<float>((40 - 22) * 32, 20 * 32 / 2));
    ASSERT_EQ(boss.m_hitBoxes.size(), 1u);
    EXPECT_EQ(boss.m_tentacles.size(), 14u);
    const CL_Vec2<float> box = boss.m_hitBoxes[0].GetCenter();

    EXPECT_FALSE(boss.HitTestReach(box));
    ZezuUpdatePacket toggle{};
    toggle.packetType = ZEZU_PVE_NPC;
    toggle.byte3 = 1;
    m_manager.OnPveNpcPacket(toggle);
    EXPECT_TRUE(boss.IsExposed());
    // The body opens from 0 to 45 over 300 ms: halfway, at 150 ms, it stands at 22.5, and past 300
    // ms it stays at 45.
    EXPECT_NEAR(boss.GetOpening(m_gameTick + 150), 22.5f, 1e-3);
    EXPECT_EQ(boss.GetOpening(m_gameTick + 400), 45.0f);
    ASSERT_TRUE(boss.HitTestReach(box + CL_Vec2<float>(100, 0)));
    const ZezuUpdatePacket& report = m_session.sent.back();
    EXPECT_EQ(report.byte2, 15);
    // An NPC's report carries its ID in tileY; the boss is not in the NPC list and sends 9999
    // there.
    EXPECT_EQ(report.tileY, 9999);
    EXPECT_FALSE(boss.HitTestMelee(box + CL_Vec2<float>(200, 0), box));
    EXPECT_TRUE(boss.HitTestMelee(box + CL_Vec2<float>(100, 0), box));

    // Folded tentacles fire nothing; guarding again closes the body over 300 ms.
    m_manager.OnPveNpcPacket(toggle);
    EXPECT_FALSE(boss.IsExposed());
    EXPECT_NEAR(boss.GetOpening(m_gameTick + 150), 22.5f, 1e-3);
    EXPECT_EQ(boss.GetOpening(m_gameTick + 300), 0.0f);

    // Toggles while the manager is inactive change nothing.
    m_manager.Deactivate();
    m_manager.OnPveNpcPacket(toggle);
    EXPECT_FALSE(boss.IsExposed());
    EXPECT_TRUE(m_manager.HasBossSwitch());
}

TEST_F(PveNpcTest, TentacleShotsFlyLeftWhateverTheAngle)
{
    // A tentacle fires by chance: from a sequence of its own, the tests before this one cannot take
    // the shot out of its 3,000 swings.
    platform::SeedRuntimeRandom(1);
    m_manager.Activate(1);
    PveBossTentacle& tentacle = m_manager.GetBoss().m_tentacles[0];
    for (int i = 0; i < 3000 && m_manager.GetShots().empty(); ++i)
        tentacle.UpdateAndDraw(1.0f);
    // The loop may also end after 3,000 swings without a shot, and front() on an empty list would
    // be undefined.
    ASSERT_FALSE(m_manager.GetShots().empty());
    const PveShot& shot = *m_manager.GetShots().front();
    EXPECT_EQ(shot.m_dir, CL_Vec2<float>(-1, 0));
    EXPECT_EQ(shot.m_tileDamage, 6.0f);
    EXPECT_GE(tentacle.m_angle, -45.0f);
    EXPECT_LE(tentacle.m_angle, 45.0f);

    // Retracting takes the angle out of its swing range to exactly -90, where further updates hold
    // it.
    tentacle.m_retracted = 1;
    for (int i = 0; i < 100; ++i)
        tentacle.UpdateAndDraw(1.0f);
    EXPECT_EQ(tentacle.m_angle, -90.0f);
}

class PveBehaviourTest : public PveNpcTest {
protected:
    // One NPC in room and alive at tile (x, y), with block 0 set up by `params`.
    PveNpc& Single(int32_t x, int32_t y, const PveNpcParams& params)
    {
        Tile* tile = Put(x, y, kWalker);
        // The record must be filled before Activate, which makes the NPC from it.
        tile->m_extra->m_npcRecord->params[0] = params;
        m_manager.Activate(0);
        // The last NPC belongs to the spawner just placed. Earlier spawners are still on the map
        // and get new NPCs, so a reference from a previous call must not be used any more.
        PveNpc& npc = Npc(m_manager.GetNpcs().size() - 1);
        npc.m_alive = 1;
        npc.m_inRoom = 1;
        return npc;
    }
    static PveNpcParams Walker()
    {
        PveNpcParams params;
        // One tile a second, on which the distances in the patrol tests build.
        params.m_maxSpeed = 32.0f;
        params.m_solid = true;
        params.m_gravity = true;
        return params;
    }
};

TEST_F(PveBehaviourTest, ChasersStayStillWhileCalm)
{
    PveNpcParams params;
    params.m_maxSpeed = 50.0f;
    params.m_chaseMode = 1;
    PveNpc& npc = Single(10, 5, params);
    // The target is 100 pixels away, but nothing makes the NPC aggressive, so it does not set off
    // even in a full second.
    npc.m_target = npc.m_pos + CL_Vec2<float>(100, 0);
    const CL_Vec2<float> start = npc.m_pos;
    Step(100);
    Step(1000);
    EXPECT_EQ(npc.m_pos, start);
}

TEST_F(PveBehaviourTest, PatrolsTurnAtLedgesUnlessTheyWalkOff)
{
    for (int x = 8; x <= 12; ++x)
        Put(x, 6, kWall);
    // Column 12 is the last with ground under it and the patrol starts out facing right, so it
    // meets the ledge at once.
    PveNpc& npc = Single(12, 5, Walker());
    Step(100);
    Step(250);
    EXPECT_EQ(npc.m_facingLeft, 1);
    EXPECT_EQ(npc.m_falling, 0);

    PveNpcParams reckless = Walker();
    reckless.m_walksOffEdges = true;
    PveNpc& other = Single(10, 5, reckless);
    // From the middle of the last ground tile it is 16 pixels to the edge at x 416. Five steps of
    // 250 ms at 32 pixels a second give 40, enough to pass it.
    other.m_pos.x = 12 * 32 + 16;
    Step(100);
    for (int i = 0; i < 5; ++i)
        Step(250);
    EXPECT_EQ(other.m_facingLeft, 0);
    EXPECT_GT(other.m_pos.x, 13 * 32.0f);
}

TEST_F(PveBehaviourTest, PatrolsTurnAroundWhenTheyMeet)
{
    // The long floor keeps ledges out of play: in 1.1 s an NPC covers about 35 pixels, so the
    // turns come from the meeting.
    for (int x = 5; x <= 20; ++x)
        Put(x, 6, kWall);
    Put(10, 5, kWalker);
    Put(11, 5, kWalker);
    for (Tile* tile : m_world->m_tilesType133)
        tile->m_extra->m_npcRecord->params[0] = Walker();
    m_manager.Activate(0);
    for (PveNpc& npc : m_manager.GetNpcs()) {
        npc.m_alive = 1;
        npc.m_inRoom = 1;
    }
    Npc(1).m_facingLeft = 1;
    Step(100);
    for (int i = 0; i < 4; ++i)
        Step(250);
    EXPECT_EQ(Npc(0).m_facingLeft, 1);
    EXPECT_EQ(Npc(1).m_facingLeft, 0);
}

TEST_F(PveBehaviourTest, WeakKnockBacksOnlyFlash)
{
    PveNpcParams params;
    params.m_knockbackResist = 10;
    PveNpc& npc = Single(10, 5, params);
    const CL_Vec2<float> start = npc.m_pos;
    Step(10);
    // Strength 10 merely equals the resistance and moves nothing, though the flash starts.
    // Strength 20 exceeds it and shifts the NPC 5 pixels in 100 ms, towards the given point.
    npc.KnockBack(10.0f, npc.m_pos + CL_Vec2<float>(50, 0));
    Step(50);
    EXPECT_EQ(npc.m_pos, start);
    EXPECT_GT(npc.m_hitFlashUntil, m_gameTick);
    npc.KnockBack(20.0f, npc.m_pos + CL_Vec2<float>(50, 0));
    Step(100);
    EXPECT_NEAR(npc.m_pos.x, start.x + 5.0f, 1e-3);
    const Matrix4 flash = PveNpc::GetHitFlashMatrix(0.0f);
    EXPECT_NEAR(flash.m[0], 1.0f, 1e-6);
}

TEST_F(PveBehaviourTest, ShootersAndTouchAttackers)
{
    PveNpcParams shooter;
    shooter.m_attackInterval = 1000;
    shooter.m_shotAim = 2;
    // 90 degrees points up, and since y grows downward the shot's direction has y -1.
    shooter.m_aimAngle = 90.0f;
    shooter.m_shotLifetime = 1000;
    shooter.m_shotSpeed = 10.0f;
    shooter.m_shootsWhenCalm = true;
    PveNpc& npc = Single(10, 5, shooter);
    Step(10);
    Step(10);
    ASSERT_EQ(m_manager.GetShots().size(), 1u);
    EXPECT_NEAR(m_manager.GetShots().front()->m_dir.y, -1.0f, 1e-6);
    Step(500);
    EXPECT_EQ(m_manager.GetShots().size(), 1u);
    Step(500);
    EXPECT_EQ(m_manager.GetShots().size(), 1u);  // the first shot ended, a second one flies
    EXPECT_EQ(npc.m_attacking, 1);

    // Touch attackers attack what stands next to them even without a ranged attack.
    m_items.Place(kToucher, 133).collisionType = 0;
    LoadItems();
    m_manager.Deactivate();
    // With the old spawner gone before the next Activate, the touch attacker is NPC 0.
    m_world->GetTileMap()->GetTile(10, 5)->SetForeground(0, 0, m_world.get(), false);
    Tile* tile = Put(14, 5, kToucher);
    tile->m_extra->m_npcRecord->params[0] = PveNpcParams();
    m_manager.Activate(0);
    PveNpc& toucher = Npc(0);
    toucher.m_alive = 1;
    toucher.m_inRoom = 1;
    // The player's rect is nowhere near this NPC; the net ID and the target 20 pixels away decide
    // the touch.
    toucher.m_targetNetID = m_player.netID;
    toucher.m_target = toucher.m_pos + CL_Vec2<float>(20, 0);
    Step(10);
    Step(10);
    EXPECT_EQ(toucher.m_attacking, 1);
    EXPECT_EQ(toucher.m_effectOn, 1);
    EXPECT_EQ(m_player.npcTouches, 1);
    EXPECT_TRUE(m_manager.GetShots().empty());
}

// Chasers after a target they cannot reach: a flyer outside a walled box the target walks about in, a walker on a
// ledge across a gap from it. The grid is searched once, not every frame, while the target moves about out of
// reach, and the way that opens (a wall taken away, the gap filled) is taken within the kept search's time.
TEST_F(PveBehaviourTest, ATargetOutOfReachIsSearchedForOnceAndAWayThatOpensIsTakenAtOnce)
{
    struct Case {
        const char* name;
        bool walks;
        int32_t startX;
        int32_t startY;
        int32_t targetY;
        int32_t openX;
        int32_t openY;
        int32_t openItem;
    };
    const Case cases[] = {
        {"a flyer outside a walled box", false, 10, 10, 10, 28, 10, 0},
        {"a walker on a ledge across a gap", true, 10, 14, 14, 20, 15, kWall},
    };
    constexpr uint32_t kFrameMs = 16;
    // The division drops any remainder, so two extra frames carry the clock past the kept time.
    constexpr int kFramesToOpen = static_cast<int>(PveChaseSearch::kKeptMs / kFrameMs) + 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_manager.Deactivate();
        m_world = MakeWorld(40, 20);
        if (c.walks) {
            // Ground from row 15 down, with a hole through it at column 20.
            for (int32_t y = 15; y < 20; ++y) {
                for (int32_t x = 0; x < 40; ++x) {
                    if (x != 20)
                        Put(x, y, kWall);
                }
            }
        } else {
            // One loop draws all four sides: rows 8 and 12 across, columns 28 and 32 down, with i
            // - 20 running over rows 8 to 12. Columns 29 to 31 of rows 9 to 11 stay open inside.
            for (int32_t i = 28; i <= 32; ++i) {
                Put(i, 8, kWall);
                Put(i, 12, kWall);
                Put(28, i - 20, kWall);
                Put(32, i - 20, kWall);
            }
        }
        PveNpcParams chaser;
        chaser.m_chaseMode = 1;
        chaser.m_solid = true;
        chaser.m_gravity = c.walks;
        chaser.m_maxSpeed = 64.0f;
        Tile* spawner = Put(c.startX, c.startY, kWalker);
        // The same parameters go into every block, so the chase does not depend on which block an
        // aggressive NPC uses.
        spawner->m_extra->m_npcRecord->params.fill(chaser);
        m_manager.Activate(0);
        ASSERT_EQ(m_manager.GetNpcs().size(), 1u);
        const int32_t id = Npc(0).m_npcID;
        // The server's update: the target's place, alive, aggressive, in room.
        auto target = [&](int32_t column) {
            Update(std::to_string(id) + "|0|0|" + std::to_string(column * 32 + 16) + "|" +
                       std::to_string(c.targetY * 32 + 16) + "|1|1|0|0|0|-1|1",
                   1);
        };
        const uint32_t searchesBefore = m_world->GetTileMap()->GetPathSearchCount();
        for (int frame = 0; frame < 125; ++frame) {
            // frame / 16 is worked out first, then % 3, so the target changes tile every 256 ms
            // among columns 29, 30 and 31, all out of reach.
            target(29 + frame / 16 % 3);
            Step(kFrameMs);
        }
        // 125 frames of 16 ms are 2,000 ms, in which the target changes tile seven times. A search
        // for each new tile would count 8.
        EXPECT_EQ(m_world->GetTileMap()->GetPathSearchCount() - searchesBefore, 1u)
            << "two seconds of frames after a target out of reach";

        const Tile* opening = m_world->GetTileMap()->GetTile(c.openX, c.openY);
        const float distanceBefore = Npc(0).m_pos.Distance(opening->GetCenterPos());
        const uint32_t searchesBeforeOpening = m_world->GetTileMap()->GetPathSearchCount();
        m_world->GetTileMap()->GetTile(c.openX, c.openY)->SetForeground(c.openItem, 0, m_world.get(), false);
        for (int frame = 0; frame < kFramesToOpen; ++frame)
            Step(kFrameMs);
        EXPECT_GT(m_world->GetTileMap()->GetPathSearchCount(), searchesBeforeOpening)
            << "the way that opened is searched for";
        // At 64 pixels a second a 16 ms frame covers 1.024 pixels, so a gain of more than 1 shows
        // real movement.
        EXPECT_LT(Npc(0).m_pos.Distance(opening->GetCenterPos()), distanceBefore - 1.0f)
            << "the chase goes on through the way that opened";
    }
}

}  // namespace
