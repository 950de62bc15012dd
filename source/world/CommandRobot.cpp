// Command robots: the sequence from the tile's extra, movement by the server clock, shots, drawing
// and touching the local player; see CommandRobot.h.
#include "world/CommandRobot.h"

#include "world/ILocalPlayer.h"
#include "world/ItemCommandValues.h"
#include "world/ItemTypes.h"
#include "world/IWorldSession.h"
#include "world/IWorldView.h"
#include "world/RobotSheetCell.h"
#include "world/RobotShotList.h"
#include "world/Tile.h"
#include "world/World.h"
#include "world/WorldLinks.h"
#include "world/WorldSurfaces.h"

#include "items/ItemInfoManager.h"
#include "items/ItemsAccess.h"

#include "engine/core/Alignment.h"
#include "engine/core/Log.h"
#include "engine/renderer/SurfaceAnim.h"
#include "engine/util/MathUtils.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr uint32_t kFlagDeadly = 0x1;
constexpr uint32_t kFlagPushBounce = 0x40;
constexpr uint32_t kFlagPush = 0x80;
constexpr uint32_t kFlagHarmfulShots = 0x100;
constexpr uint32_t kRobotWhite = 0xffffffff;
constexpr uint32_t kTranslucent = 0xffffff80;
// The touch box is 20 pixels square around the robot's position.
constexpr float kTouchHalfSize = 10.0f;

const char* const kRobotSheet = "game/npc1.hxtex";

SurfaceAnim* RobotSurface() { return GetFrameSizedSurface(kRobotSheet, 32, 32); }

// The step of a command item in tiles; zero for an item without a record.
CL_Vec2<float> CommandStep(int32_t itemID)
{
    const ItemInfo* item = GetTileItem(itemID);
    if (item == nullptr)
        return {};
    // Parameters 3 and 4 of a command item are its horizontal and vertical step.
    return {static_cast<float>(GetItemParam(*item, 3)), static_cast<float>(GetItemParam(*item, 4))};
}

// a mod b for a cycle that may hold no frames.
int32_t FrameOf(int64_t a, int32_t b) { return b > 0 ? static_cast<int32_t>(a % b) : 0; }

}  // namespace

const ItemInfo* CommandRobot::RobotItem() const
{
    return m_tile != nullptr ? GetItemInfoManager()->GetItemOrFallback(m_tile->m_foreground) : nullptr;
}

bool CommandRobot::IsSwitchedOn() const { return m_tile != nullptr && m_tile->m_extra && m_tile->m_extra->m_value > 0; }

// The index is not checked here, so callers must keep it inside m_commands. The result is in
// milliseconds of the server clock.
int32_t CommandRobot::CommandDuration(int32_t index) const
{
    const ItemInfo* item = GetItemInfoManager()->GetItemOrFallback(m_commands[static_cast<size_t>(index)].itemID);
    return item != nullptr ? GetItemTimingValue(*item) : 0;
}

void CommandRobot::LoadCommands(Tile* tile)
{
    m_commands.clear();
    LogMessage("Deleting All Commands");
    // Set before RobotItem is asked below, because that reads the item from this tile.
    m_tile = tile;
    m_lastMoveTime = 0;
    m_commandIndex = 0;
    const ItemInfo* robot = RobotItem();
    m_shotsHarmful = (robot != nullptr && (GetItemNpcFlags(*robot) & kFlagHarmfulShots) != 0) ? 1 : 0;
    // The command list stays empty in this case, which makes Update and Draw return early.
    if (tile == nullptr || !tile->m_extra)
        return;

    const std::vector<TileExtraEntry>& entries = tile->m_extra->m_entries;
    CL_Vec2<float> stepSum;
    for (const TileExtraEntry& entry : entries) {
        const int32_t itemID = static_cast<int32_t>(entry.m_valueC);
        const ItemInfo* item = GetTileItem(itemID);
        // An entry whose item has no record still takes a slot, with no direction and no step, so
        // the slots keep matching the tile's entries.
        m_commands.push_back({item != nullptr ? GetCommandDirection(GetItemNpcFlags(*item)) : kRobotNone, itemID});
        LogMessage("Adding Command , %i", itemID);
        stepSum += CommandStep(itemID);
    }
    // A path that does not come back by itself walks its mirror commands back, last first.
    if (stepSum.x != 0.0f || stepSum.y != 0.0f) {
        // Walks the tile's entries rather than m_commands, which grows inside the loop. A path of
        // right, right, up is followed by the mirrors of up, right and right.
        for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
            const ItemInfo* item = GetTileItem(static_cast<int32_t>(it->m_valueC));
            if (item == nullptr)
                continue;
            const int32_t mirrorID = GetItemParam(*item, 0);
            const ItemInfo* mirror = GetTileItem(mirrorID);
            if (mirror == nullptr || mirror->type != kItemTypeRobotCommand)
                continue;
            m_commands.push_back({GetCommandDirection(GetItemNpcFlags(*mirror)), mirrorID});
            LogMessage("Adding Mirror Command , %i", mirrorID);
        }
    }

    m_sequenceStart = static_cast<int32_t>(tile->m_extra->m_lastTick);
    int64_t cycle = 0;
    for (size_t i = 0; i < m_commands.size(); ++i)
        cycle += CommandDuration(static_cast<int32_t>(i));
    // Summed in 64 bits and clamped, so long durations cannot wrap. A cycle of 0 makes SyncToClock
    // leave the robot unplaced.
    m_cycleLength = static_cast<int32_t>(std::clamp<int64_t>(cycle, 0, INT32_MAX));
    SyncToClock();
}

// Finds the command that the server clock is in, so a robot loaded late joins the sequence where
// it should be by now. With durations 1000, 500 and 1500, a start of 10000 and a clock of 17200,
// elapsed is 7200: two whole cycles and 1200 ms. That falls in the second command, which runs from
// 17000 to 17500.
void CommandRobot::SyncToClock()
{
    // The cycle length divides below, so it must be positive.
    if (m_cycleLength <= 0 || m_tile == nullptr)
        return;
    const int32_t now = GetWorldSession().GetServerTimeMs();
    int64_t start = m_sequenceStart;
    // A start later than the clock would give a negative remainder; taking the current time
    // instead begins the cycle at its first command with a duration.
    if (start > now) {
        LogError("Problem , saved time has to be less");
        start = now;
    }
    const int64_t elapsed = int64_t{now} - start;
    const int64_t r = elapsed % m_cycleLength;
    const int64_t k = elapsed / m_cycleLength;
    m_commandIndex = 0;
    m_commandStart = 0;
    m_commandEnd = 0;
    int64_t s = 0;
    for (size_t i = 0; i < m_commands.size(); ++i) {
        const int32_t duration = CommandDuration(static_cast<int32_t>(i));
        // The strict comparison passes over commands of zero duration and gives a moment exactly
        // on a boundary to the later command.
        if (s + duration > r) {
            m_commandIndex = static_cast<int32_t>(i);
            m_commandStart = k * m_cycleLength + s + start;
            m_commandEnd = m_commandStart + duration;
            BeginCommand(m_commandIndex, true);
            return;
        }
        s += duration;
    }
}

// Sets the position a command starts from and the target it moves to. With fromTile the start is
// rebuilt from the tile's centre and the steps of all earlier commands; otherwise the robot
// carries on from where it stands.
void CommandRobot::BeginCommand(int32_t n, bool fromTile)
{
    if (n < 0 || static_cast<size_t>(n) >= m_commands.size() || m_tile == nullptr)
        return;
    // Command 0 returns to the tile's centre even in normal running, so position errors do not add
    // up from cycle to cycle.
    if (fromTile || n == 0) {
        m_pos = m_tile->GetCenterPos();
        if (fromTile) {
            for (int32_t i = 0; i < n; ++i)
                m_pos += CommandStep(m_commands[static_cast<size_t>(i)].itemID) * 32.0f;
        }
    }
    // Steps are in tiles and positions in pixels, 32 to a tile.
    m_target = m_pos + CommandStep(m_commands[static_cast<size_t>(n)].itemID) * 32.0f;
}

void CommandRobot::Update(RobotShotList& shots)
{
    const int32_t now = GetWorldSession().GetServerTimeMs();
    if (m_commands.empty() || now < 0)
        return;
    // A command fires its shot when it ends, before the index moves on. The next command starts at
    // the old end, not at the current time, so late frames do not shift the schedule. One call
    // advances one command at most; after a long gap the robot catches up over several calls.
    if (now > m_commandEnd) {
        Fire(m_commands[static_cast<size_t>(m_commandIndex)], shots);
        m_commandIndex = (m_commandIndex + 1) % static_cast<int32_t>(m_commands.size());
        m_commandStart = m_commandEnd;
        m_commandEnd = m_commandStart + CommandDuration(m_commandIndex);
        BeginCommand(m_commandIndex, false);
    }
    // Passing this check also means the end lies after the start, so the duration that divides
    // below is above zero.
    if (now < m_commandStart || now >= m_commandEnd) {
        LogMessage("Skipping Movement");
        return;
    }
    const int64_t duration = m_commandEnd - m_commandStart;
    // The speed is one tile per command duration: 16 ms of a 500 ms command move the robot by
    // about 1 pixel. Each axis gets the full step.
    const float step = static_cast<float>(int64_t{now} - m_lastMoveTime) * 32.0f / static_cast<float>(duration);
    m_lastMoveTime = now;
    const float oldX = m_pos.x;
    MoveTowards(&m_pos.x, m_target.x, step);
    MoveTowards(&m_pos.y, m_target.y, step);
    // Vertical movement and standing still keep the last facing, which Draw uses for commands
    // without a direction.
    if (m_pos.x != oldX)
        m_facingLeft = m_pos.x < oldX ? 1 : 0;
}

void CommandRobot::Fire(const RobotCommand& command, RobotShotList& shots)
{
    const ItemInfo* commandItem = GetTileItem(command.itemID);
    // Only robot command items shoot; other entries in the sequence just take up their time.
    if (commandItem == nullptr || commandItem->type != kItemTypeRobotCommand)
        return;
    uint32_t color = kRobotWhite;
    // A robot that is switched off still fires for those who can see it, but its shots are
    // translucent and harmless.
    if (!IsSwitchedOn()) {
        color = kTranslucent;
        m_shotsHarmful = 0;
    }
    const ItemInfo* robot = RobotItem();
    if (!IsShown() || robot == nullptr || command.direction < kRobotLeft || command.direction > kRobotDown)
        return;

    RobotShot shot;
    shot.surface = RobotSurface();
    // The shot's frames follow the idle frames and the three walking cycles that Draw uses. With
    // parameters 1, 2 and 3 at 0, 4 and 3, idle is 0 to 3, sideways 4 to 6, up 7 to 9, down 10 to
    // 12, and shots begin at 13.
    shot.firstFrame = int64_t{GetItemParam(*robot, 3)} * 3 + GetItemParam(*robot, 2) + GetItemParam(*robot, 1);
    shot.frameCount = GetItemParam(*robot, 4);
    shot.lifetime = GetItemParam(*commandItem, 2);
    // Speed is stored in hundredths: 150 gives 1.5.
    shot.speed = static_cast<float>(GetItemParam(*commandItem, 1)) / 100.0f;
    shot.harmful = static_cast<int32_t>(m_shotsHarmful);
    shot.color = color;
    auto offset = [robot](int ix, int iy) {
        return CL_Vec2<float>(static_cast<float>(GetItemParam(*robot, ix)), static_cast<float>(GetItemParam(*robot, iy)));
    };
    switch (command.direction) {
    case kRobotLeft:
        shot.muzzle = m_pos + offset(5, 6);
        shot.direction = {-1.0f, 0.0f};
        shot.flip = 1;
        break;
    case kRobotRight:
        // The sideways muzzle offset is stored for a robot facing left, so facing right negates x
        // and keeps y.
        shot.muzzle = m_pos + CL_Vec2<float>(-static_cast<float>(GetItemParam(*robot, 5)), offset(5, 6).y);
        shot.direction = {1.0f, 0.0f};
        break;
    case kRobotUp:
        shot.muzzle = m_pos + offset(7, 8);
        shot.direction = {0.0f, -1.0f};
        // All directions share the same frames: right is drawn as it is, left is flipped, and up
        // and down are turned by a quarter.
        shot.rotation = -90.0f;
        break;
    default:
        shot.muzzle = m_pos + offset(9, 10);
        shot.direction = {0.0f, 1.0f};
        shot.rotation = 90.0f;
        break;
    }
    shots.Fire(shot);
}

// A robot that is switched on is shown to everyone; one that is off appears only to the lock's
// owner and to players with the invisibility flag.
bool CommandRobot::IsShown() const
{
    const ILocalPlayer* player = GetLocalPlayerLink();
    if (player == nullptr || m_world == nullptr || m_tile == nullptr)
        return false;
    return m_tile->IsLockOwner(player->GetUserID(), m_world) || IsSwitchedOn() || player->HasInvisFlag();
}

void CommandRobot::Draw() const
{
    IWorldView* view = GetWorldView();
    const ItemInfo* robot = RobotItem();
    if (view == nullptr || robot == nullptr || !IsShown() || m_commandIndex < 0 ||
        static_cast<size_t>(m_commandIndex) >= m_commands.size())
        return;
    // The frame offsets and counts come from the item database: summed wide, so no value overflows.
    const int64_t a = GetItemParam(*robot, 1);
    const int32_t b = GetItemParam(*robot, 2);
    const int32_t c = GetItemParam(*robot, 3);
    // The clock may still be before the command's start, and a negative time would pick a frame
    // below the cycle.
    const int64_t e = std::max<int64_t>(0, int64_t{GetWorldSession().GetServerTimeMs()} - m_commandStart);
    int64_t frame = 0;
    bool mirrored = false;
    switch (m_commands[static_cast<size_t>(m_commandIndex)].direction) {
    case kRobotLeft:
        // Left borrows the right-facing cycle and mirrors it. At 400 ms a frame, 900 ms into a
        // cycle of 3 shows its third frame.
        frame = a + b + FrameOf(e / 400, c);
        mirrored = true;
        break;
    case kRobotRight: frame = a + b + FrameOf(e / 400, c); break;
    case kRobotUp: frame = a + b + c + FrameOf(e / 400, c); break;
    case kRobotDown: frame = a + b + 2 * int64_t{c} + FrameOf(e / 400, c); break;
    default:
        frame = a + FrameOf(e / 200, b);
        mirrored = m_facingLeft != 0;
        break;
    }
    SurfaceAnim* surface = RobotSurface();
    CL_Vec2<int32_t> cell;
    if (surface == nullptr || !FindRobotSheetCell(*surface, frame, &cell))
        return;
    const uint32_t color = IsSwitchedOn() ? kRobotWhite : kTranslucent;
    view->DrawSurfaceFrame(surface, cell.x, cell.y, m_pos, {1.0f, 1.0f}, kAlignCenter, color, 0.0f, mirrored);
}

// Returns false when the player stands on a no-touch tile, touches a deadly robot, is still within
// the push deadline or has just been pushed; otherwise true. The deadline belongs to the caller,
// who must keep it between calls.
bool CommandRobot::TouchLocalPlayer(float* velocityX, float* velocityY, int32_t* pushDeadline)
{
    ILocalPlayer* player = GetLocalPlayerLink();
    if (player != nullptr && m_world != nullptr && IsOnNoTouchTile(*player, *m_world->GetTileMap()))
        return false;
    const ItemInfo* robot = RobotItem();
    const uint32_t flags = robot != nullptr ? GetItemNpcFlags(*robot) : 0;
    const bool active = IsSwitchedOn() && player != nullptr && !player->IsUntouchable();
    if (!active || (flags & (kFlagDeadly | kFlagPushBounce | kFlagPush)) == 0)
        return true;

    const CL_Rect<float> box = player->GetRect();
    const CL_Vec2<float> corners[4] = {{m_pos.x - kTouchHalfSize, m_pos.y - kTouchHalfSize},
                                       {m_pos.x + kTouchHalfSize, m_pos.y - kTouchHalfSize},
                                       {m_pos.x + kTouchHalfSize, m_pos.y + kTouchHalfSize},
                                       {m_pos.x - kTouchHalfSize, m_pos.y + kTouchHalfSize}};
    bool touched = false;
    for (int32_t i = 0; i < 4; ++i) {
        m_touchCorners[i] = {i, corners[i].x, corners[i].y};
        // A touch means that a corner of the robot's box lies inside the player's rectangle.
        if (!box.Contains(corners[i]))
            continue;
        touched = true;
        if ((flags & kFlagDeadly) != 0) {
            // A player who is already dying is not sent to respawn again on each call.
            if (player->GetRenderAnimState() != kAvatarAnimDying)
                player->RequestSpikeRespawn();
            return false;
        }
    }
    const int32_t now = GetWorldSession().GetServerTimeMs();
    // Holds back a new push until the last one has run out. It comes after the corner test, so a
    // deadly robot still kills during a push.
    if (now < *pushDeadline)
        return false;
    if (!touched)
        return true;

    const CL_Vec2<float> away = m_pos - player->GetCenter();
    // Below 45 or above 135 degrees the two stand side by side. A robot 10 pixels to the right and
    // 4 below gives about 22 degrees, so the bounce is horizontal.
    const float angle = std::fabs(std::atan2(away.y, away.x) * 180.0f / static_cast<float>(M_PI));
    const bool horizontal = angle < 45.0f || angle > 135.0f;
    // Parameter 11 is the pause between pushes in milliseconds, added in 64 bits so that a large
    // value cannot overflow.
    const int64_t deadline = int64_t{now} + (robot != nullptr ? GetItemParam(*robot, 11) : 0);
    *pushDeadline = static_cast<int32_t>(std::clamp<int64_t>(deadline, INT32_MIN, INT32_MAX));
    if ((flags & (kFlagPushBounce | kFlagPush)) == 0)
        return true;
    const bool bounceFlag = (flags & kFlagPushBounce) != 0;
    if (horizontal)
        player->BounceHorizontally(velocityX, velocityY, bounceFlag);
    else
        player->BounceVertically(velocityX, velocityY, bounceFlag);
    return false;
}
