// Command robots: sequences with their mirror commands, places by the server clock, firing and
// shot flight, visibility and colour when switched off, and touching the local player.
#include "tests/source/world/WorldTest.h"

#include "world/RobotList.h"
#include "world/RobotSheetCell.h"
#include "world/RobotShotList.h"

namespace {

using testsupport::RecordBytes;

constexpr int32_t kRobotItem = 70;
constexpr int32_t kRight = 71;
constexpr int32_t kDown = 72;
constexpr int32_t kLeft = 73;
constexpr int32_t kUp = 74;
// The server time that PlaceRobot stores as a robot's start. It sits well above zero, so a test
// can also set the clock earlier than the start, as At(-5000) does.
constexpr int32_t kStart = 1000000;

// Holds one robot item and four one-tile commands in a 10 by 10 world. Tests place a robot, set
// the clock with At, register it in a RobotList and then call Update, which moves robots and puts
// their shots into the RobotShotList passed in.
class RobotTest : public WorldTest {
protected:
    RobotTest()
    {
        ItemInfo& robot = m_items.Place(kRobotItem, 113);
        robot.collisionType = 0;
        // The tests rely on two slots here: slot 0 holds the flags, which the deadly test swaps
        // for others, and slot 12 the push cool-down in milliseconds, 500 here.
        robot.commandValues = {0x100 | 0x80 | 0x40, 0, 10, 2, 3, 4, -8, 0, 0, 0, 0, 0, 500, 0, 0};
        auto command = [this](int32_t id, uint32_t flags, int32_t mirror, int32_t stepX, int32_t stepY) {
            ItemInfo& item = m_items.Place(id, 114);
            // Slot 0 holds the flags, slot 1 the command that undoes this one, slot 3 how long a
            // shot lives, slots 4 and 5 the step in tiles, and slot 13 the command's duration. At
            // 1000 ms each, a cycle of four commands takes 4000 ms.
            item.commandValues = {static_cast<int32_t>(flags), mirror, 50, 2000, stepX, stepY, 0, 0, 0, 0, 0, 0, 0,
                                  1000, 0};
        };
        command(kRight, 0x4, kLeft, 1, 0);
        command(kDown, 0x8, kUp, 0, 1);
        command(kLeft, 0x2, kRight, -1, 0);
        command(kUp, 0x10, kDown, 0, -1);
        // Item values must be filled in before this call. Tests that change an item afterwards
        // call LoadItems again before they place a robot.
        LoadItems();
        m_world = MakeWorld(10, 10);
        InstallView();
        InstallPlayer();
        // Ownership checks compare against this id: a lock owned by 5 belongs to the local player,
        // one owned by 77 does not.
        m_player.userID = 5;
        m_player.rect = {0, 0, 20, 30};
    }

    // SetForeground has to come first, because the lines after it write through m_extra without a
    // check. The commands are appended in path order, and m_lastTick is the moment the first of
    // them begins.
    Tile* PlaceRobot(int32_t x, int32_t y, const std::vector<int32_t>& commands, int32_t on = 1)
    {
        Tile* tile = m_world->GetTileMap()->GetTile(x, y);
        tile->SetForeground(kRobotItem, 0, m_world.get(), false);
        for (const int32_t id : commands)
            tile->m_extra->m_entries.push_back({"", 0, 0, static_cast<uint32_t>(id), 0});
        tile->m_extra->m_lastTick = kStart;
        tile->m_extra->m_value = on;
        return tile;
    }
    // Sets an absolute offset from kStart instead of adding to the clock, so a test may jump to
    // any point of a cycle or to before its start.
    void At(int32_t ms) { m_session.serverTime = kStart + ms; }

    RobotList m_robots;
    RobotShotList m_shots;
};

// Right and down add up to a step of (1, 1), so the path does not end where it began. The mirrors
// are appended in reverse order, up and then left, which retraces the path to the start.
TEST_F(RobotTest, PathsThatDoNotReturnGetTheirMirrorCommands)
{
    Tile* tile = PlaceRobot(4, 4, {kRight, kDown});
    At(500);
    m_robots.RegisterAll(m_world->GetTileMap());
    ASSERT_EQ(m_robots.GetRobots().size(), 1u);
    const CommandRobot& robot = *m_robots.GetRobots()[0];
    ASSERT_EQ(robot.m_commands.size(), 4u);
    EXPECT_EQ(robot.m_commands[2].itemID, kUp);
    EXPECT_EQ(robot.m_commands[2].direction, kRobotUp);
    EXPECT_EQ(robot.m_commands[3].itemID, kLeft);
    EXPECT_EQ(robot.m_cycleLength, 4000);
    EXPECT_TRUE(Logged("Register , 4 , 4"));
    EXPECT_TRUE(Logged("Adding Mirror Command , 74"));

    // The first update reaches the target of the current command at once, then time moves it on.
    const CL_Vec2<float> centre = tile->GetCenterPos();
    m_robots.Update(m_shots);
    EXPECT_EQ(robot.m_pos, centre + CL_Vec2<float>(32, 0));
    // 1500 ms lies in the second command (1000 to 2000), so the robot is one tile right and one
    // down. The first command ended between the two updates, and that end fired the single shot.
    At(1500);
    m_robots.Update(m_shots);
    EXPECT_EQ(robot.m_commandIndex, 1);
    EXPECT_EQ(robot.m_pos, centre + CL_Vec2<float>(32, 32));
    EXPECT_EQ(m_shots.GetLiveShots().size(), 1u);
    // Updates run once in the third and once in the fourth command: up leads back to (32, 0) and
    // left to the centre.
    for (const int32_t ms : {2500, 3500})
        At(ms), m_robots.Update(m_shots);
    EXPECT_EQ(robot.m_pos, centre);

    // A robot rebuilt in the middle of its cycle starts at its current command's end point.
    At(4000 * 5 + 2500);
    m_robots.FollowTile(tile);
    m_robots.Update(m_shots);
    EXPECT_EQ(robot.m_commandIndex, 2);
    EXPECT_EQ(robot.m_pos, centre + CL_Vec2<float>(32, 0));
}

// The steps (1, 0) and (-1, 0) cancel out, so the path is already closed and the list keeps its
// two commands.
TEST_F(RobotTest, PathsThatReturnByThemselvesGetNoMirrors)
{
    PlaceRobot(2, 2, {kRight, kLeft});
    At(0);
    m_robots.RegisterAll(m_world->GetTileMap());
    EXPECT_EQ(m_robots.GetRobots()[0]->m_commands.size(), 2u);
}

TEST_F(RobotTest, AStartAheadOfTheClockIsLoggedAndTakenAsNow)
{
    PlaceRobot(2, 2, {kRight});
    // The clock stands 5000 ms before the stored start. The command start becomes the current
    // time, 995000, so no negative elapsed time enters the cycle.
    At(-5000);
    m_robots.RegisterAll(m_world->GetTileMap());
    EXPECT_TRUE(Logged("ERROR: Problem , saved time has to be less"));
    EXPECT_EQ(m_robots.GetRobots()[0]->m_commandStart, kStart - 5000);
}

TEST_F(RobotTest, SwitchedOffRobotsShowOnlyToTheirOwnerAndHarmNobody)
{
    Tile* tile = PlaceRobot(3, 3, {kRight, kLeft}, 0);
    At(100);
    m_robots.RegisterAll(m_world->GetTileMap());
    const CommandRobot& robot = *m_robots.GetRobots()[0];
    // Without any lock every player counts as the tile's owner.
    EXPECT_TRUE(robot.IsShown());
    // A world lock owned by 77 ends the case where everyone counts as owner, so player 5 no longer
    // sees the robot. The player's invisFlag shows it again whoever owns the tile.
    Tile* worldLock = m_world->GetTileMap()->GetTile(9, 9);
    worldLock->SetForeground(kWorldLock, 0, m_world.get(), false);
    worldLock->m_extra->m_owner = 77;
    EXPECT_FALSE(robot.IsShown());
    m_player.invisFlag = true;
    EXPECT_TRUE(robot.IsShown());
    m_player.invisFlag = false;

    Tile* lock = m_world->GetTileMap()->GetTile(1, 0);
    lock->SetForeground(kLockItem, 0, m_world.get(), false);
    lock->m_extra->m_owner = 5;
    // With the player's own lock as its parent, the tile counts as the player's although the world
    // lock belongs to 77.
    tile->SetParent(lock->m_index);
    EXPECT_TRUE(robot.IsShown());

    // A switched-off robot still runs its commands: the right command ended at 1000 ms and fired
    // to the right. The shot is harmless, and its colour has 0x80 in the lowest byte.
    At(1100);
    m_robots.Update(m_shots);
    ASSERT_EQ(m_shots.GetLiveShots().size(), 1u);
    const RobotShot& shot = *m_shots.GetLiveShots()[0];
    EXPECT_EQ(shot.color, 0xffffff80u);
    EXPECT_EQ(shot.harmful, 0);
    EXPECT_EQ(shot.direction, CL_Vec2<float>(1, 0));
    EXPECT_EQ(shot.speed, 0.5f);

    // The player's box is centred on the robot, so the missing bounce cannot come from a missed
    // overlap.
    m_player.rect = {robot.m_pos.x - 10, robot.m_pos.y - 10, robot.m_pos.x + 10, robot.m_pos.y + 10};
    float vx = 3.0f;
    float vy = 0.0f;
    m_robots.TouchLocalPlayer(&vx, &vy);
    EXPECT_EQ(m_player.horizontalBounces + m_player.verticalBounces, 0);
}

// The cool-down comes from the item database: at the int's highest value the next push waits as
// long as the clock can say, and at its lowest it has passed at once.
TEST_F(RobotTest, TouchingRobotsPushOncePerCoolDown)
{
    const struct {
        int32_t coolDown;
        int32_t deadline;
        int pushesAgainAt0;
        int pushesAgainAt500;
    } cases[] = {{500, kStart + 500, 0, 1}, {INT32_MAX, INT32_MAX, 0, 0}, {INT32_MIN, kStart + INT32_MIN, 1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.coolDown);
        m_items.Item(kRobotItem).commandValues[12] = c.coolDown;
        LoadItems();
        // The player outlives a case, so its counter starts over here. The list is created inside
        // the loop for the same reason: a deadline from the previous case would block the first
        // push.
        m_player.horizontalBounces = 0;
        PlaceRobot(3, 3, {kRight, kLeft});
        PlaceRobot(3, 3, {});
        At(0);
        RobotList robots;
        robots.RegisterAll(m_world->GetTileMap());
        robots.RegisterTile(m_world->GetTileMap()->GetTile(3, 3));
        robots.Update(m_shots);
        const CommandRobot& robot = *robots.GetRobots()[0];
        // The player's right edge is 5 pixels left of the robot's position while it moves right at
        // 3, so the push reverses the horizontal speed to -3.
        m_player.rect = {robot.m_pos.x - 30, robot.m_pos.y - 12, robot.m_pos.x - 5, robot.m_pos.y + 12};
        float vx = 3.0f;
        float vy = 0.0f;
        robots.TouchLocalPlayer(&vx, &vy);
        EXPECT_EQ(m_player.horizontalBounces, 1);
        EXPECT_EQ(vx, -3.0f);
        EXPECT_EQ(robots.GetPushDeadline(), c.deadline);
        robots.TouchLocalPlayer(&vx, &vy);
        EXPECT_EQ(m_player.horizontalBounces, 1 + c.pushesAgainAt0);
        At(500);
        robots.TouchLocalPlayer(&vx, &vy);
        EXPECT_EQ(m_player.horizontalBounces, 1 + c.pushesAgainAt0 + c.pushesAgainAt500);
    }
}

// Commands that take no time end every frame, and each fires: shots that live as long as the int
// says would pile up without end, so the newest take the place of the oldest.
TEST_F(RobotTest, ShotsFiredEveryFrameStayWithinTheirBound)
{
    for (const int32_t id : {kRight, kLeft}) {
        ItemInfo& command = m_items.Item(id);
        command.commandValues[3] = INT32_MAX;
        command.commandValues[13] = 0;
    }
    LoadItems();
    PlaceRobot(3, 3, {kRight, kLeft});
    At(0);
    m_robots.RegisterAll(m_world->GetTileMap());
    // Runs 40 frames past the bound so that old shots really have to give way.
    const int frames = static_cast<int>(RobotShotList::kMaxLiveShots) + 40;
    for (int frame = 1; frame <= frames; ++frame) {
        At(16 * frame);
        m_robots.Update(m_shots);
        m_shots.Update();
    }
    const auto& live = m_shots.GetLiveShots();
    ASSERT_EQ(live.size(), RobotShotList::kMaxLiveShots);
    EXPECT_EQ(live.back()->elapsed, 0) << "the newest shot flies";
    // One shot is added per 16 ms frame, so neighbours in the list differ by 16 ms in age, from 0
    // at the back to 16 times (size - 1) at the front.
    EXPECT_EQ(live.front()->elapsed, 16 * static_cast<int32_t>(live.size() - 1)) << "the oldest made way";
    EXPECT_EQ(m_shots.GetPoolSize(), 0u) << "every shot made way was used again";
}

// A robot's frame is a sum of the item database's values: one its sheet does not have is drawn from
// no cell, rather than from the texture beyond the sheet's edge.
TEST_F(RobotTest, FramesBeyondTheSheetHaveNoCell)
{
    SurfaceAnim sheet;
    sheet.SetupAnim(8, 4);
    const struct {
        int64_t frame;
        bool found;
        // Eight columns by four rows give frames 0 to 31. Frame 9 is column 9 % 8 = 1, row 9 / 8 =
        // 1, and 32 is the first one outside. The frame is 64 bits wide because such sums can
        // exceed an int.
        CL_Vec2<int32_t> cell;
    } cases[] = {{0, true, {0, 0}},        {9, true, {1, 1}},   {31, true, {7, 3}},
                 {32, false, {}},          {-1, false, {}},     {int64_t{INT32_MAX} * 5, false, {}},
                 {int64_t{INT32_MIN} * 3, false, {}}};
    for (const auto& c : cases) {
        // Starts at a value no cell has, so a call that reports success without writing the cell
        // fails the comparison.
        CL_Vec2<int32_t> cell{-7, -7};
        EXPECT_EQ(FindRobotSheetCell(sheet, c.frame, &cell), c.found) << c.frame;
        if (c.found) {
            EXPECT_EQ(cell, c.cell) << c.frame;
        }
    }
}

TEST_F(RobotTest, DeadlyRobotsAndShotsKill)
{
    // Flag 0x1 makes touching the robot deadly and its shots harmful.
    m_items.Item(kRobotItem).commandValues[0] = 0x1 | 0x100;
    LoadItems();
    PlaceRobot(3, 3, {kRight, kLeft});
    At(0);
    m_robots.RegisterAll(m_world->GetTileMap());
    m_robots.Update(m_shots);
    const CommandRobot& robot = *m_robots.GetRobots()[0];
    m_player.rect = {robot.m_pos.x - 5, robot.m_pos.y - 5, robot.m_pos.x + 20, robot.m_pos.y + 20};
    float vx = 0.0f;
    float vy = 0.0f;
    m_robots.TouchLocalPlayer(&vx, &vy);
    EXPECT_EQ(m_player.spikeRespawns, 1);
    // An untouchable player overlaps the robot without dying. The state is cleared afterwards so
    // that the shot further down can kill.
    m_player.stateFlags = kAvatarStateUntouchable;
    m_robots.TouchLocalPlayer(&vx, &vy);
    EXPECT_EQ(m_player.spikeRespawns, 1);
    m_player.stateFlags = 0;

    At(1001);
    m_robots.Update(m_shots);
    ASSERT_EQ(m_shots.GetLiveShots().size(), 1u);
    const RobotShot& shot = *m_shots.GetLiveShots()[0];
    EXPECT_EQ(shot.harmful, 1);
    EXPECT_EQ(shot.firstFrame, 3 * 3 + 2 + 10);
    // The shot was fired at 1001, so it has flown for 100 ms.
    At(1101);
    m_shots.Update();
    EXPECT_EQ(shot.elapsed, 100);
    m_player.rect = {shot.position.x - 1, shot.position.y - 1, shot.position.x + 1, shot.position.y + 1};
    m_shots.HitLocalPlayer();
    EXPECT_EQ(m_player.spikeRespawns, 2);

    // Spent shots go back to the pool.
    At(4000);
    m_shots.Update();
    m_shots.Update();
    EXPECT_TRUE(m_shots.GetLiveShots().empty());
    EXPECT_EQ(m_shots.GetPoolSize(), 1u);
}

TEST_F(RobotTest, RemovingTilesWithoutRobotsIsLogged)
{
    m_robots.RegisterAll(m_world->GetTileMap());
    // The map has no robot, so there is nothing to remove: the call logs an error and leaves the
    // list alone. A null map is accepted too and gives an empty list.
    m_robots.UnregisterTile(m_world->GetTileMap()->GetTile(1, 1));
    EXPECT_TRUE(Logged("ERROR: Cannot un register , as robot is not found"));
    m_robots.RegisterAll(nullptr);
    EXPECT_TRUE(m_robots.GetRobots().empty());
}

}  // namespace
