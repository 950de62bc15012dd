// What tiles do to an avatar about to touch them (deadly tiles, bounce tiles, pads, side gates and
// clinging walls) and the pushes from outside: knockback, pushes of the player-versus-environment
// mode and the push of another player's punch.
#include "avatar/NetAvatar.h"
#include "avatar/NetAvatarRules.h"

#include "avatar/AvatarHost.h"
#include "items/ItemInfo.h"
#include "items/ItemInfoManager.h"
#include "items/ItemsAccess.h"
#include "session/ZezuUpdatePacket.h"
#include "world/IWorldView.h"
#include "world/PveNpc.h"
#include "world/PveNpcParams.h"
#include "world/Tile.h"
#include "world/WorldLinks.h"
#include "world/World.h"
#include "world/WorldTileMap.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <optional>

namespace {

using namespace NetAvatarRules;

namespace F = AvatarStateFlags;

// Decides what a touched tile does to an avatar one axis at a time, and turns outside pushes into
// speeds. CollideHorizontal and CollideVertical both ask CollideHead first, which settles ghosts,
// deadly tiles and bounces; their own wall, gate and pad rules run only when it gives no result.
// Tile handlers rewrite the caller's speeds through the pointers and return false once a bounce or
// pad has thrown the avatar, true otherwise. Knockback and the push methods replace the speed
// through SetSpeed instead. The y axis grows downwards, so a negative vertical speed is a rise.
constexpr float kBounceMinSpeed = 300.0f;
constexpr float kBounceLaunch = -800.0f;
constexpr float kPadLaunch = -800.0f;
constexpr float kPadScale = 1.5f;
constexpr float kPadSpeedDivisor = 400.0f;
constexpr float kPadMinimum = -531.25f;
constexpr float kPadCap = -10000.0f;
constexpr float kReversedGravityBounce = -50.0f;
constexpr float kKnockbackSpeed = 500.0f;
constexpr float kPushClamp = 12000.0f;

constexpr uint32_t kItemFlag2Deadly = 0x8000;

bool IsOn(const Tile* tile) { return (tile->m_flags & TILEFLAG_ON) != 0; }

// The push of a direction and a strength, each axis within the clamp; a direction of no length
// pushes straight up, so every push moves the avatar.
CL_Vec2<float> PushSpeed(CL_Vec2<float> direction, float strength)
{
    // Tested before the arithmetic because a NaN would pass through std::clamp unchanged and end
    // up in the avatar's speed.
    if (!std::isfinite(direction.x) || !std::isfinite(direction.y) || !std::isfinite(strength))
        return {};
    direction.Normalize();
    if (direction.x == 0.0f && direction.y == 0.0f)
        direction = {0.0f, -1.0f};
    // The axes are clamped separately, so a very strong push can change direction: (0.6, 0.8) at
    // strength 20000 is (12000, 16000) and comes out as (12000, 12000).
    return {std::clamp(direction.x * strength, -kPushClamp, kPushClamp),
            std::clamp(direction.y * strength, -kPushClamp, kPushClamp)};
}

// Raises the size of a speed to the minimum and keeps its sign: with minimum 300, -120 becomes
// -300 and 450 stays. Zero counts as positive and becomes 300.
float AwayAtLeast(float speed, float minimum) { return speed >= 0.0f ? std::max(speed, minimum) : std::min(speed, -minimum); }

}  // namespace

// The shared head of both axes: a result ends the axis's handling of the tile with it; none lets
// the axis's own rules decide.
std::optional<bool> NetAvatar::CollideHead(Tile* tile, const ItemInfo& item, float* speedX, float* speedY, bool horizontal)
{
    // A ghost leaves before the deadly and bounce tests, with its speeds untouched.
    if (IsGhost())
        return true;
    const int32_t type = item.type;
    // Type 6 kills in any state; type 45 and items with the deadly flag kill only while the tile
    // is on.
    const bool deadly = type == 6 || ((item.flags2 & kItemFlag2Deadly) != 0 && IsOn(tile)) || (type == 45 && IsOn(tile));
    // With kStateIgnoreDeadly set, the tile is not finished: it goes on to the bounce tests and
    // can still act as a wall or pad.
    if (deadly && (m_stateFlags & kStateIgnoreDeadly) == 0) {
        DieOnSpikes(tile);
        return true;
    }
    const bool bounceFlag = (tile->m_flags & kTileFlagBounce) != 0;
    // The bounce flag sits on the tile, so it makes a tile of any item type bounce; types 126 and
    // 70 bounce only while on.
    const bool bounce = IsOneOf(type, {16, 25, 136}) || bounceFlag || (IsOneOf(type, {126, 70}) && IsOn(tile));
    if (bounce && (m_stateFlags & kStateIgnoreBounce) == 0) {
        const bool burn = type == 16 || bounceFlag;
        const bool alternate = type == 136;
        if (horizontal)
            BounceOffTileX(speedX, speedY, burn, alternate);
        else
            BounceOffTileY(speedX, speedY, burn, alternate);
        return false;
    }
    // This push is not covered by kStateIgnoreBounce, and it sets both axes whichever axis touched
    // the tile.
    if (type == 24) {
        BounceOffTile(tile, speedX, speedY);
        return false;
    }
    return std::nullopt;
}

bool NetAvatar::CollideHorizontal(Tile* tile, float* speedX, float* speedY)
{
    const ItemInfo* item = GetItemInfoManager()->GetItem(tile->GetVisibleForeground());
    if (!item)
        return true;
    if (const std::optional<bool> decided = CollideHead(tile, *item, speedX, speedY, true))
        return *decided;
    WorldTileMap* map = GetTileMap();
    // Solidity is asked only after CollideHead, so a tile the avatar can walk through can still
    // kill or bounce it.
    if (!tile->IsSolidFor(m_userID, map ? map->GetWorld() : nullptr, true))
        return true;
    // An unflipped gate lets an avatar moving right pass and stops one moving left; a flipped gate
    // does the reverse.
    if (item->collisionType == kCollisionGate) {
        const bool flipped = (tile->m_flags & TILEFLAG_FLIPPED) != 0;
        if ((*speedX > 0.0f && !flipped) || (*speedX < 0.0f && flipped))
            return true;
    }
    *speedX = m_bBouncing ? *speedX * -0.01f : m_bNoFriction ? *speedX * -0.7f : 0.0f;
    // The wall has already changed the horizontal speed: 300 is now -3 while bouncing, -210 with
    // m_bNoFriction, else 0. A cling then zeroes both axes; its result is not needed, since the
    // handling ends with true either way.
    TryWallCling(tile, speedX, speedY);
    return true;
}

bool NetAvatar::TryWallCling(Tile* tile, float* speedX, float* speedY)
{
    // Only an airborne avatar that is not rising can cling. The cling sets m_bOnGround itself, so
    // the next call stops here until something clears that flag.
    if (!GetTileUnderAvatar(*this) || *speedY < 0.0f || m_bOnGround)
        return false;
    const auto& w = m_wornClothes;
    const bool climber = IsOneOf(w[kSlotHand], {3588, 8042}) || IsOneOf(w[kSlotFeet], {3590, 8018, 9034, 5440, 7094}) ||
                         (w[kSlotHair] == 5712 && (m_stateFlags2 & kState2HairCling) != 0);
    // Wall 4700 holds whoever carries the key tile 1694.
    const NetAvatar* local = GetAvatarHost().GetLocalPlayer();
    const uint16_t wall = tile->GetVisibleForeground();
    if (!(wall == 3586 && climber) && !(wall == 4700 && local && local->m_touchedTiles.ContainsItem(1694)))
        return false;
    *speedX = 0.0f;
    *speedY = 0.0f;
    // The hold counts as a landing: the air jumps start again from zero and the avatar is on the
    // ground.
    m_airJumps = 0;
    m_bOnGround = true;
    // The pose and its impact start with the cling; each frame the wall holds the player keeps them.
    if (m_renderData.m_animState != kAnimWallCling)
        m_renderData.StartStomp();
    return true;
}

bool NetAvatar::CollideVertical(Tile* tile, float* speedX, float* speedY)
{
    const ItemInfo* item = GetItemInfoManager()->GetItem(tile->GetVisibleForeground());
    if (!item)
        return true;
    if (const std::optional<bool> decided = CollideHead(tile, *item, speedX, speedY, false))
        return *decided;

    const bool pad = item->type == 7 || item->type == 108 || (tile->GetVisibleForeground() == 3498 && IsOn(tile));
    // A pad launches only under normal gravity, when the avatar is not rising and the tile's top
    // is at or below its lower edge. With that edge at 128, a top of 128 launches and a top of 96
    // does not.
    if (!pad || m_gravity <= 0.0f || *speedY < 0.0f || tile->m_rect.top < m_pos.y + m_size.y)
        return true;
    *speedY = kPadLaunch;
    if (item->type == 108) {
        m_bPadBoost = true;
        // The fall speed is read from m_renderData because *speedY already holds kPadLaunch. The
        // launch grows with its square: 400 gives factor 1 and -1200, while 200 gives 0.25 and
        // -300, which the minimum below turns into -531.25.
        const float ratio = m_renderData.m_velocity.y / kPadSpeedDivisor;
        m_padBoostFactor = ratio * ratio;
        *speedY = m_padBoostFactor * kPadScale * *speedY;
        // Upward speeds are negative, so "greater" means weaker here.
        if (*speedY > kPadMinimum)
            *speedY = kPadMinimum;
        // The cap holds only while jump is held: a fall speed of 1200 gives factor 9 and -10800,
        // cut to -10000.
        if (m_bJumpHeld && *speedY < kPadCap)
            *speedY = kPadCap;
    }
    OnBouncePadHit(item->id, tile->m_x, tile->m_y);
    m_bOnGround = false;
    if (m_renderData.m_animState == kAnimHurt)
        m_renderData.m_animState = kAnimStand;
    // Tile 3498 launches once per activation: with its flag cleared here, the pad test fails until
    // the tile is turned on again.
    if (tile->GetVisibleForeground() == 3498) {
        tile->ClearFlags(TILEFLAG_ON);
        GetAvatarHost().SendTileActivateRequest(tile);
    }
    return false;
}

void NetAvatar::BounceOffTileX(float* speedX, float*, bool burn, bool alternateHurt)
{
    if (burn)
        PlayBurnHurt();
    else if (alternateHurt)
        PlayHurtAlt();
    else
        PlayHurt();
    *speedX = -*speedX;
    // A first bounce leaves at 300 or more, so 120 becomes -300; an avatar already bouncing is
    // only mirrored.
    if (!m_bBouncing)
        *speedX = AwayAtLeast(*speedX, kBounceMinSpeed);
    if (m_bChargeArmed != 0.0f)
        ResetChargedPunch();
}

void NetAvatar::BounceOffTileY(float* speedX, float* speedY, bool burn, bool alternateHurt)
{
    // Falling or resting gives the fixed launch of -800, while rising at -350 turns into falling
    // at 350. Without positive gravity the result is -50 whatever the speed was.
    if (m_gravity > 0.0f)
        *speedY = *speedY >= 0.0f ? kBounceLaunch : -*speedY;
    else
        *speedY = kReversedGravityBounce;
    m_bOnGround = false;
    if (burn)
        PlayBurnHurt();
    else if (alternateHurt)
        PlayHurtAlt();
    else
        PlayHurt();
    // A standing avatar gets a tiny speed the way it faces, so that AwayAtLeast has a sign to
    // keep: facing left ends at -300.
    if (*speedX == 0.0f)
        *speedX = m_bFacingLeft ? -1.0f : 1.0f;
    *speedX = AwayAtLeast(*speedX, kBounceMinSpeed);
    // From here on BounceOffTileX only mirrors the speed, and solid walls return just a hundredth
    // of it.
    m_bBouncing = true;
    if (m_bChargeArmed != 0.0f)
        ResetChargedPunch();
}

void NetAvatar::PlayBurnHurt()
{
    PlayPositionedSound("audio/burn.wav");
    AddPendingStateFlags(F::kBurned);
    m_renderData.StartHurt(false);
}

void NetAvatar::PlayHurt()
{
    PlayPositionedSound("audio/ouch.wav");
    AddPendingStateFlags(F::kHurt);
    m_renderData.StartHurt(true);
}

// Differs from PlayHurt only in the state flag it adds.
void NetAvatar::PlayHurtAlt()
{
    PlayPositionedSound("audio/ouch.wav");
    AddPendingStateFlags(F::kHurtAlt);
    m_renderData.StartHurt(true);
}

void NetAvatar::OnBouncePadHit(int32_t itemID, int32_t tileX, int32_t tileY)
{
    Tile* tile = GetTileAt(tileX, tileY);
    const ItemInfo* item = GetItemInfoManager()->GetItem(itemID);
    if (!tile || !item || !IsOneOf(item->type, {7, 24, 108}))
        return;
    // CheckEffectCooldown comes first and restarts the cooldown when it passes, even if the item
    // has no sound file.
    if (CheckEffectCooldown() && !item->extraFile.empty())
        PlayPositionedSound(item->extraFile);
    constexpr uint8_t kBouncedJumpPhase = 2;
    m_serverValues.jumpPhase = kBouncedJumpPhase;
    if (tile->GetVisibleForeground() == itemID) {
        // The maximum keeps a negative interval from becoming a huge unsigned time.
        tile->SetTimeFromNow(static_cast<uint32_t>(std::max(0, item->animInterval)));
        IWorldView* view = GetWorldView();
        if (view && (itemID == 1002 || itemID == 7882)) {
            constexpr int32_t kPadSparks = 34;
            const CL_Vec2<float> centre = tile->GetCenterPos();
            view->SpawnEffect(kPadSparks, centre - CL_Vec2<float>(10.0f, 0.0f), 180.0f, 0.0f, 0, 0);
            view->SpawnEffect(kPadSparks, centre + CL_Vec2<float>(10.0f, 0.0f), 0.0f, 0.0f, 0, 0);
        }
    }
    // Sound, jump phase, tile timer and sparks apply to any avatar; the pending flags and tile are
    // recorded for the local player alone.
    if (!IsLocal())
        return;
    AddPendingStateFlags(F::kPadTouched);
    SetPendingTile(tileX, tileY, itemID);
    if (item->type == 24) {
        AddPendingStateFlags(F::kSliding);
        m_bNoFriction = true;
        m_bLeftGround = false;
        m_bJumpHeld = false;
    }
}

void NetAvatar::Knockback(CL_Vec2<float> point)
{
    // m_bKnockedThisFrame lets only the first of several hits in a frame count, so a later one
    // cannot replace its direction.
    if (!IsLocal() || m_bKnockedThisFrame || IsGhost())
        return;
    PlayHurt();
    const CL_Vec2<float> centre = GetRect().GetCenter();
    // The angle runs from the point to the avatar's centre, so the push leads away: a centre 30 to
    // the right and 40 below gives (300, 400). If the two coincide, atan2 gives 0 and the push
    // goes right.
    const float angle = std::atan2(centre.y - point.y, centre.x - point.x);
    SetSpeed(std::cos(angle) * kKnockbackSpeed, std::sin(angle) * kKnockbackSpeed);
    m_bOnGround = false;
    m_renderData.m_animState = kAnimHurt;
    AddPendingStateFlags(F::kSliding);
    m_bNoFriction = true;
    m_bLeftGround = false;
    m_bJumpHeld = false;
    m_bKnockedThisFrame = true;
}

void NetAvatar::PushByVector(const AvatarPushRecord& push)
{
    const CL_Vec2<float> speed = PushSpeed(push.direction, push.strength);
    SetSpeed(speed.x, speed.y);
    AddPendingStateFlags(F::kPushed | F::kAction);
    // The speed is set for any avatar, but only the pushed player's own client reports the hit.
    if (IsLocal())
        GetAvatarHost().SendPveHitReport(push.id, 0);
    PlayPushSound();
}

void NetAvatar::PushFromNpc(const PveNpc& npc)
{
    const float strength = static_cast<float>(npc.GetActiveParams().m_knockbackForce);
    PushByVector({GetRect().GetCenter() - npc.m_pos, strength, npc.m_npcID});
}

void NetAvatar::PushFromPunch(CL_Vec2<float> origin, const NetAvatar& attacker)
{
    const auto& w = m_wornClothes;
    WorldTileMap* map = GetTileMap();
    const World* world = map ? map->GetWorld() : nullptr;
    const Tile* pushSwitch = world ? world->GetTile1276() : nullptr;
    const bool refused = (w[kSlotHat] == 6300 && m_renderData.m_animState == kAnimDance) || (pushSwitch && IsOn(pushSwitch));
    // Three outcomes: a normal push sets the speed, a refused one keeps the speed but still adds
    // the flags and plays the sound, and punch effect 177 on an avatar that does not refuse leaves
    // without doing anything.
    if (!refused && attacker.m_punchEffect != 177) {
        // Such a hand item or shirt takes a quarter off the push, so strength 400 becomes 300;
        // wearing both does not reduce it further.
        const float factor = IsOneOf(w[kSlotHand], {3160, 8498, 9366}) || w[kSlotShirt] == 7948 ? 0.75f : 1.0f;
        const CL_Vec2<float> speed = PushSpeed(m_pos - origin, attacker.m_punchStrength * factor);
        SetSpeed(speed.x, speed.y);
    } else if (!refused) {
        return;
    }
    AddPendingStateFlags(F::kPushed | F::kAction);
    PlayPushSound();
}

void NetAvatar::PlayPushSound() { m_renderData.PlayPunchSound(); }
