// The avatar's frame update and its platformer physics: walking, friction and conveyors, gravity
// and gliding, the ground check, jumps, the double-tap dash, and the server's character state.
#include "avatar/NetAvatar.h"
#include "avatar/NetAvatarRules.h"

#include "avatar/AvatarHost.h"
#include "avatar/AvatarPacketReceiver.h"
#include "avatar/AvatarPacketSender.h"
#include "avatar/NetControllerBase.h"
#include "engine/core/Log.h"
#include "items/ItemInfo.h"
#include "items/ItemInfoManager.h"
#include "items/ItemsAccess.h"
#include "session/ZezuUpdatePacket.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"
#include "world/Tile.h"
#include "world/World.h"
#include "world/WorldTileMap.h"
#include "items/ItemPredicates.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace {

using namespace NetAvatarRules;

namespace F = AvatarStateFlags;

// Advances an avatar by one frame. Update runs the timers and then takes one of two paths: with a
// packet receiver the avatar moves by m_remoteStep, without one UpdateLocal checks the ground,
// runs the controller, probes tiles, handles jumps and dashes, and moves. Speeds are in units per
// second and upward is negative. CheckGround sets the footing flags that the jump, walking and
// gravity code decide by, so it comes first. Render data is synced after the move and the packet
// sender runs last, so both work from the frame's final position.
constexpr float kJumpSpeed = -450.0f;
constexpr float kWeakJumpFactor = 0.6f;
constexpr float kChargeJumpFactor = 1.25f;
constexpr float kGroundFriction = 1200.0f;
constexpr float kAirControlFactor = 0.15f;
constexpr float kGhostSpeedLimit = 330.0f;
constexpr float kConveyorCounterSpeed = 100.0f;
constexpr float kConveyorPush = 1000.0f;
constexpr float kDashSpeed = 700.0f;
constexpr uint32_t kDashMs = 250;
constexpr float kDoubleTapWindow = 0.5f;
constexpr float kProbeLimit = 32.0f;
constexpr float kFallLimit = 400.0f;
constexpr float kJumpCutGravity = 5000.0f;
constexpr float kBounceGravityFactor = 0.85f;
constexpr float kGlideFactor = 0.3f;
constexpr float kMinSpeedLimit = 0.01f;
constexpr float kMaxSpeedLimit = 1000.0f;
// Bounds of the character state's physics values; anything beyond is no playable state.
constexpr float kMaxServerGravity = 100000.0f;
constexpr float kMaxServerForce = 100000.0f;

constexpr int32_t kItemTypeDeadly = 6;
constexpr int32_t kItemTypeMainDoor = 13;
constexpr int32_t kItemTypeCheckpoint = 27;
constexpr int32_t kItemTypeSlippery = 29;
constexpr int32_t kItemTypeConveyor = 60;
constexpr int32_t kItemTypeSlowGround = 128;
constexpr int32_t kItemTypeStepNotice = 135;
constexpr int32_t kStepNoticeItem = 3728;
constexpr uint32_t kFlagMay2019NoStepNotice = 0x200;
constexpr uint16_t kTileFlagHalfSpeed = 0x800;


const ItemInfo* ItemOf(const Tile* tile)
{
    return tile ? GetItemInfoManager()->GetItem(tile->GetVisibleForeground()) : nullptr;
}

// Gives -1 for a missing tile or item, which matches none of the item types above, so callers can
// compare without a null check.
int32_t ItemTypeOf(const Tile* tile)
{
    const ItemInfo* item = ItemOf(tile);
    return item ? item->type : -1;
}

int32_t ForegroundOf(const Tile* tile) { return tile ? tile->GetVisibleForeground() : 0; }

// The pull of the switched-on pull tiles on the avatar for this frame: none while it stands in a main
// door or on a checkpoint, or while it is dying. A falling avatar that a pull holds at a tile's
// centre is held against its fall instead of pulled sideways.
CL_Vec2<float> GetFramePull(NetAvatar& avatar)
{
    const int32_t type = ItemTypeOf(GetTileUnderAvatar(avatar));
    if (type == kItemTypeMainDoor || type == kItemTypeCheckpoint || avatar.m_renderData.m_animState == kAnimDying)
        return {0.0f, 0.0f};
    bool carried = false;
    int32_t tileIndex = -1;
    CL_Vec2<float> pull = avatar.GetPullTowardsTiles(GetAvatarHost().GetPullTiles(), avatar.GetRect().GetCenter(),
                                                     avatar.m_speedY, &carried, &tileIndex);
    // The pull is set to the exact opposite of the fall, so the two cancel when added: a speed of
    // 120 and a pull of -120 move the avatar by 0.
    if (carried && avatar.m_speedY > 0.0f && pull.y < 0.0f)
        pull = {0.0f, -avatar.m_speedY};
    return pull;
}

// A value of the character state: finite and within `limit`, else the previous value stays.
float ServerValue(float value, float previous, float limit, const char* name)
{
    if (!std::isfinite(value)) {
        LogMessage("Ignored a character state %s that is not a number", name);
        return previous;
    }
    return std::clamp(value, -limit, limit);
}

}  // namespace

void NetAvatar::Update()
{
    if (m_bMarkedForRemoval)
        return;
    if (m_pPacketReceiver)
        m_pPacketReceiver->Process();
    AvatarHost& host = GetAvatarHost();
    // A negative delta becomes 0 before the cast, which would otherwise turn it into a huge
    // unsigned frame time.
    const uint32_t frameMs = static_cast<uint32_t>(std::max(0, host.GetDeltaTickMs()));
    const float dt = static_cast<float>(frameMs) / 1000.0f;
    if (m_faceExpression != 0) {
        m_faceExpressionTime -= dt;
        if (m_faceExpressionTime <= 0.0f) {
            m_faceExpression = 0;
            m_faceExpressionTime = 0.0f;
        }
    }
    const float fadeStep = 2.0f * dt;
    // Moves towards the target at 2 per second, so from 0 to 1 takes half a second. The min and
    // max stop it exactly on the target instead of letting it swing around it.
    m_fade = m_fade < m_fadeTarget ? std::min(m_fade + fadeStep, m_fadeTarget) : std::max(m_fade - fadeStep, m_fadeTarget);
    if (m_countdownMs > 0) {
        const uint32_t clockMs = host.GetRunningClockMs();
        // Takes off no more than is left: with 10 ms remaining and 16 ms gone it subtracts 10, so
        // the countdown ends at 0.
        m_countdownMs -= std::min<uint64_t>(m_countdownMs, clockMs - m_countdownClockMs);
        m_countdownClockMs = clockMs;
    }
    UpdateTileEffects();
    UpdateChargedPunch(frameMs);

    if (m_pPacketReceiver)
        UpdateRemoteMove();
    else
        UpdateLocal(dt, frameMs);

    m_renderData.SyncFromOwner(*this);
    m_renderData.Update();
    UpdateDisguise();
    if (m_pPacketSender)
        m_pPacketSender->Update();
}

// Near the view the step goes through tile collision, except for a ghost, and timed tiles are
// updated. Outside it the step is just added to the position, which skips that work for avatars
// nobody sees in detail.
void NetAvatar::UpdateRemoteMove()
{
    if (GetAvatarHost().IsInDetailedView(GetRect())) {
        ResetMoveRemainder();
        if (IsGhost())
            m_pos += m_remoteStep;
        else
            MoveStepwise(m_remoteStep.x, m_remoteStep.y, m_userID);
        UpdateTimedTiles();
        return;
    }
    m_pos += m_remoteStep;
}

void NetAvatar::UpdateLocal(float dt, uint32_t)
{
    // The cooldown stands still while a charge is armed.
    if (m_punchCooldown > 0.0f && m_bChargeArmed == 0.0f)
        m_punchCooldown -= dt;
    // State 1 is frozen: no ground check here and no movement below. A dead avatar (state 2) skips
    // only the input block in between, so it still moves.
    if (m_freezeState != 1)
        CheckGround();
    if (m_pController)
        m_pController->Update();
    // Computed once per frame and kept, so the tile probe and MoveLocal use the same pull.
    m_framePull = GetFramePull(*this);
    if (m_freezeState == 0 && (m_stateFlags & kStateFrozenInput) == 0) {
        const float dx = std::clamp((m_speedX + m_framePull.x) * dt, -kProbeLimit, kProbeLimit);
        float dy = (m_speedY + m_framePull.y) * dt;
        // The probe reaches up to 32 units upwards but only 1 downwards: falling at 400 for 16 ms
        // gives 6.4, which is cut to 1.
        if (dy <= -kProbeLimit)
            dy = -kProbeLimit;
        else if (dy >= 1.0f)
            dy = 1.0f;
        // Gets pointers to both speeds, so what the probed tiles do to them counts for the jump,
        // the dash and the move that follow.
        ProbeTiles(dx, dy, &m_speedX, &m_speedY);
        m_bKnockedThisFrame = false;
        UpdateTileUnderAvatar();
        UpdateJump();
        TrackDoubleTap(1, m_bLeftHeld);
        TrackDoubleTap(2, m_bRightHeld);
        UpdateDash();
        PickUpTouchedObjects();
    }
    if (m_freezeState != 1) {
        MoveLocal(dt);
        UpdateTimedTiles();
    }
}

void NetAvatar::MoveLocal(float dt)
{
    if (!IsGhost()) {
        bool blockedX = false;
        bool blockedY = false;
        MoveStepwise((m_speedX + m_framePull.x) * dt, (m_speedY + m_framePull.y) * dt, m_userID, &blockedX, &blockedY);
        // Held up by a pull against the ground: the fall ends there.
        if (blockedY && m_speedY > 0.0f && m_framePull.y < 0.0f)
            m_speedY = 0.0f;
        return;
    }
    // A ghost holding jump or down passes through tiles vertically; with neither held, the
    // vertical step still collides. Its sideways movement below ignores tiles in both cases.
    if (m_bJumpHeld || m_bDownHeld) {
        m_pos.y += m_speedY * dt;
        if (m_bDownHeld)
            m_bOnGround = false;
    } else {
        MoveStepwise(0.0f, m_speedY * dt, m_userID);
    }
    m_pos.x += m_speedX * dt;
    const WorldTileMap* map = GetTileMap();
    const float right = map ? static_cast<float>(map->GetWidth() * kTileSize) : m_pos.x;
    // A ghost may go one tile past the left edge and as far as the right edge. The inner max keeps
    // the upper bound from falling below the lower one, which std::clamp requires.
    m_pos.x = std::clamp(m_pos.x, -static_cast<float>(kTileSize), std::max(right, -static_cast<float>(kTileSize)));
}

// Changes only m_speedX; the position follows in MoveLocal. The force is scaled first, then the
// speed limit is chosen, then force or friction is applied, and a conveyor has the last word.
void NetAvatar::ApplyWalkForce(float force)
{
    const float dt = static_cast<float>(std::max(0, GetAvatarHost().GetDeltaTickMs())) / 1000.0f;
    // Slippery footing and bouncing each leave 15 percent of the force, and together they
    // multiply: a force of 600 becomes 90, then 13.5.
    if (m_bNoFriction && m_speedY <= 0.0f)
        force *= kAirControlFactor;
    if (m_bBouncing)
        force *= kAirControlFactor;

    // The reductions stack for an avatar that is not a ghost: a limit of 250 becomes 150 on slow
    // ground and 75 if the tile also halves it. A ghost ends at its fixed 330 whatever the others
    // say.
    float limit = m_maxSpeed;
    if (m_bInWater && !IsGhost())
        limit = m_waterMaxSpeed;
    if (m_bSlowGround)
        limit = IsGhost() ? kGhostSpeedLimit : limit * kWeakJumpFactor;
    const Tile* under = GetTileUnderAvatar(*this);
    if (IsGhost())
        limit = kGhostSpeedLimit;
    else if (under && (under->m_flags & kTileFlagHalfSpeed) != 0 && under->m_background == 0)
        limit *= 0.5f;

    // Pushing on at or above the limit counts as no force, so friction wears the excess down
    // instead of cutting it at once. At 16 ms a frame that is 1200 * 0.016 = 19.2 per frame.
    bool noForce = force == 0.0f;
    if (force > 0.0f) {
        if (m_speedX < limit)
            m_speedX = std::min(m_speedX + force * dt, limit);
        else
            noForce = true;
    } else if (force < 0.0f) {
        if (m_speedX > -limit)
            m_speedX = std::max(m_speedX + force * dt, -limit);
        else
            noForce = true;
    }
    // The min and max stop at 0, so friction cannot turn the avatar around. On slippery ground or
    // while bouncing there is none.
    if (noForce && !m_bBouncing && !m_bNoFriction) {
        const float step = kGroundFriction * dt;
        m_speedX = m_speedX > 0.0f ? std::max(0.0f, m_speedX - step) : std::min(0.0f, m_speedX + step);
    }

    if (ItemTypeOf(under) != kItemTypeConveyor)
        return;
    // A flipped conveyor pushes left. Walking against it is held to 100; standing still or moving
    // with it jumps to -1000 and is then cut to the limit, so with a limit of 250 the result is
    // -250. The other branch mirrors this to the right. The tile is not null here, since a missing
    // one has type -1.
    if ((under->m_flags & TILEFLAG_FLIPPED) != 0) {
        if (m_speedX > kConveyorCounterSpeed)
            m_speedX = kConveyorCounterSpeed;
        else if (m_speedX > -kConveyorPush && m_speedX <= 0.0f)
            m_speedX = -kConveyorPush;
        m_speedX = std::max(m_speedX, -limit);
    } else {
        if (m_speedX < -kConveyorCounterSpeed)
            m_speedX = -kConveyorCounterSpeed;
        else if (m_speedX >= 0.0f && m_speedX < kConveyorPush)
            m_speedX = kConveyorPush;
        m_speedX = std::min(m_speedX, limit);
    }
}

void NetAvatar::ApplyGravity()
{
    m_bSlowFall = false;
    m_bGlideJump = false;
    m_bItemJump = false;
    // Standing ends a fall and allows the fast drop after a landing jump to end. With normal
    // gravity nothing more is needed; zero or negative gravity goes on, so that it can lift the
    // avatar off.
    if (m_bOnGround) {
        if (m_speedY > 0.0f)
            m_speedY = 0.0f;
        m_bLandingJumpUsed = false;
        if (m_gravity > 0.0f)
            return;
    }
    float g = m_gravity;
    float fall = kFallLimit;
    const Tile* under = GetTileUnderAvatar(*this);
    if (g > 0.0f) {
        const bool rising = m_speedY < 0.0f;
        // Letting go of jump while rising adds 5000 to gravity and so cuts the jump short: a tap
        // gives a low hop, a long press the full height. A charged jump is exempt, because it
        // starts only once jump is released.
        if (rising && !m_bJumpHeld && !m_bChargeJump)
            g += kJumpCutGravity;
        else if (m_bBouncing)
            g += kBounceGravityFactor * kJumpCutGravity;
        // The boost weakens gravity less each frame: a factor of 0.8 leaves 20 percent of it, then
        // shrinks to 0.45 and leaves 55 percent. It ends as soon as the avatar stops rising.
        if (rising && m_bPadBoost) {
            g *= 1.0f - m_padBoostFactor;
            m_padBoostFactor *= 0.5625f;
        } else {
            m_bPadBoost = false;
        }
        // Gliding needs a fall with jump held, outside water. It goes by the worn items, not the
        // displayed ones, and however many of them match, gravity is reduced once, to 30 percent;
        // the flags only tell which kind of glide it is.
        if (m_speedY > 0.0f && m_bJumpHeld && !m_bInWater && (m_stateFlags & kStateNoSpecialItems) == 0) {
            const auto& w = m_wornClothes;
            bool glide = false;
            if (IsOneOf(w[kSlotHand], {1020, 1876, 7034, 7696, 9424, 10186, 11292}) || w[kSlotFeet] == 7144 || w[kSlotBack] == 10718) {
                m_bSlowFall = true;
                AddPendingStateFlags(F::kSlowedFall);
                glide = true;
            }
            if (w[kSlotFeet] == 3074 || w[kSlotHat] == 5278) {
                AddPendingStateFlags(F::kSlowedFall);
                glide = true;
            }
            if (IsOneOf(w[kSlotBack], {1762, 1784, 4880, 5206, 6758, 8286, 8552, 9088, 10754}) || w[kSlotPants] == 4946 ||
                IsOneOf(w[kSlotFeet], {6372, 10666}) || IsOneOf(w[kSlotHat], {5322, 9132}) || w[kSlotHair] == 5482 ||
                IsOneOf(w[kSlotChest], {10632, 10634, 11318}) || w[kSlotHand] == 10714 || IsRenderListItemA(w[kSlotFace])) {
                m_bGlideJump = true;
                AddPendingStateFlags(F::kGliding);
                glide = true;
            }
            if (w[kSlotChest] == 5200) {
                AddPendingStateFlags(F::kGliding);
                glide = true;
            }
            if ((m_stateFlags2 & kState2GlideWithoutItem) != 0)
                glide = true;
            if (glide)
                g *= kGlideFactor;
        }
        if (IsSwitchTileOn() || ForegroundOf(under) == 6748)
            g *= 0.375f;
        else if (GetAvatarHost().GetWeather() == 7)
            g *= 0.75f;
    }
    if (m_bInWater) {
        // A floating item holds the avatar where it is.
        g = m_serverValues.floating ? 0.0f : g * kGlideFactor;
        fall = m_serverValues.floating ? 0.0f : 120.0f;
        const auto& w = m_wornClothes;
        // These items give lift in place of the water's gravity: -12 when not sinking, and -320
        // while sinking, which is also held to 40.
        if (IsOneOf(w[kSlotChest], {1666, 7516}) || IsOneOf(w[kSlotHand], {1668, 6320})) {
            g = -12.0f;
            if (m_speedY > 0.0f) {
                g = -320.0f;
                m_speedY = std::min(m_speedY, 40.0f);
            }
        }
    } else if (ForegroundOf(under) == 7952) {
        g *= kGlideFactor;
        fall = 120.0f;
        m_renderData.OnBounced();
    }
    if (m_bLandingJumpUsed)
        g *= 15.0f;
    const float dt = static_cast<float>(std::max(0, GetAvatarHost().GetDeltaTickMs())) / 1000.0f;
    m_speedY += g * dt;
    // Caps the fall only. A jump starting at -450 is beyond the 400 limit and must stay uncut, so
    // the upward cap below applies only when gravity itself points up.
    m_speedY = std::min(m_speedY, fall);
    if (g < 0.0f)
        m_speedY = std::max(m_speedY, -fall);
}

void NetAvatar::SetSpeed(float x, float y)
{
    m_speedX = x;
    m_speedY = y;
}

// Decides once per frame whether the avatar stands on something, looking one unit below it, and
// sets the friction, slow-ground and jump flags from the tile found. A rising avatar is never on
// the ground, or a jump would be ended by the floor it has just left.
void NetAvatar::CheckGround()
{
    if (IsLocal() && IsGhost()) {
        if (const WorldTileMap* map = GetTileMap())
            m_pos.y = std::min(m_pos.y, static_cast<float>(map->GetHeight() * kTileSize) - m_size.y);
        if (m_bDownHeld)
            return;
    }
    if (m_speedY < 0.0f) {
        m_bOnGround = false;
        return;
    }
    Tile* tile = nullptr;
    if (!FindBlockingTile(m_pos.x, m_pos.y + 1.0f, &tile, m_userID, true)) {
        // True only in the frame the ground is lost, because UpdateJump clears it. It lets a jump
        // asked for right at a ledge still count as one from the ground.
        if (m_bOnGround)
            m_bLeftGround = true;
        m_bOnGround = false;
        return;
    }
    if (tile->m_collisionType == kCollisionPlatform) {
        const int32_t bottom = static_cast<int32_t>(m_pos.y) + static_cast<int32_t>(m_size.y);
        // A platform carries the avatar only if its feet are exactly at the top edge in whole
        // units; one that is partly inside the platform falls on through.
        if (bottom != static_cast<int32_t>(tile->m_rect.top)) {
            m_bOnGround = false;
            return;
        }
        if (!IsGhost())
            m_pos.y = std::trunc(m_pos.y);
    }
    const ItemInfo* item = ItemOf(tile);
    const int32_t type = item ? item->type : -1;
    // Returns before the footing flags are set, so a deadly block does not count as a landing and
    // gives back no jumps.
    if (type == kItemTypeDeadly)
        return;
    if (IsOneOf(type, {16, 25, 136}) || (tile->m_flags & kTileFlagBounce) != 0)
        ResetChargedPunch();
    // Told once per landing: the check runs every frame the avatar stands there.
    if (type == kItemTypeStepNotice && !m_bOnGround && IsLocal() && !HasFlagMay2019Bits(kFlagMay2019NoStepNotice))
        GetAvatarHost().SendTileItemNotice(tile, kStepNoticeItem);

    const auto& w = m_wornClothes;
    const bool slipperyClothes = (w[kSlotShirt] == 7408 && w[kSlotHat] == 7410) || w[kSlotChest] == 8374 || w[kSlotShirt] == 9078 ||
                                 w[kSlotFeet] == 10404;
    // Either the block or the clothes can make the footing slippery, and feet item 5418 overrules
    // both.
    m_bNoFriction = (type == kItemTypeSlippery || ForegroundOf(tile) == 5602 || slipperyClothes) && w[kSlotFeet] != 5418;
    m_bBouncing = false;
    // Set after the step notice above, which reads the old value to recognise a landing.
    m_bOnGround = true;
    m_bSlowGround = type == kItemTypeSlowGround;
    m_airJumps = 0;
    if ((m_stateFlags & kStateExtraJumpOnLanding) != 0)
        m_bExtraJump = true;
    if (m_bLandingJump)
        m_bLandingJumpArmed = true;
}

// Turns the held and requested jump input into at most one jump per frame. Jump must see
// m_bLeftGround as CheckGround left it, so the flag is cleared only at the end.
void NetAvatar::UpdateJump()
{
    const uint32_t frameMs = static_cast<uint32_t>(std::max(0, GetAvatarHost().GetDeltaTickMs()));
    // Charges only while the vertical speed is exactly 0, and is full after one second.
    if (m_bJumpHeld && m_speedY == 0.0f)
        m_jumpCharge = std::min(m_jumpCharge + static_cast<float>(frameMs) / 1000.0f, 1.0f);
    // An ordinary jump starts on the press. With charge jumps on, the press only loads and the
    // release starts it.
    const bool asked = (m_bJumpRequested && !m_bChargeJump) || (m_bChargeJump && !m_bJumpHeld && m_jumpCharge > 0.0f);
    if (asked) {
        const int32_t under = ForegroundOf(GetTileUnderAvatar(*this));
        // An avatar on the ground, just off it, a ghost or one with an air jump left is not
        // refused. Without any of these it still gets a stroke if it is in water, at tile 6748 or
        // has a switch tile on, provided it is falling or has the swim boost.
        const bool refused = !m_bOnGround && !m_bLeftGround && !m_bExtraJump && !m_bLandingJumpArmed && !IsGhost() &&
                             ((m_speedY <= 0.0f && !m_serverValues.swimBoost) ||
                              (!m_bInWater && under != 6748 && !IsSwitchTileOn()));
        if (refused) {
            m_jumpCharge = 0.0f;
        } else {
            if (m_bInWater)
                AddPendingStateFlags(F::kSwimStroke);
            if (IsSwitchTileOn() || under == 6748 || under == 7952)
                m_bExtraJump = true;
            Jump();
            AddPendingStateFlags(F::kJumped);
            m_jumpCharge = 0.0f;
        }
    }
    // A request lives for one frame, so a refused press is not saved up for the next landing.
    m_bJumpRequested = false;
    m_bLeftGround = false;
}

void NetAvatar::Jump()
{
    // A full charge gives -450 * 1.25 = -562.5, higher than an ordinary jump; half a charge gives
    // -281.25, which is lower.
    const float scale = m_bChargeJump ? m_jumpCharge * kChargeJumpFactor : 1.0f;
    const auto& shown = m_clothes;
    const bool specials = (m_stateFlags & kStateNoSpecialItems) == 0;
    if (!m_bInvisible && !IsGhost()) {
        // The first match in the chain wins, so being in water hides the item sounds. The sound
        // goes by the displayed clothes, while the abilities further down go by the worn ones.
        std::string sound = "audio/jump.wav";
        const ItemInfo* feetOrHat = shown[kSlotFeet] == 7348   ? GetItemInfoManager()->GetItem(7348)
                                    : shown[kSlotHat] == 9132 ? GetItemInfoManager()->GetItem(9132)
                                                          : nullptr;
        if (m_bInWater)
            sound = "audio/bloop.wav";
        else if (shown[kSlotShirt] == 1780 && specials)
            sound = "audio/lb_sfx1.wav";
        else if (feetOrHat && !feetOrHat->extraFile.empty())
            sound = feetOrHat->extraFile;
        else if (shown[kSlotFeet] == 9134 && specials)
            sound = "audio/bell.wav";
        else if (IsOneOf(shown[kSlotFeet], {5018, 5022, 5210, 5212}) && specials)
            sound = "audio/chicken2.wav";
        else if (shown[kSlotFeet] == 6372 || IsOneOf(shown[kSlotHand], {7696, 10186}))
            sound = "audio/starblia_jump_thruster.wav";
        else if (shown[kSlotBack] == 7734 &&
                 (m_bItemJump || (m_gravity >= 0.0f && !m_bOnGround &&
                                  (m_bLeftGround || (IsGhost() && m_bSeeInvisible) || m_bExtraJump || m_bInWater))))
            sound.clear();
        if (!sound.empty())
            PlayPositionedSound(sound);
    }
    m_renderData.OnJump();
    const bool inAir = !m_bOnGround;
    // In the air only a jump it still has pushes off.
    const bool pushesOff = IsLocal() && m_gravity >= 0.0f &&
                           (!inAir || m_bLeftGround || m_bExtraJump || m_bLandingJumpArmed || m_bInWater ||
                            (IsGhost() && m_bSeeInvisible));
    if (pushesOff) {
        // A jump in the frame the ground was lost skips this block and so keeps the extra jump for
        // later. Another jump in the air uses up the extra jump and the armed landing jump
        // together.
        if (inAir && !m_bLeftGround) {
            // The neon wings flash from the tick of a jump the avatar was granted in the air.
            if (m_bExtraJump)
                m_renderData.m_neonWingsValue = static_cast<int32_t>(GetAvatarHost().GetGameTick());
            m_bExtraJump = false;
            if (m_bLandingJumpArmed) {
                m_bLandingJumpUsed = true;
                m_bLandingJumpArmed = false;
            }
            const auto& w = m_wornClothes;
            if (w[kSlotBack] == 7582 || IsBackItemListB(w[kSlotBack])) {
                m_bGlideJump = true;
                AddPendingStateFlags(F::kGliding);
            }
            if (IsOneOf(w[kSlotHand], {7696, 10186, 11292}) ||
                IsOneOf(w[kSlotBack], {7734, 7834, 9320, 9322, 9760, 11350, 10182, 10184, 10188, 9408, 10054, 10534,
                                       10754, 10806, 11050, 11288, 11294, 11300, 11352}) ||
                IsBackItemListC(w[kSlotBack]) || IsOneOf(w[kSlotChest], {10632, 10634, 11048, 11302, 11318})) {
                m_bItemJump = true;
                AddPendingStateFlags(F::kItemJump);
            }
        }
        const Tile* under = GetTileUnderAvatar(*this);
        const int32_t ground = ForegroundOf(GetGroundTileUnderAvatar(*this));
        const bool weak = m_bInWater || ground == 5108 || (ground == 5396 && m_wornClothes[kSlotFeet] != 5420) ||
                          m_bSlowGround || ForegroundOf(under) == 7952;
        // Water, sticky or slow ground leave 60 percent of the push: -450 * 0.6 = -270.
        if (weak) {
            m_speedY = kJumpSpeed * kWeakJumpFactor * scale;
            m_airJumps = 0;
        } else {
            m_speedY = kJumpSpeed * scale;
            m_airJumps = IsSwitchTileOn() || ForegroundOf(under) == 6748 ? 0 : m_airJumps + 1;
        }
        m_bOnGround = false;
    }
    // The jump's end: the wing sounds of a glide jump (back item 7582) and an item jump (7734).
    m_renderData.OnJumpItemEffect();
    m_renderData.PlayJumpFlapSound();
}

// Recognises two quick presses of one direction. Press for 0.1 s, release, and press again within
// 0.5 s: the first release marks a short tap and the second press starts the dash. It is called
// for both directions each frame, and the call for a direction that is neither held nor tracked
// changes nothing.
void NetAvatar::TrackDoubleTap(int32_t direction, bool held)
{
    const auto reset = [this] {
        m_tapDirection = 0;
        m_tapHoldTime = 0.0f;
        m_tapReleaseTime = 0.0f;
        m_bShortTap = false;
    };
    if (!m_bDashEnabled) {
        reset();
        return;
    }
    const float dt = static_cast<float>(std::max(0, GetAvatarHost().GetDeltaTickMs())) / 1000.0f;
    if (held) {
        // Pressing the other direction drops the tap, so left followed by right is no double tap.
        if (m_tapDirection != 0 && m_tapDirection != direction) {
            reset();
            return;
        }
        // A hold time of 0 means the key was up before, so a key that stays down cannot count as
        // the second press.
        const bool risingEdge = m_tapHoldTime == 0.0f;
        if (m_tapDirection == direction && m_bShortTap && risingEdge && m_dashStartTick == 0) {
            m_bDashing = true;
            m_dashStartTick = GetAvatarHost().GetGameTick();
        }
        m_tapDirection = direction;
        m_tapHoldTime += dt;
        return;
    }
    if (m_tapDirection != direction)
        return;
    if (m_tapHoldTime > 0.0f) {
        // A press of 0.5 s or longer was walking, not a tap, and cannot begin a double tap.
        m_bShortTap = m_tapHoldTime < kDoubleTapWindow;
        m_tapHoldTime = 0.0f;
        m_tapReleaseTime = 0.0f;
        return;
    }
    if (m_bShortTap) {
        m_tapReleaseTime += dt;
        if (m_tapReleaseTime >= kDoubleTapWindow)
            reset();
    }
}

// Runs after TrackDoubleTap, so a dash starts in the same frame as the second press. A start tick
// of 0 means no dash is running.
void NetAvatar::UpdateDash()
{
    if (m_dashStartTick == 0)
        return;
    if (GetAvatarHost().GetGameTick() - m_dashStartTick >= kDashMs) {
        m_tapDirection = 0;
        m_tapHoldTime = 0.0f;
        m_tapReleaseTime = 0.0f;
        m_bShortTap = false;
        m_bDashing = false;
        m_dashStartTick = 0;
        // Stops the sideways movement at once; otherwise the avatar would slide on from 700 until
        // friction had used it up.
        SetSpeed(0.0f, m_speedY);
        return;
    }
    // Set again each frame of the dash, which overrides friction and the walking limit. The side
    // comes from the sign of the current speed, and a speed of exactly 0 dashes right.
    SetSpeed(m_speedX < 0.0f ? -kDashSpeed : kDashSpeed, m_speedY);
    StartDashEmitters();
}

void NetAvatar::StartDashEmitters()
{
    constexpr int32_t kDashTrailEmitter = 477;
    constexpr int32_t kDashDustEmitter = 456;
    ParticleManager* particles = GetWorldParticleManager();
    if (!particles)
        return;
    const float facing = static_cast<float>(m_renderData.m_facingLeft);
    const EmitterOwner owner = m_renderData.GetOwnEmitterOwner();
    if (ParticleEmitter* trail = particles->GetEmitter(
            particles->StartOwnedEmitter(kDashTrailEmitter, m_renderData.m_pos, facing, false, owner))) {
        trail->m_vars.m_ownerNetID = m_netID;
        trail->m_vars.m_scale = m_renderData.m_scale;
    }
    particles->StartOwnedEmitter(kDashDustEmitter, m_renderData.m_pos, facing, false, owner);
}

// Reuses a movement packet's fields for tuning values: speedY carries the gravity, speedX the
// speed limit, posX the walking force and posY the punch strength. Jump, dash and tap progress is
// dropped, so nothing begun under the old rules carries on under the new ones.
void NetAvatar::SetCharacterState(const ZezuUpdatePacket& packet)
{
    m_stateFlags = static_cast<uint32_t>(packet.value);
    m_stateFlags2 = packet.flags;
    m_bExtraJump = false;
    const float gravity = ServerValue(packet.speedY, m_gravity, kMaxServerGravity, "gravity");
    // When gravity turns upwards during a jump, the rising speed is cleared, so the jump does not
    // add to the new lift.
    if (m_gravity > 0.0f && gravity < 0.0f && m_speedY < 0.0f)
        m_speedY = 0.0f;
    m_gravity = gravity;
    m_maxSpeed = ServerValue(packet.speedX, m_maxSpeed, kMaxSpeedLimit, "speed limit");
    m_walkAcceleration = ServerValue(packet.posX, m_walkAcceleration, kMaxServerForce, "walking force");
    m_punchStrength = ServerValue(packet.posY, m_punchStrength, kMaxPacketSpeed, "punch strength");
    m_punchEffect = packet.byte1;
    m_stateParamA = packet.tileX;
    m_stateParamB = packet.tileY;
    m_stateParamC = packet.targetNetID;
    m_waterMaxSpeed = ServerValue(packet.valueF, m_waterMaxSpeed, kMaxSpeedLimit, "water speed limit");
    m_jumpCharge = 0.0f;
    // Switches the abilities off, so a caller that wants them must set the ability byte after this
    // call.
    SetAbilityByte(0);
    m_bLandingJumpArmed = false;
    m_bLandingJumpUsed = false;
    m_bDashing = false;
    m_dashStartTick = 0;
    m_tapDirection = 0;
    m_tapHoldTime = 0.0f;
    m_tapReleaseTime = 0.0f;
    m_bShortTap = false;
    // Keeps the limit above 0. A negative one would put the bounds used in ApplyWalkForce, -limit
    // and limit, the wrong way round.
    if (m_maxSpeed <= 0.0f)
        m_maxSpeed = kMinSpeedLimit;
    if (m_waterMaxSpeed <= 0.0f)
        m_waterMaxSpeed = kMinSpeedLimit;
}

// Splits the byte into its three switches: 0x5 turns on the charge jump and the landing jump but
// not the dash.
void NetAvatar::SetAbilityByte(uint8_t abilities)
{
    m_abilityByte = abilities;
    m_bChargeJump = (abilities & 0x1) != 0;
    m_bDashEnabled = (abilities & 0x2) != 0;
    m_bLandingJump = (abilities & 0x4) != 0;
}
