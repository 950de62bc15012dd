// PvE NPC behaviour: movement (patrol, waypoints, chase, path following, falling, knock-back),
// terrain and neighbour collisions, attacks, and drawing; see PveNpc.h.
#include "world/PveNpc.h"

#include "world/ILocalPlayer.h"
#include "world/IWorldSession.h"
#include "world/IWorldView.h"
#include "world/PveNpcManager.h"
#include "world/PveShot.h"
#include "world/World.h"
#include "world/WorldClock.h"
#include "world/WorldLinks.h"
#include "world/WorldSurfaces.h"

#include "items/ItemInfoManager.h"
#include "items/ItemsAccess.h"

#include "engine/core/Alignment.h"
#include "engine/renderer/RenderGlue.h"
#include "engine/util/ColorUtils.h"
#include "engine/util/MathUtils.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Half of a 32-pixel tile, so an NPC at a tile's centre has a box that exactly covers that tile.
constexpr float kHalfBox = 16.0f;
// MoveAlong multiplies this by the time spent falling, so it works as an acceleration: half a
// second into a fall the NPC drops at 150 pixels per second.
constexpr float kFallSpeed = 300.0f;
// Length of both the hit flash and the knock-back, which share m_hitFlashUntil.
constexpr uint32_t kFlashMs = 200;
constexpr uint32_t kFrameStepMs = 200;
constexpr float kTouchAttackReach = 40.0f;

// These ids are also the ones for which BuildFrameLists fills the attack and effect lists; keep
// the two in step, or a touch attack has no animation to end it.
bool IsTouchAttacker(int32_t item) { return item == 9776 || item == 9988 || item == 9996; }

// A probe that finds no tile counts as solid, so the NPC treats it like a wall.
bool IsBlockingProbe(const Tile* tile) { return tile == nullptr || tile->m_collidable != 0; }

// The local player, flashed and thrown back by `npc`'s touch.
void TouchHitLocalPlayer(const PveNpc& npc)
{
    ILocalPlayer* player = GetLocalPlayerLink();
    if (player == nullptr)
        return;
    player->Flash(2.0f, 0.5f);
    player->OnPveNpcTouch(npc);
}

using Cells = std::vector<PveNpc::Cell>;

// Takes the row first, while a Cell holds the column first: Row(11, 3) gives the cells (3, 11),
// (4, 11) and (5, 11).
Cells Row(int32_t row, int32_t firstColumn)
{
    return {{firstColumn, row}, {firstColumn + 1, row}, {firstColumn + 2, row}};
}

}  // namespace

// The waypoint index and the aim angle live inside each block, so a change of state also switches
// to that block's own route position and aim. Fetch the block again after the flags change.
const PveNpcParams& PveNpc::GetActiveParams() const
{
    if (m_inRoom != 0 && m_alive != 0 && m_aggressive != 0)
        return params[m_mode2 != 0 ? 1 : 2];
    return params[0];
}

// The cast removes just the const added for the call; the object itself is non-const in this
// overload.
PveNpcParams& PveNpc::GetActiveParams() { return const_cast<PveNpcParams&>(static_cast<const PveNpc*>(this)->GetActiveParams()); }

CL_Rect<float> PveNpc::GetBox() const
{
    return {m_pos.x - kHalfBox, m_pos.y - kHalfBox, m_pos.x + kHalfBox, m_pos.y + kHalfBox};
}

Matrix4 PveNpc::GetHitFlashMatrix(float b)
{
    // A fresh hit (b = 1) gives brightness 6 and saturation 0; at b = 0 both are 1, so the flash
    // fades into the normal colours.
    const float brightness = 5.0f * b + 1.0f;
    return BuildColorMatrix(CL_Vec3(brightness, brightness, brightness), 1.0f - b, 0.0f);
}

// Stamps m_now once, and movement, collision and attack timing all work from that stamp. Move runs
// before UpdateAttack, so shots start from the position already corrected by collision.
void PveNpc::Update()
{
    m_now = GetWorldTick();
    // The first call just sets the time base; otherwise the first step would cover all the time
    // since tick 0.
    if (!m_updatedOnce) {
        m_updatedOnce = true;
        m_lastUpdate = m_now;
        return;
    }
    const float dt = static_cast<float>(m_now - m_lastUpdate) / 1000.0f;
    if (m_inRoom != 0 && m_alive != 0) {
        Move(dt);
        UpdateAttack(dt);
    }
    // Advanced while the NPC is out of the room too, so coming back in does not produce one huge
    // step.
    m_lastUpdate = m_now;
}

void PveNpc::KnockBack(float strength, CL_Vec2<float> point)
{
    if (m_inRoom == 0 || m_alive == 0)
        return;
    m_hitFlashUntil = GetWorldTick() + kFlashMs;
    // Resistance is subtracted and the rest floored at 0: strength 10 against resistance 4 leaves
    // 6, while 3 against 4 leaves 0, which flashes the NPC without moving it.
    m_knockStrength = std::max(0.0f, strength - static_cast<float>(GetActiveParams().m_knockbackResist));
    m_knockDir = UnitVector(point - m_pos);
}

// Expects a unit vector or zero. A purely vertical direction leaves the facing as it was, and
// while falling the vertical part is replaced by the fall, so gravity overrides steering on that
// axis.
void PveNpc::MoveAlong(CL_Vec2<float> direction, float dt)
{
    if (direction.x != 0.0f) {
        const uint8_t left = direction.x < 0.0f ? 1 : 0;
        // Turning round drops the speed to 0, so the NPC takes no sideways step this frame and
        // accelerates again from the next. A patroller turned by CollideTerrain keeps its speed,
        // since its direction is derived from m_facingLeft and already agrees with it.
        if (left != m_facingLeft)
            m_speed = 0.0f;
        m_facingLeft = left;
    }
    CL_Vec2<float> step = direction * (m_speed * dt);
    if (m_falling != 0) {
        m_fallTime += dt;
        step.y = m_fallTime * kFallSpeed * dt;
    }
    m_pos += step;
}

void PveNpc::MoveToward(CL_Vec2<float> point, float dt) { MoveAlong(UnitVector(point - m_pos), dt); }

// Needs m_world with a tile map, which Move has checked. Both the NPC and its target must stand on
// a tile for the search to run.
void PveNpc::ChaseAlongPath(float dt)
{
    const PveNpcParams& p = GetActiveParams();
    WorldTileMap& map = *m_world->GetTileMap();
    Tile* own = map.GetTileAtPixel(m_pos);
    Tile* goal = map.GetTileAtPixel(m_target);
    if (own == nullptr || goal == nullptr || !m_chaseSearch.Update(map, own, goal, p.m_gravity, m_now)) {
        // Without a path, a walker still heads sideways for the target, while an NPC without
        // gravity waits. The 2-pixel margin keeps it from turning left and right on the spot once
        // it is level with the target.
        if (p.m_gravity && std::fabs(m_pos.x - m_target.x) > 2.0f)
            MoveAlong({m_target.x < m_pos.x ? -1.0f : 1.0f, 0.0f}, dt);
        return;
    }
    const Tile* next = m_chaseSearch.NextTile(map);
    // With no next tile to head for, the NPC goes straight at the target itself.
    if (next == nullptr) {
        MoveToward(m_target, dt);
        return;
    }
    const CL_Vec2<float> centre = next->GetCenterPos();
    // Moves along one axis when the next tile is in the same column or row, until within 3 pixels
    // of its centre on that axis. Only then, or for a diagonal neighbour, does it head for the
    // centre directly, which also removes any sideways offset.
    if (next->m_x == own->m_x && std::fabs(m_pos.y - centre.y) > 3.0f)
        MoveAlong({0.0f, centre.y < m_pos.y ? -1.0f : 1.0f}, dt);
    else if (next->m_y == own->m_y && std::fabs(m_pos.x - centre.x) > 3.0f)
        MoveAlong({centre.x < m_pos.x ? -1.0f : 1.0f, 0.0f}, dt);
    else
        MoveToward(centre, dt);
}

// Steering comes first, then knock-back, then collision on the resulting position. Whether
// steering is allowed was decided by the previous frame's CollideTerrain through m_canMove.
void PveNpc::Move(float dt)
{
    PveNpcParams& p = GetActiveParams();
    if (m_canMove != 0 && (p.m_chaseMode == 0 || m_aggressive != 0) && p.m_maxSpeed > 0.0f) {
        // Gains the full speed over m_accelTime seconds: a maximum of 60 with a time of 2 adds 30
        // per second. A time of 0 means full speed at once and must skip the division.
        m_speed = p.m_accelTime == 0.0f ? p.m_maxSpeed : std::min(p.m_maxSpeed, m_speed + p.m_maxSpeed / p.m_accelTime * dt);
        WorldTileMap* map = m_world != nullptr ? m_world->GetTileMap() : nullptr;
        if (p.m_chaseMode == 0) {
            Tile* own = map != nullptr ? map->GetTileAtPixel(m_pos) : nullptr;
            if (own != nullptr) {
                if (p.m_waypoints.empty()) {
                    CL_Vec2<float> direction(m_facingLeft != 0 ? -1.0f : 1.0f, 0.0f);
                    if (p.m_verticalPatrol)
                        direction = {0.0f, m_movingDown != 0 ? 1.0f : -1.0f};
                    MoveAlong(direction, dt);
                } else {
                    // Running past the last waypoint returns to the first, so the route is a loop:
                    // with three waypoints, index 3 becomes 0.
                    if (p.m_waypointIndex < 0 || static_cast<size_t>(p.m_waypointIndex) >= p.m_waypoints.size())
                        p.m_waypointIndex = 0;
                    const PveWaypoint& waypoint = p.m_waypoints[static_cast<size_t>(p.m_waypointIndex)];
                    // Waypoints are tile coordinates and the target is that tile's centre in
                    // pixels: tile (2, 3) becomes (80, 112).
                    m_target = {static_cast<float>(waypoint.x * 32 + 16), static_cast<float>(waypoint.y * 32 + 16)};
                    // The waypoint counts as reached on entering its tile, not its centre; this
                    // frame's step still heads for the old target.
                    if (own->m_x == waypoint.x && own->m_y == waypoint.y)
                        ++p.m_waypointIndex;
                    // Uses the maximum speed directly instead of MoveAlong, so acceleration,
                    // turning and falling play no part in this step.
                    m_pos += UnitVector(m_target - m_pos) * (p.m_maxSpeed * dt);
                }
            }
        } else if (!p.m_solid) {
            // A non-solid chaser needs no path: CollideTerrain skips the tile tests for it, so it
            // flies straight through.
            MoveToward(m_target, dt);
        } else if (m_aggressive != 0 && map != nullptr) {
            ChaseAlongPath(dt);
        }
    }
    // The signed difference keeps the comparison right when the tick counter wraps.
    if (static_cast<int32_t>(m_hitFlashUntil - m_now) > 0) {
        // The push in pixels for this frame, shrinking with the time left: strength 10 with 100 of
        // the 200 ms remaining moves the NPC 5 pixels. Clearing the speed makes it accelerate
        // afresh afterwards.
        const float k = static_cast<float>(m_hitFlashUntil - m_now) / kFlashMs * m_knockStrength;
        if (k > 0.0f) {
            m_pos += m_knockDir * k;
            m_speed = 0.0f;
        }
    }
    // Also needed when the NPC stood still, because this call restores m_canMove and detects
    // contact with the local player.
    CollideTerrain();
}

// Only adds to the caller's flags and never clears one, so tile results survive. Relies on m_rect
// being current. With several overlapping neighbours, the last in the list becomes the blocker.
void PveNpc::AvoidOthers(bool* blockedLeft, bool* blockedRight, bool* blockedUp, bool* blockedDown,
                         const PveNpc** blocker, bool hasCentre, float centreY)
{
    if (m_manager == nullptr)
        return;
    for (const PveNpc& other : m_manager->GetNpcs()) {
        // NPCs whose active block has no speed are no obstacle to others.
        if (&other == this || other.GetActiveParams().m_maxSpeed <= 0.0f || !other.GetBox().Overlaps(m_rect))
            continue;
        *blocker = &other;
        if (m_pos.x > other.m_pos.x)
            *blockedLeft = true;
        else
            *blockedRight = true;
        // A neighbour that is level or lower carries this NPC: the fall ends and the height snaps
        // to the centre of its tile, if it has one.
        if (m_pos.y > other.m_pos.y) {
            *blockedUp = true;
        } else {
            *blockedDown = true;
            m_falling = 0;
            m_fallTime = 0.0f;
            if (hasCentre)
                m_pos.y = centreY;
        }
    }
}

void PveNpc::CollideTerrain()
{
    m_rect = GetBox();
    // Set anew each frame, so an NPC that was hemmed in starts moving as soon as one side is free.
    m_canMove = 1;
    const PveNpcParams& p = GetActiveParams();
    if (p.m_solid && m_world != nullptr && p.m_maxSpeed > 0.0f) {
        WorldTileMap& map = *m_world->GetTileMap();
        const float midY = m_pos.y;
        // Probes the middle of each side, the two lower corners and the centre. An NPC centred in
        // tile row 1 is at height 48 with its bottom at 64, so the lower probes read the row
        // beneath it.
        const Tile* l = map.GetTileAtPixel({m_rect.left, midY});
        const Tile* lb = map.GetTileAtPixel({m_rect.left, m_rect.bottom});
        const Tile* r = map.GetTileAtPixel({m_rect.right, midY});
        const Tile* rb = map.GetTileAtPixel({m_rect.right, m_rect.bottom});
        const Tile* t = map.GetTileAtPixel({m_pos.x, m_rect.top});
        const Tile* b = map.GetTileAtPixel({m_pos.x, m_rect.bottom});
        const Tile* c = map.GetTileAtPixel(m_pos);

        bool tileLeft = false;
        bool tileRight = false;
        bool tileUp = false;
        bool tileDown = false;
        if (c != nullptr) {
            if (!p.m_verticalPatrol) {
                tileLeft = IsBlockingProbe(l);
                tileRight = IsBlockingProbe(r);
                // For a walker that must stay on its ledge, a passable tile under a lower corner
                // counts as a wall on that side. Skipped while falling, when there is no ledge to
                // keep to.
                if (m_falling == 0 && !p.m_walksOffEdges && p.m_gravity) {
                    tileLeft = tileLeft || (lb != nullptr && lb->m_collidable == 0);
                    tileRight = tileRight || (rb != nullptr && rb->m_collidable == 0);
                }
                if (p.m_gravity) {
                    // Landing puts the NPC back at its tile's centre, undoing any sinking into the
                    // floor. Otherwise the falling flag takes effect at the next MoveAlong.
                    if (IsBlockingProbe(b)) {
                        m_falling = 0;
                        m_fallTime = 0.0f;
                        m_pos.y = c->GetCenterPos().y;
                    } else {
                        m_falling = 1;
                    }
                }
            }
            if (!p.m_gravity || p.m_verticalPatrol) {
                tileUp = m_movingDown == 0 && IsBlockingProbe(t);
                tileDown = m_movingDown != 0 && IsBlockingProbe(b);
            }
        }
        // Neighbours are merged into copies, since the chase branch below has to tell a tile from
        // another NPC.
        bool left = tileLeft;
        bool right = tileRight;
        bool up = tileUp;
        bool down = tileDown;
        const PveNpc* blocker = nullptr;
        AvoidOthers(&left, &right, &up, &down, &blocker, c != nullptr, c != nullptr ? c->GetCenterPos().y : 0.0f);

        // Patrollers turn away from what blocks them. Shut in on both sides, a walker stops, while
        // a vertical patroller reverses each frame.
        if (p.m_chaseMode == 0) {
            if (p.m_verticalPatrol) {
                if (up && down)
                    m_movingDown = m_movingDown != 0 ? 0 : 1;
                else if (up)
                    m_movingDown = 1;
                else if (down)
                    m_movingDown = 0;
            } else if (left && right) {
                m_canMove = 0;
            } else if (left) {
                m_facingLeft = 0;
            } else if (right) {
                m_facingLeft = 1;
            }
        } else {
            const bool facedTile = m_facingLeft != 0 ? tileLeft : tileRight;
            const bool facedBlock = m_facingLeft != 0 ? left : right;
            // Blocked by a tile, a chaser is put back at the centre column of its own tile.
            if (facedBlock && (facedTile || tileUp || tileDown) && c != nullptr) {
                m_pos.x = c->GetCenterPos().x;
            } else if (facedBlock && blocker != nullptr) {
                // Blocked by a neighbour alone, it is moved to one tile's distance from it: with
                // the blocker at (100, 100), an NPC at (110, 100) goes to (132, 100). If that tile
                // is missing or plain blocking, the place under the blocker is tried; failing
                // both, it stays.
                const CL_Vec2<float> beside = blocker->m_pos + UnitVector(m_pos - blocker->m_pos) * 32.0f;
                const CL_Vec2<float> below = blocker->m_pos + CL_Vec2<float>(0.0f, 32.0f);
                for (const CL_Vec2<float>& spot : {beside, below}) {
                    const Tile* tile = map.GetTileAtPixel(spot);
                    if (tile != nullptr && !tile->IsPlainBlocking()) {
                        m_pos = spot;
                        break;
                    }
                }
            }
        }
        // The position may have been snapped above, and the player test below needs the matching
        // box.
        m_rect = GetBox();
    }
    ILocalPlayer* player = GetLocalPlayerLink();
    if (player != nullptr && player->GetRect().Overlaps(m_rect))
        TouchHitLocalPlayer(*this);
}

void PveNpc::UpdateAttack(float dt)
{
    PveNpcParams& p = GetActiveParams();
    if (p.m_aimSpin != 0.0f)
        p.m_aimAngle += dt * p.m_aimSpin;
    // The first attack is due at once; later ones wait for the interval, which Shoot and
    // TouchAttack share through m_lastAttack.
    const bool due = !m_attackedOnce || m_now - m_lastAttack >= p.m_attackInterval;
    if (p.m_noRangedAttack == 0 && p.m_attackInterval > 0 && due) {
        if (m_aggressive != 0 || p.m_shootsWhenCalm) {
            Shoot();
            m_attacking = 1;
        }
        // A due ranged attack ends the step even if a calm NPC holds its fire, so the touch attack
        // is reached between shots or with ranged attacks off.
        return;
    }
    TouchAttack();
}

void PveNpc::Shoot()
{
    const PveNpcParams& p = GetActiveParams();
    auto shot = std::make_unique<PveShot>();
    shot->m_aimMode = static_cast<int32_t>(p.m_shotAim);
    shot->m_lifetime = static_cast<int32_t>(p.m_shotLifetime);
    shot->m_hitsTiles = p.m_shotHitsTiles ? 1 : 0;
    shot->m_speed = p.m_shotSpeed;
    shot->m_frameColumn = p.m_shotFrame;
    shot->m_knockbackForce = static_cast<float>(p.m_knockbackForce);
    shot->m_damage = p.m_damage;
    shot->m_tileDamage = p.m_shotTileDamage;

    bool aimed = false;
    CL_Vec2<float> aim;
    if (p.m_shotAim == 2) {
        // The angle is in degrees and 0 points left: 90 gives (0, -1), which is up because heights
        // grow downwards.
        const float radians = p.m_aimAngle * static_cast<float>(M_PI) / 180.0f;
        aim = m_pos + CL_Vec2<float>(-std::cos(radians), -std::sin(radians));
        aimed = true;
    } else if (m_aggressive != 0 && m_targetNetID != -1) {
        CL_Rect<float> box;
        if (GetWorldSession().GetAvatarRect(m_targetNetID, &box)) {
            aim = box.GetCenter();
            aimed = true;
        }
    }
    // Without an aim the shot is dropped here, yet the interval below still starts again.
    // Otherwise the manager becomes its owner.
    if (aimed && m_manager != nullptr) {
        shot->Aim(m_pos, aim);
        m_manager->AddShot(std::move(shot));
    }
    m_lastAttack = m_now;
    m_attackedOnce = true;
}

void PveNpc::TouchAttack()
{
    // Distance is measured to m_target, the place last set as the target, not to the avatar.
    // m_attacking blocks a new attack until StepAttackAnimation has played the current one out.
    if (!IsTouchAttacker(m_itemID) || m_attacking != 0 || m_pos.Distance(m_target) >= kTouchAttackReach)
        return;
    if (m_attackedOnce && m_now - m_lastAttack < GetActiveParams().m_attackInterval)
        return;
    m_lastAttack = m_now;
    m_attackedOnce = true;
    m_attacking = 1;
    m_effectOn = 1;
    const ILocalPlayer* player = GetLocalPlayerLink();
    // The attack is shown whoever the target is, but only the client whose own player is targeted
    // applies the hit.
    if (player != nullptr && m_targetNetID == player->GetNetID())
        TouchHitLocalPlayer(*this);
}

// Every case fills the calm list, which Draw indexes without a check and uses to tell whether the
// lists were built. Changing m_itemID later therefore needs another call. Lists left empty mean
// the item has no such animation.
void PveNpc::BuildFrameLists()
{
    for (std::vector<Cell>& list : m_frameLists)
        list.clear();
    switch (m_itemID) {
    case 9776: case 9988: case 9996:
        m_frameLists[kCalmFrames] = Row(11, 0);
        m_frameLists[kMode2Frames] = Row(11, 3);
        m_frameLists[kAggressiveFrames] = Row(11, 0);
        m_frameLists[kAttackFrames] = Row(11, 6);
        m_frameLists[kEffectFrames] = Row(10, 12);
        return;
    case 9778: case 9990: case 9998:
    case 9780: case 9992: case 10000:
    case 9782: case 9994: case 10002: {
        int32_t row = 9;
        if (m_itemID == 9780 || m_itemID == 9992 || m_itemID == 10000)
            row = 12;
        else if (m_itemID == 9782 || m_itemID == 9994 || m_itemID == 10002)
            row = 10;
        m_frameLists[kCalmFrames] = Row(row, 0);
        m_frameLists[kMode2Frames] = Row(row, 3);
        m_frameLists[kAggressiveFrames] = Row(row, 6);
        return;
    }
    // Other items have one still cell per state, stacked downwards from the item's own texture
    // cell.
    default: {
        const ItemInfo* item = GetItemInfoManager()->GetItemOrFallback(m_itemID);
        const int32_t x = item != nullptr ? item->textureX : 0;
        const int32_t y = item != nullptr ? item->textureY : 0;
        m_frameLists[kCalmFrames] = {{x, y}};
        m_frameLists[kMode2Frames] = {{x, y + 1}};
        m_frameLists[kAggressiveFrames] = {{x, y + 2}};
        return;
    }
    }
}

void PveNpc::StepAttackAnimation()
{
    // A time of 0 means the animation has not started. Started at tick 1000, three frames change
    // at 1200 and 1400, and at 1600 the attack ends.
    if (m_attackFrameTime == 0)
        m_attackFrameTime = m_now + kFrameStepMs;
    if (static_cast<int32_t>(m_now - m_attackFrameTime) >= 0) {
        ++m_attackFrame;
        m_attackFrameTime = m_now + kFrameStepMs;
    }
    if (static_cast<size_t>(m_attackFrame) >= m_frameLists[kAttackFrames].size()) {
        m_attacking = 0;
        m_attackFrame = 0;
        m_attackFrameTime = 0;
    }
}

void PveNpc::DrawAttackEffect()
{
    const std::vector<Cell>& cells = m_frameLists[kEffectFrames];
    IWorldView* view = GetWorldView();
    if (m_effectOn == 0 || cells.empty() || view == nullptr)
        return;
    const bool slowThird = IsTouchAttacker(m_itemID);
    if (m_effectFrameTime == 0)
        m_effectFrameTime = m_now + kFrameStepMs;
    if (static_cast<int32_t>(m_now - m_effectFrameTime) >= 0) {
        ++m_effectFrame;
        // For touch attackers the third frame stays for 400 ms instead of 200, giving the fade
        // below its time.
        m_effectFrameTime = m_now + ((slowThird && m_effectFrame == 2) ? 2 * kFrameStepMs : kFrameStepMs);
    }
    if (static_cast<size_t>(m_effectFrame) >= cells.size()) {
        m_effectOn = 0;
        m_effectFrame = 0;
        m_effectFrameTime = 0;
        return;
    }
    uint32_t color = 0xffffffff;
    float scale = 1.0f;
    if (slowThird && m_effectFrame == 2) {
        const float left = static_cast<float>(m_effectFrameTime - m_now) / (2.0f * kFrameStepMs);
        // The lowest byte of the colour falls from 255 towards 0: with 100 of the 400 ms left it
        // is 63.
        color = (color & 0xffffff00) | static_cast<uint32_t>(std::clamp(left, 0.0f, 1.0f) * 255.0f);
        scale = 1.2f;
    }
    const Cell& cell = cells[static_cast<size_t>(m_effectFrame)];
    const CL_Vec2<float> at = m_pos + CL_Vec2<float>(m_facingLeft != 0 ? -32.0f : 32.0f, 0.0f);
    view->DrawSurfaceFrame(GetFrameSizedSurface("game/particles5.hxtex", 32, 32), cell.x, cell.y, at, {scale, scale},
                           kAlignCenter, color, 0.0f, m_facingLeft != 0);
}

// Attack and effect timers advance here rather than in Update, so an attack does not play out
// while the NPC is not drawn.
void PveNpc::Draw()
{
    IWorldView* view = GetWorldView();
    if (m_inRoom == 0 || m_alive == 0 || view == nullptr)
        return;
    m_now = GetWorldTick();
    const ItemInfo* item = GetItemInfoManager()->GetItemOrFallback(m_itemID);
    SurfaceAnim* sheet = view->GetItemSurface(m_itemID);
    if (item == nullptr || sheet == nullptr)
        return;
    if (m_frameLists[kCalmFrames].empty())
        BuildFrameLists();
    const uint32_t step = m_now / kFrameStepMs;
    // The frame comes from the shared world clock: tick 1000 is step 5, which picks cell 2 of a
    // list of three.
    auto pick = [step](const std::vector<Cell>& cells) { return cells[step % cells.size()]; };
    Cell frame = pick(m_frameLists[kCalmFrames]);
    if (m_aggressive != 0) {
        if (m_mode2 != 0 && !m_frameLists[kMode2Frames].empty()) {
            frame = pick(m_frameLists[kMode2Frames]);
        } else if (m_attacking != 0 && !m_frameLists[kAttackFrames].empty()) {
            StepAttackAnimation();
            // The step may just have ended the attack; the calm frame chosen above is then kept,
            // as the attack index is no longer meaningful.
            if (m_attacking != 0)
                frame = m_frameLists[kAttackFrames][static_cast<size_t>(m_attackFrame)];
        } else if (!m_frameLists[kAggressiveFrames].empty()) {
            frame = pick(m_frameLists[kAggressiveFrames]);
        }
    }
    const bool flashing = static_cast<int32_t>(m_hitFlashUntil - m_now) > 0;
    if (flashing)
        SetColorMatrixHSL(GetHitFlashMatrix(static_cast<float>(m_hitFlashUntil - m_now) / kFlashMs));
    DrawAttackEffect();
    view->DrawSurfaceFrame(sheet, frame.x, frame.y, m_pos, {1.0f, 1.0f}, kAlignCenter, 0xffffffff, 0.0f,
                           m_facingLeft != 0);
    // The colour matrix is renderer state, so it must be reset or whatever is drawn next would be
    // tinted too.
    if (flashing) {
        Matrix4 identity;
        identity.SetIdentity();
        SetColorMatrixHSL(identity);
    }
}
