// The PvE NPC manager: activation from the spawner tiles and the room grid, the server's updates,
// position reports, shots, drawing order and the local player's attacks; see PveNpcManager.h.
#include "world/PveNpcManager.h"

#include "world/ILocalPlayer.h"
#include "world/ItemCommandValues.h"
#include "world/ItemTypes.h"
#include "world/IWorldSession.h"
#include "world/World.h"
#include "world/WorldClock.h"
#include "world/WorldLinks.h"

#include "items/ItemInfoManager.h"
#include "items/ItemsAccess.h"
#include "session/ServerProtocolVersion.h"
#include "session/ZezuUpdatePacket.h"

#include "engine/core/VariantList.h"
#include "engine/util/RandomUtils.h"
#include "engine/util/TextUtils.h"

#include <algorithm>
#include <cmath>

namespace {

// One NPC is reported per period, in turn, so with 20 NPCs each has its turn every 2 seconds.
constexpr uint32_t kReportPeriodMs = 100;
constexpr size_t kMaxRooms = 16;
// Bounds the scan in BuildRooms, where a pass that finds a corner tile missing leaves the position
// unchanged.
constexpr int32_t kMaxRoomSteps = 1001;
constexpr size_t kUpdateFieldsPerNpc = 12;
// An update's numbers by their place in an NPC's fields, as they are noted (OutsideNumberReads.h).
constexpr const char* kUpdateFieldKeys[kUpdateFieldsPerNpc] = {"npc|0", "npc|1", "npc|2", "npc|3",  "npc|4",  "npc|5",
                                                               "npc|6", "npc|7", "npc|8", "npc|9", "npc|10", "npc|11"};

// A place the server sends an NPC to, held inside its world.
CL_Vec2<float> HeldInWorld(CL_Vec2<float> place, const World* world)
{
    const WorldTileMap* map = world ? world->GetTileMap() : nullptr;
    if (!map)
        return place;
    // A map 100 tiles wide and 60 high limits the place to 3200 by 1920 pixels. Callers must rule
    // out NaN first, as clamping does not remove it.
    return {std::clamp(place.x, 0.0f, static_cast<float>(map->GetWidth()) * 32.0f),
            std::clamp(place.y, 0.0f, static_cast<float>(map->GetHeight()) * 32.0f)};
}
constexpr uint8_t kAttackReport = 8;
constexpr float kNpcRangedReach = 160.0f;
constexpr float kNpcRangedHeight = 35.2f;
constexpr float kNpcReachDistance = 102.4f;
constexpr float kMeleeTouch = 48.0f;
constexpr float kMeleeCorner = 64.0f;
// Counts the player's own tile, so the walk reaches five tiles ahead, which matches the 160 pixels
// of kNpcRangedReach.
constexpr int32_t kNpcRangedTiles = 6;

bool IsExtended() { return IsExtendedServerProtocol(); }

// Items that close a room's top or left side.
bool IsRoomWall(const Tile* tile)
{
    const int32_t shown = tile->GetVisibleForeground();
    return shown == 8 || shown == 1004 || shown == 9600;
}

// Items a ranged attack passes through.
bool IsSeeThroughItem(int32_t id)
{
    switch (id) {
    case 9604: case 9586: case 9588: case 9590: case 9592: case 9594: case 9598:
        return true;
    default:
        return false;
    }
}

}  // namespace

// Scans a grid of rooms 22 columns and 14 rows apart, with x the first inner column and y the row
// below the room. A closed room at (7, 13) covers columns 7 to 26 and rows 1 to 12. The world must
// have its tile map.
void PveNpcManager::BuildRooms(World& world)
{
    m_roomBoxes.clear();
    WorldTileMap& map = *world.GetTileMap();
    int32_t x = 7;
    int32_t y = 13;
    for (int32_t step = 0; step < kMaxRoomSteps && m_roomBoxes.size() < kMaxRooms; ++step) {
        const Tile* above = map.GetTile(x, y - 13);
        // An open top or left side extends the box by two tiles, across the gap to the
        // neighbouring room: at x = 29 an open left side starts the box at column 27, where the
        // previous room's box ends. A missing tile counts as closed.
        const int32_t top = (above != nullptr && !IsRoomWall(above)) ? y - 14 : y - 12;
        const Tile* leftWall = map.GetTile(x - 1, y - 12);
        const int32_t left = (leftWall != nullptr && !IsRoomWall(leftWall)) ? x - 2 : x;
        const Tile* c = map.GetTile(left, y);
        const Tile* b = map.GetTile(x + 20, top);
        const Tile* d = map.GetTile(x + 20, y);
        if (c == nullptr || b == nullptr || d == nullptr)
            continue;
        m_roomBoxes.emplace_back(c->m_rect.left, b->m_rect.top, d->m_rect.left, d->m_rect.top);
        x += 22;
        // In a map 100 tiles wide, x takes 7, 29, 51 and 73; 95 is past the limit of 94 and starts
        // the next row of rooms.
        if (x >= map.GetWidth() - 6) {
            y += 14;
            x = 7;
        }
    }
}

// Starts from scratch each time: rooms first, because placing the NPCs needs them, then one NPC
// per spawner tile that holds a record, then the boss if switched on.
void PveNpcManager::Activate(uint32_t bossSwitch)
{
    World* world = GetWorldSession().GetWorld();
    if (!IsExtended() || world == nullptr)
        return;
    BuildRooms(*world);
    m_active = 1;
    m_bossSwitch = bossSwitch != 0 ? 1 : 0;
    m_npcs.clear();
    m_shots.clear();

    const Tile* mainDoor = world->m_mainDoorTile;
    for (Tile* tile : world->m_tilesType133) {
        if (!tile->m_extra || !tile->m_extra->m_npcRecord)
            continue;
        // A copy, so nothing the live NPC does changes the record kept by the tile.
        PveNpc npc = *tile->m_extra->m_npcRecord;
        // The tile's index serves as the id by which the server's updates and packets find the
        // NPC.
        npc.m_npcID = tile->m_index;
        npc.m_world = world;
        npc.m_pos = tile->GetCenterPos();
        npc.m_target = npc.m_pos;
        npc.m_itemID = tile->GetVisibleForeground();
        npc.m_manager = this;
        npc.m_inRoom = 0;
        if (mainDoor != nullptr) {
            const CL_Rect<float> box = npc.GetBox();
            for (const CL_Rect<float>& room : m_roomBoxes) {
                // An NPC starts in the room only if one box touches both it and the main door. The
                // others stay idle until a server update sets their flag.
                if (room.Overlaps(box) && room.Overlaps(mainDoor->m_rect)) {
                    npc.m_inRoom = 1;
                    break;
                }
            }
        }
        m_npcs.push_back(std::move(npc));
    }
    m_nextReportTime = GetWorldTick() + kReportPeriodMs;
    m_reportIndex = RandomInt(static_cast<int32_t>(m_npcs.size()));
    if (m_bossSwitch != 0)
        m_boss.Setup(0, this, world);
}

void PveNpcManager::Deactivate()
{
    m_active = 0;
    m_npcs.clear();
    m_shots.clear();
    m_roomBoxes.clear();
    // The boss switch stays, but the world the boss was set up in may be gone.
    m_boss.m_world = nullptr;
}

// The pointer leads into m_npcs, so it must not be kept past a change to that list. Returns null
// for an unknown id.
PveNpc* PveNpcManager::FindNpc(int32_t npcID)
{
    for (PveNpc& npc : m_npcs) {
        if (npc.m_npcID == npcID)
            return &npc;
    }
    return nullptr;
}

// The first argument is the number of NPCs, the second their fields in one string separated by
// bars. No position is taken from it: the NPC keeps its own and moves towards the new target.
void PveNpcManager::OnUpdatePveNpc(VariantList* args)
{
    if (!IsExtended() || m_active == 0 || args == nullptr)
        return;
    const uint32_t count = args->Get(0).GetUint32();
    const std::vector<std::string> fields = SplitString(args->Get(1).GetString(), "|");
    for (uint32_t n = 0; n < count; ++n) {
        const size_t first = static_cast<size_t>(n) * kUpdateFieldsPerNpc;
        // The count is not relied on by itself: a record that is cut short ends the update, while
        // those before it have already been applied. Record 2 needs fields 24 to 35.
        if (first + kUpdateFieldsPerNpc > fields.size())
            return;
        auto field = [&fields, first](size_t i) -> const std::string& { return fields[first + i]; };
        PveNpc* npc = FindNpc(StringToInt(field(0), kUpdateFieldKeys[0]));
        if (npc == nullptr)
            continue;
        // A target that is no place is refused; one beyond the world is held at its edge.
        const CL_Vec2<float> target(StringToFloat(field(3), kUpdateFieldKeys[3]),
                                    StringToFloat(field(4), kUpdateFieldKeys[4]));
        if (std::isfinite(target.x) && std::isfinite(target.y))
            npc->m_target = HeldInWorld(target, npc->m_world);
        // These flags decide which parameter block GetActiveParams returns, so the new behaviour
        // begins with the NPC's next Update. They are applied even when the target was refused.
        npc->m_alive = StringToInt(field(5), kUpdateFieldKeys[5]) != 0 ? 1 : 0;
        npc->m_aggressive = StringToInt(field(6), kUpdateFieldKeys[6]) != 0 ? 1 : 0;
        npc->m_mode2 = StringToInt(field(7), kUpdateFieldKeys[7]) != 0 ? 1 : 0;
        npc->m_targetNetID = StringToInt(field(10), kUpdateFieldKeys[10]);
        npc->m_inRoom = StringToInt(field(11), kUpdateFieldKeys[11]) != 0 ? 1 : 0;
    }
}

// byte3 selects the action: 0 knocks back the NPC whose id is in value, 1 toggles the boss, and
// other values do nothing.
void PveNpcManager::OnPveNpcPacket(const ZezuUpdatePacket& record)
{
    if (!IsExtended())
        return;
    if (record.byte3 == 0) {
        const CL_Vec2<float> point(record.posX, record.posY);
        // An infinite or NaN number would pass through the knock-back into the NPC's position and
        // stay there.
        if (!std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(record.valueF2))
            return;
        if (PveNpc* npc = FindNpc(record.value))
            npc->KnockBack(record.valueF2, point);
        return;
    }
    if (record.byte3 == 1)
        ToggleBoss();
}

void PveNpcManager::ToggleBoss()
{
    if (IsExtended() && m_active != 0 && m_bossSwitch != 0)
        m_boss.Toggle();
}

// NPCs go first, so a shot fired in this pass is already in m_shots when the shots are handled at
// the end.
void PveNpcManager::Update()
{
    if (!IsExtended() || m_active == 0)
        return;
    const uint32_t now = GetWorldTick();
    // The signed difference stays right when the tick counter wraps.
    const bool reportDue = static_cast<int32_t>(now - m_nextReportTime) >= 0;
    for (size_t i = 0; i < m_npcs.size(); ++i) {
        PveNpc& npc = m_npcs[i];
        if (npc.m_alive == 0)
            continue;
        npc.Update();
        // Sent after the NPC has moved, so the server gets this frame's position. A dead NPC was
        // skipped above, and its turn passes without a report.
        if (reportDue && static_cast<int32_t>(i) == m_reportIndex) {
            ZezuUpdatePacket report{};
            report.packetType = ZEZU_PVE_NPC_REPORT;
            report.value = npc.m_npcID;
            report.posX = npc.m_pos.x;
            report.posY = npc.m_pos.y;
            GetWorldSession().SendZezuPacket(report);
        }
    }
    if (reportDue) {
        ++m_reportIndex;
        if (m_reportIndex >= static_cast<int32_t>(m_npcs.size()))
            m_reportIndex = 0;
        m_nextReportTime = now + kReportPeriodMs;
    }
    if (m_bossSwitch != 0)
        m_boss.UpdateAura();
    for (auto it = m_shots.begin(); it != m_shots.end();) {
        // erase returns the following shot, so the iterator is advanced by hand only when the shot
        // is kept.
        if ((*it)->IsAlive(now)) {
            (*it)->Move();
            ++it;
        } else {
            it = m_shots.erase(it);
        }
    }
}

// The order sets what covers what: shots appear over the NPCs and the boss's body, and the
// tentacles over the shots.
void PveNpcManager::Render()
{
    if (!IsExtended() || m_active == 0)
        return;
    for (PveNpc& npc : m_npcs) {
        if (npc.m_alive != 0)
            npc.Draw();
    }
    if (m_bossSwitch != 0)
        m_boss.DrawBody();
    for (const std::unique_ptr<PveShot>& shot : m_shots)
        shot->Draw();
    if (m_bossSwitch != 0)
        m_boss.DrawTentacles();
}

// Takes ownership and links the shot back to this manager; the shot must not be null.
void PveNpcManager::AddShot(std::unique_ptr<PveShot> shot)
{
    shot->m_manager = this;
    m_shots.push_back(std::move(shot));
}

void PveNpcManager::SendAttack(uint8_t reachClass, uint8_t targetByte, int32_t targetID, CL_Vec2<float> hitPos,
                               CL_Vec2<float> playerCentre) const
{
    const ILocalPlayer* player = GetLocalPlayerLink();
    // The facing is sent as -1 for left and 1 for right; without a local player it is 1.
    const int32_t facing = (player != nullptr && player->IsFacingLeft()) ? -1 : 1;
    GetWorldSession().SendPveNpcAction(kAttackReport, targetByte, reachClass, hitPos, playerCentre, 0, facing, targetID);
}

// Melee is tested before ranged and ranged before reach, and the first flag present decides alone,
// with no fallback to the next. reachClass is written even on a miss, so it means something only
// when the result is true.
bool PveNpcManager::HitNpc(const PveNpc& npc, uint32_t reachFlags, CL_Vec2<float> playerCentre,
                           CL_Vec2<float> touched, uint8_t* reachClass) const
{
    const PveNpcParams& params = npc.GetActiveParams();
    if ((reachFlags & kReachFlagMelee) != 0) {
        *reachClass = kReachClassMelee;
        // Two conditions must hold: the touched point lies near the NPC's centre, and at least one
        // corner of its box is near the player. With the NPC at (100, 100) and the player at (30,
        // 84), the corner (84, 84) is 54 away and hits, though the centre is about 72 away.
        if (touched.Distance(npc.m_pos) > kMeleeTouch || params.m_vulnerable == 0)
            return false;
        const CL_Rect<float> box = npc.GetBox();
        const CL_Vec2<float> corners[4] = {{box.left, box.top}, {box.right, box.top}, {box.right, box.bottom},
                                           {box.left, box.bottom}};
        for (const CL_Vec2<float>& corner : corners) {
            if (corner.Distance(playerCentre) <= kMeleeCorner)
                return true;
        }
        return false;
    }
    if ((reachFlags & kReachFlagRanged) != 0) {
        *reachClass = kReachClassRanged;
        if (playerCentre.Distance(npc.m_pos) > kNpcRangedReach || std::fabs(npc.m_pos.y - playerCentre.y) > kNpcRangedHeight)
            return false;
        const ILocalPlayer* player = GetLocalPlayerLink();
        const float stepX = (player != nullptr && player->IsFacingLeft()) ? -32.0f : 32.0f;
        World* world = GetWorldSession().GetWorld();
        if (world == nullptr)
            return false;
        // Walks tile by tile in the facing direction, 16 pixels above the player's centre, until
        // it comes near the NPC or is stopped.
        CL_Vec2<float> point(playerCentre.x, playerCentre.y - 16.0f);
        for (int32_t i = 0; i < kNpcRangedTiles; ++i, point.x += stepX) {
            const Tile* tile = world->GetTileMap()->GetTileAtPixel(point);
            if (tile == nullptr)
                return false;
            // Tested before the obstacle check, so an NPC is hit even when the tile that brings
            // the walk near it would have stopped the attack.
            if (tile->GetCenterPos().Distance(npc.m_pos) < 32.0f)
                return true;
            const int32_t shown = tile->GetVisibleForeground();
            const ItemInfo* item = GetItemInfoManager()->GetItem(tile->m_foreground);
            // Spawner tiles let the attack through, as do the listed items in either layer; a
            // see-through background is enough even behind another foreground. A tile showing
            // nothing does not stop it either.
            const bool passes = (item != nullptr && item->type == kItemTypeNpcSpawner) || IsSeeThroughItem(shown) ||
                                IsSeeThroughItem(tile->m_background);
            if (shown != 0 && !passes)
                return false;
        }
        return false;
    }
    if ((reachFlags & kReachFlagReach) != 0) {
        *reachClass = kReachClassReach;
        // Reach looks at distance alone, about three tiles in any direction, with no test for
        // facing or obstacles.
        return playerCentre.Distance(npc.m_pos) <= kNpcReachDistance && params.m_vulnerable > 0;
    }
    return false;
}

// The result says that the attack was handled under the extended protocol, not that anything was
// hit: a miss returns true as well.
bool PveNpcManager::HitTest(int32_t weaponItem, CL_Vec2<float> playerCentre, CL_Vec2<float> touched)
{
    if (!IsExtended())
        return false;
    const ItemInfo* weapon = GetItemInfoManager()->GetItem(weaponItem);
    // An unknown weapon has no flags, so it hits neither an NPC nor the boss.
    const uint32_t reachFlags = weapon != nullptr ? GetItemNpcFlags(*weapon) : 0;
    for (const PveNpc& npc : m_npcs) {
        if (npc.m_alive == 0)
            continue;
        uint8_t reachClass = 0;
        // The first living NPC in list order that can be hit takes the attack, not the nearest.
        // One attack is sent per call, and the boss is tried only when no NPC was hit.
        if (HitNpc(npc, reachFlags, playerCentre, touched, &reachClass)) {
            SendAttack(reachClass, 0, npc.m_npcID, npc.m_pos, playerCentre);
            return true;
        }
    }
    if (m_bossSwitch == 0)
        return true;
    // Keeps the same order of flags as HitNpc, so a weapon with several reaches acts alike on NPCs
    // and the boss.
    if ((reachFlags & kReachFlagMelee) != 0)
        m_boss.HitTestMelee(playerCentre, touched);
    else if ((reachFlags & kReachFlagRanged) != 0)
        m_boss.HitTestRanged(playerCentre, touched);
    else if ((reachFlags & kReachFlagReach) != 0)
        m_boss.HitTestReach(playerCentre);
    return true;
}
