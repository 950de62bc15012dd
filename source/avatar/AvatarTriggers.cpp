// What starts an avatar's animations: the emote commands the server relays, hurt, bounce and the
// tile-target pose, and the small triggers and helpers that the owner, the protocol layer and the
// effect code call.
#include "avatar/AvatarRenderData.h"

#include "avatar/AvatarGeometry.h"
#include "avatar/AvatarHost.h"
#include "avatar/NetAvatar.h"
#include "avatar/ServerLogThrottle.h"
#include "engine/core/ServerLogLimiter.h"
#include "items/ItemInfo.h"
#include "items/ItemInfoManager.h"
#include "items/ItemsAccess.h"
#include "session/ServerProtocolVersion.h"
#include "source/particles/ParticleManager.h"
#include "world/Tile.h"
#include "world/TileExtra.h"
#include "world/TileExtraRecords.h"
#include "world/World.h"
#include "world/WorldTileMap.h"

#include "engine/core/Log.h"
#include "engine/util/MathUtils.h"
#include "engine/util/RandomUtils.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <vector>

namespace {

// One row per command carries everything the emotes differ in, so StartEmote needs no case of its
// own for a single command.
constexpr EmoteCommand kEmoteCommands[] = {
    {"/dance", kAnimDance, 0, EmoteLegs::Up, true, false, false, false, false, 0},
    {"/dab", kAnimDab, 0, EmoteLegs::Up, false, false, false, false, false, 0},
    {"/dance2", kAnimDance2, 1, EmoteLegs::Up, false, false, false, false, false, 0},
    {"/shower", kAnimShower, 0, EmoteLegs::Up, false, false, false, false, false, 0},
    {"/rolleyes", kAnimRollEyes, 0, EmoteLegs::Level, false, false, false, false, false, 0},
    {"/furious", kAnimFurious, 0, EmoteLegs::FrontRaised, false, true, false, true, false, 0},
    {"/sleep", kAnimSleep, 0, EmoteLegs::Raised, false, false, true, false, false, 0},
    {"/omg", kAnimOmg, 0, EmoteLegs::Level, false, true, false, false, false, 0},
    {"/yes", kAnimYes, 0, EmoteLegs::Level, false, false, false, false, false, 0},
    {"/idk", kAnimIdk, 0, EmoteLegs::Level, false, true, false, false, false, 0},
    {"/fold", kAnimFold, 0, EmoteLegs::Level, false, true, false, false, false, 0},
    {"/no", kAnimNo, 0, EmoteLegs::Level, false, false, false, false, false, 0},
    {"/sassy", kAnimSassy, 0, EmoteLegs::Level, false, false, false, false, false, 0},
    {"/fp", kAnimFacepalm, 0, EmoteLegs::Level, false, false, false, false, true, 0},
    {"/cheer", kAnimCheer, 0, EmoteLegs::Up, false, false, false, false, false, 0},
    {"/smh", kAnimSmh, 0, EmoteLegs::Level, false, false, false, false, true, 106},
};

// A bit of m_ownerStateFlags that stops LaunchShirt before its sound and effects. StartPlaceOnTile
// tests the same bit as a literal, together with the shirt id 1780, so the constants and those
// literals have to change together.
constexpr uint32_t kClothingSpecialsOff = 0x10000;
constexpr uint32_t kHurtFlashColor = 0x8080FFFF;
constexpr uint32_t kHurtFlashMs = 400;
constexpr int32_t kHurtBurstEffect = 9;
constexpr int32_t kShirtLaunchEffect = 85;
constexpr int32_t kLaunchingShirt = 1780;
// One tile-target line a second at most: the server sends the packet as often as it likes.
constexpr uint32_t kTileTargetLogIntervalMs = 1000;

// The whole text must match, slash and case included, so "/dance" never finds the "/dance2" row.
// The result points into the constant table and stays valid for good; null means there is no such
// command.
const EmoteCommand* FindEmoteCommand(std::string_view text)
{
    for (const EmoteCommand& command : kEmoteCommands) {
        if (command.text == text)
            return &command;
    }
    return nullptr;
}

// Each pose writes both targets, so nothing of the previous animation's legs remains. Only
// FrontRaised gives the two legs different values.
void SetEmoteLegs(AvatarRenderData& d, EmoteLegs legs)
{
    switch (legs) {
    case EmoteLegs::Up:
        d.m_backLegTarget = d.m_frontLegTarget = 1.0f;
        break;
    case EmoteLegs::Level:
        d.m_backLegTarget = d.m_frontLegTarget = 0.0f;
        break;
    case EmoteLegs::Raised:
        d.m_backLegTarget = d.m_frontLegTarget = -1.0f;
        break;
    case EmoteLegs::FrontRaised:
        d.m_backLegTarget = 0.0f;
        d.m_frontLegTarget = -1.0f;
        break;
    }
}

// Items ids 2 to the database size that the cycled punch effect shows in turn.
bool IsCycledItemCandidate(const ItemInfo& item)
{
    static const std::array<int32_t, 24> excluded = {394,  396,  1398, 1614, 5300, 5302, 5304, 5306,
                                                     5308, 5310, 5312, 5314, 5316, 5320, 6014, 6156,
                                                     6852, 7096, 7116, 7336, 7338, 7340, 7478, 8034};
    const int32_t id = item.id;
    // Both ends of each range are included and the gaps between them are refused whatever the
    // item's type: 5323 can pass, 5340 cannot, 5347 can again.
    const bool inRange = (id >= 5933 && id <= 7533) || (id >= 5347 && id <= 5833) || (id >= 4919 && id <= 5323) ||
                         (id >= 2 && id <= 4895) || (id >= 7557 && id <= 8033);
    return inRange && (item.flags & 0x200) == 0 && item.type == 17 && (item.flags2 & 0x400) == 0 &&
           std::find(excluded.begin(), excluded.end(), id) == excluded.end();
}

}  // namespace

// An unknown command and one the server's protocol is too old for end alike: logged under the
// limiter, false returned and the running animation left as it was.
bool AvatarRenderData::RunEmoteCommand(const std::string& text)
{
    const EmoteCommand* command = FindEmoteCommand(text);
    // The version has to be above minProtocol, not equal to it: with a minimum of 106 the command
    // first runs at 107.
    if (!command || GetServerProtocolVersion() <= command->minProtocol) {
        // A server can send the same unknown action for every avatar, as often as it likes.
        static ServerLogLimiter limiter("Unknown action");
        if (limiter.Allow(std::string_view(text), GetAvatarHost().GetSystemTick()))
            LogMessage("Unknown action: %s", ServerTextForLog(text).c_str());
        return false;
    }
    StartEmote(*command);
    return true;
}

// Overwrites the running animation whatever it is, without asking for its state first. Sound and
// shirt launch come last and have conditions of their own, so the pose starts even when neither
// happens.
void AvatarRenderData::StartEmote(const EmoteCommand& command)
{
    m_animState = command.state;
    m_animStep = command.randomStep ? static_cast<uint8_t>(RandomRangeInt(0, 4)) : 0;
    m_animSubStep = command.subStep;
    SetEmoteLegs(*this, command.legs);
    m_animTime = command.randomTime ? RandomRangeFloat(0, 1) : 0.0f;
    // Other commands leave the auxiliary time where the previous animation left it.
    if (command.resetsAuxTime)
        m_animAuxTime = 0;
    if (command.whistles && m_pNetAvatar)
        GetAvatarHost().PlayPositionedSound(m_pos, "audio/whistle.wav");
    if (command.launchesShirt)
        LaunchShirt();
}

// Starts the emote by its text without the protocol check and without logging; a text that is not
// in the table changes nothing.
void AvatarRenderData::StartEmote(std::string_view text)
{
    if (const EmoteCommand* command = FindEmoteCommand(text))
        StartEmote(*command);
}

void AvatarRenderData::LaunchShirt()
{
    // Tested here and not in the table, because the emote itself runs with any shirt; only this
    // shirt adds the launch.
    if (GetClothes(true)[kSlotShirt] != kLaunchingShirt || (m_ownerStateFlags & kClothingSpecialsOff) != 0)
        return;
    if (m_pNetAvatar)
        GetAvatarHost().PlayPositionedSound(m_pos, "audio/mlaunch.wav");
    // Fetched after the sound on purpose of order: a disguised avatar, or one without a particle
    // manager, is still heard but shows no effect.
    ParticleManager* particles = GetWorldParticleManager();
    if (m_disguiseActive || !particles)
        return;
    // The sign mirrors the body offset and both spawn points about the rectangle's centre. With no
    // body offset, a sign of 1 gives centre - 10 and centre + 16, and a sign of -1 gives centre +
    // 10 and centre - 16.
    const float s = GetFacingSign();
    const float x = m_rect.GetCenter().x + (m_bodyDrawOffset.x + 8) * s;
    const float y = m_rect.bottom - 30 + m_bodyDrawOffset.y;
    particles->SpawnEffect(kShirtLaunchEffect, x - 18 * s, y, 0, 1.0f, 0, 0);
    particles->SpawnEffect(kShirtLaunchEffect, x + 8 * s, y, 0, 1.0f, 0, 0);
}

// Dying wins over being hurt; without this test a late hit would replace the death animation.
void AvatarRenderData::StartHurt(bool withBurst)
{
    if (m_animState == kAnimDying)
        return;
    m_animState = kAnimHurt;
    m_animParam = withBurst ? 1 : 0;
    m_animTime = 0;
    m_flashColor = kHurtFlashColor;
    // The end is on the GetNowTick clock, as is m_stompUntilTick, while StartFaceFlash uses
    // GetSystemTick. Compare each end only with the clock it was made from.
    m_flashEndTick = GetAvatarHost().GetNowTick() + kHurtFlashMs;
    ParticleManager* particles = GetWorldParticleManager();
    // Pose and flash are already set, so a disguise or a missing particle manager costs only the
    // burst.
    if (!withBurst || m_disguiseActive || !particles)
        return;
    for (int burst = 0; burst < 8; ++burst)
        particles->SpawnEffect(kHurtBurstEffect, m_pos.x, m_rect.GetCenter().y, 0, 0, 0, 0);
}

// Ends in one of three ways: an item flying to the tile, a splash on it, or the placing pose aimed
// at its centre. The first two return early and leave the animation alone. An unknown item, or no
// item database, falls through to the pose.
void AvatarRenderData::StartPlaceOnTile(Tile* tile, int32_t itemId)
{
    constexpr int32_t kPlanterItemType = 112;
    constexpr int32_t kFlyingPlaceItemType = 56;
    constexpr int32_t kSplashPlaceItemType = 8;
    if (!m_pNetAvatar)
        return;
    if (!tile) {
        LogMessage("Error, no tile");
        return;
    }
    const CL_Vec2<float> tilePos = tile->GetPixelPos();
    const ItemInfoManager* items = GetItemInfoManager();
    const ItemInfo* item = items ? items->GetItem(itemId) : nullptr;
    if (item) {
        // A planter goes only into a machine slot that holds something.
        if (item->type == kPlanterItemType) {
            const TileExtra* extra = tile->m_extra.get();
            // The pointer tests come before the amount, since a tile may have no extra record and
            // a record may have no slot.
            const bool filledSlot = extra && (extra->m_type == kExtraSlot || extra->m_type == kExtraStorage) &&
                                    extra->m_slot && extra->m_slot->m_amount != 0;
            if (!filledSlot)
                return;
        }
        AvatarHost& host = GetAvatarHost();
        if (host.IsSeedItem(item) || item->type == kFlyingPlaceItemType) {
            const int32_t planted = host.GetPlanterItem();
            // A planter is shown as the item the host reports for it, or as itself when that is 0;
            // other items fly under their own id.
            const int32_t flying = item->type == kPlanterItemType && planted != 0 ? planted : itemId;
            // The x works out as the rectangle's centre minus 20: for left 100 and right 120 it is
            // 100 - (20 - 10) = 90.
            const CL_Vec2<float> from(m_rect.left - (20 - (m_rect.right - m_rect.left) / 2), m_rect.top);
            host.AddFlyingItem(flying, from, tilePos + CL_Vec2<float>(16, 28.8f));
            return;
        }
        if (item->type == kSplashPlaceItemType) {
            const CL_Vec2<float> centre = tile->GetCenterPos();
            SpawnEmoteEffect(itemId == 822 ? 36 : 1, centre, 0, 0);
            if (itemId == 822)
                m_pNetAvatar->PlayPositionedSound("audio/splash.wav");
            return;
        }
    }
    if (GetClothes(true)[kSlotShirt] == 1780 && (m_ownerStateFlags & 0x10000) == 0)
        m_pNetAvatar->PlayPositionedSound("audio/lb_sfx2.wav");
    m_animState = kAnimPlace;
    m_animAuxTime = 0;
    m_animTime = 0;
    m_targetPos = tile->GetCenterPos();
}

// The world's flag silences the punch; with no map or no world loaded the sound still plays. The
// avatar's own weapon sound replaces the standard one when it is not empty.
void AvatarRenderData::PlayPunchSound()
{
    constexpr uint32_t kSilentPushWorldFlag = 0x40;
    if (!m_pNetAvatar)
        return;
    const WorldTileMap* map = GetAvatarHost().GetTileMap();
    const World* world = map ? map->GetWorld() : nullptr;
    if (world && (world->m_flags & kSilentPushWorldFlag) != 0)
        return;
    const std::string& own = m_pNetAvatar->m_weaponSounds[1];
    m_pNetAvatar->PlayPositionedSound(own.empty() ? "audio/punch.wav" : own);
}

// The cooldown is the one StartStomp tests, so a stomp that comes while it is still above zero
// makes no rock sound.
void AvatarRenderData::OnBounced()
{
    m_bounced = 1;
    m_impactCooldown = 0.1f;
}

void AvatarRenderData::SetTileTargetPose(bool start, int32_t tileX, int32_t tileY)
{
    static ServerLogThrottle throttle(kTileTargetLogIntervalMs);
    if (throttle.Allow(GetAvatarHost().GetSystemTick()))
        LogMessage("tileX == %d, tileY == %d", tileX, tileY);
    // Stopping ends only this pose. If another animation has taken over since, it keeps running.
    if (!start) {
        if (m_animState == kAnimAimTile)
            m_animState = kAnimStand;
        return;
    }
    const Tile* under = GetTileAtCenter();
    // The avatar turns left only for a column left of its own: standing in column 10, target 9
    // turns it left, while 10 and 11 turn it right. With no tile at its centre it faces right. The
    // net avatar's copy is updated below so that the two agree.
    m_facingLeft = under && tileX < under->m_x;
    if (m_pNetAvatar)
        m_pNetAvatar->m_bFacingLeft = m_facingLeft != 0;
    PlaceArmPivot(m_pos);
    m_animState = kAnimAimTile;
    m_animStep = 0;
    m_frontArmAngle = 135;
    m_backLegTarget = m_frontLegTarget = 1.0f;
    m_animTime = 0;
    // Kept in tile coordinates as given, unlike m_targetPos, which StartPlaceOnTile fills with a
    // tile's centre position.
    m_targetTile = {static_cast<float>(tileX), static_cast<float>(tileY)};
}

void AvatarRenderData::StartStomp()
{
    m_animState = kAnimStomp;
    m_animStep = 0;
    m_backLegTarget = m_frontLegTarget = 0;
    m_animTime = 0;
    // Tested before the cooldown is renewed below; the other way round, the sound would never
    // play.
    if (m_impactCooldown <= 0 && m_pNetAvatar)
        GetAvatarHost().PlayPositionedSound(m_pos, "audio/rock_hit.wav");
    m_impactCooldown = 0.1f;
    m_stompUntilTick = GetAvatarHost().GetNowTick() + 100;
}

void AvatarRenderData::StartWaveEmote()
{
    m_animState = kAnimWave;
    m_backLegTarget = m_frontLegTarget = 0;
    m_animTime = 0;
    m_animStep = 0;
}

// Facing must be settled before the call, because it decides the sign of the arm angle: an angle
// of 120 between the points gives 30, or -30 when facing left. The leg targets are not touched.
void AvatarRenderData::StartAimedPunch(CL_Vec2<float> p, CL_Vec2<float> q)
{
    m_animState = kAnimPunch;
    m_animAuxTime = 0;
    m_animStep = 0;
    m_animTime = 0;
    const float angle = AngleBetweenPointsDeg(p, q) - 90;
    m_frontArmAngle = m_facingLeft ? -angle : angle;
}

void AvatarRenderData::StartEating()
{
    m_animState = kAnimEat;
    m_backLegTarget = m_frontLegTarget = 0;
    m_backArmAngle = m_frontArmAngle = 0;
    m_animStep = m_animSubStep = 0;
    m_animTime = 0.25f;
}

void AvatarRenderData::SetEffectTimerA(uint8_t value) { m_effectTimerA = value; }

// The value counts tenths, so 25 becomes 2.5 and the longest possible setting is 25.5.
void AvatarRenderData::SetEffectTimerB(uint8_t value) { m_effectTimerB = value * 0.1f; }

// The count is kept in m_animStep, where most other starters put 0. The sound does not depend on
// m_pNetAvatar, unlike the one in StartStomp.
void AvatarRenderData::StartBelch(uint8_t count)
{
    m_animState = kAnimBelch;
    m_animStep = count;
    m_animSubStep = 0;
    m_backLegTarget = m_frontLegTarget = 1;
    m_backArmAngle = m_frontArmAngle = 0;
    m_animTime = 0.25f;
    GetAvatarHost().PlayPositionedSound(m_pos, "audio/belch1.wav");
}

// A mode of -1 stands for none, both for the current mode and for the next one. Queuing keeps a
// running mode and only notes what follows: with no mode on, queuing 3 with fallback 1 gives
// current 1 and next 3.
void AvatarRenderData::SetDragonMode(int32_t mode, bool force, bool queue, float x, float y, int32_t fallbackMode)
{
    if (queue) {
        m_dragonTarget = {x, y};
        if (m_dragonMode == -1)
            m_dragonMode = fallbackMode;
        m_dragonNextMode = mode;
        return;
    }
    // Without force, a running mode is kept and the call does nothing. When the new mode is taken,
    // the queued one and its target are dropped, and x, y and fallbackMode go unused.
    if (force || m_dragonMode == -1) {
        m_dragonMode = mode;
        m_dragonTarget = {};
        m_dragonNextMode = -1;
    }
}

void AvatarRenderData::SetTileEffectCooldown(uint32_t tick, uint32_t delay) { m_tileEffectNextTick = tick + delay; }

// The offset is cleared on stopping as well as on starting, so no displacement carries over from
// an earlier pull.
void AvatarRenderData::SetPullTarget(bool active, CL_Vec2<float> target)
{
    m_pullActive = active;
    m_pullTarget = target;
    m_pullOffset = {};
}

void AvatarRenderData::StartFaceFlash() { m_faceFlashUntilTick = GetAvatarHost().GetSystemTick() + 900; }

bool AvatarRenderData::IsWearingFeetItem(int32_t itemId, bool useOwner) const
{
    return GetClothes(useOwner)[kSlotFeet] == itemId;
}

CL_Vec2<float> AvatarRenderData::GetFrontArmMountPoint(CL_Vec2<float> scale, float along, float across) const
{
    return ComputeRotatedArmOffset(m_pos, m_renderOffset, m_facingLeft, m_frontArmAngle, scale, true, along, across,
                                   -7, -14);
}

// Lays out two points beside the hand for an untilted arm, then turns both around the hand by a
// tilt chosen from the target's direction. Being seated changes the offsets, and a flipped seat
// changes them again.
AvatarRenderData::BeamPoints AvatarRenderData::ComputeBeamPoints(CL_Vec2<float> target) const
{
    const CL_Vec2<float> hand = GetHandPosition(true, 0);
    const float s = GetFacingSign();
    float down = 5;
    float ahead = 8;
    if (const Tile* seat = m_isSeated && m_pNetAvatar ? GetTileUnderAvatar(*m_pNetAvatar) : nullptr) {
        const bool flipped = (seat->m_flags & TILEFLAG_FLIPPED) != 0;
        down = flipped ? 7.0f : 3.0f;
        ahead = flipped ? 14.0f : 2.0f;
    }
    // Only the second point uses the seat's forward offset. Standing, with sign and scale 1, the
    // points lie at hand + (13.15, 5) and hand + (8, 5).
    const CL_Vec2<float> first(hand.x + 13.15f * s * m_scale.x, hand.y + down * m_scale.y);
    const CL_Vec2<float> second(hand.x + ahead * s * m_scale.x, hand.y + down * m_scale.y);
    const float aim = AngleBetweenPointsDeg(target, second);
    // The direction is taken from the unturned second point and picks one of three tilts: 90 gives
    // 0, -90 gives 320 (the same turn as -40), and directions near 0 or 180 keep -20.
    float tilt = -20;
    if (aim >= -160 && aim < -20)
        tilt = 320;
    else if (aim > 20 && aim < 160)
        tilt = 0;
    // The sign mirrors the turn for the other facing, but the tilt is returned in degrees without
    // it, so a caller has to account for facing itself.
    const float radians = tilt * s * kAvatarDegreesToRadians;
    const auto turn = [&](CL_Vec2<float> p) {
        const CL_Vec2<float> v = p - hand;
        return hand + CL_Vec2<float>(v.x * std::cos(radians) - v.y * std::sin(radians),
                                     v.x * std::sin(radians) + v.y * std::cos(radians));
    };
    return {turn(first), turn(second), tilt};
}

int32_t AvatarRenderData::PickCycledItem(uint32_t index)
{
    // Rebuilt whenever the records have changed, not only once: the session replaces the database,
    // and a load of the same size and version keeps the records' addresses.
    static std::vector<int32_t> cycled;
    static uint64_t builtGeneration = 0;
    const ItemInfoManager* items = GetItemInfoManager();
    if (items->GetGeneration() != builtGeneration) {
        cycled.clear();
        // Steps by two from 2, so only even ids can enter the list, whatever the ranges allow.
        for (int32_t id = 2; id < items->GetItemCount(); id += 2) {
            const ItemInfo* item = items->GetItem(id);
            if (item && IsCycledItemCandidate(*item))
                cycled.push_back(id);
        }
        builtGeneration = items->GetGeneration();
    }
    if (cycled.empty())
        return 2;
    // Consecutive indexes land 13 entries apart, wrapping at the end: with 100 entries, index 7
    // gives 91 and index 8 gives 4. Each entry gets its turn unless the list's size is a multiple
    // of 13.
    return cycled[(index * 13u) % cycled.size()];
}

// Cells run from 0 for Aries to 11 for Pisces, and each month is split at the day its sign
// changes: 20 March gives 11, 21 March gives 0. Days are not checked, and a month outside 1 to 12
// leaves the cell as it was, so the caller must give it a value first.
void ZodiacCellForDate(int32_t month, int32_t day, int32_t& cell)
{
    switch (month) {
    case 1: cell = day < 20 ? 9 : 10; break;
    case 2: cell = day > 18 ? 11 : 10; break;
    case 3: cell = day <= 20 ? 11 : 0; break;
    case 4: cell = day >= 20 ? 1 : 0; break;
    case 5: cell = day <= 20 ? 1 : 2; break;
    case 6: cell = day > 20 ? 3 : 2; break;
    case 7: cell = day < 23 ? 3 : 4; break;
    case 8: cell = day < 23 ? 4 : 5; break;
    case 9: cell = day < 23 ? 5 : 6; break;
    case 10: cell = day < 23 ? 6 : 7; break;
    case 11: cell = day < 22 ? 7 : 8; break;
    case 12: cell = day > 21 ? 9 : 8; break;
    default: break;
    }
}
