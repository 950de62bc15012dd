// The per-frame step of an avatar's render state: the frame's time, scale, blink, wings, the render
// offset, effect ticks, seat detection, hat ornaments, the effect offset and the late frame steps.
#include "avatar/AvatarRenderData.h"

#include "avatar/AvatarHost.h"
#include "avatar/AvatarRenderObject.h"
#include "avatar/NetAvatar.h"
#include "avatar/RespawnPoint.h"
#include "items/ItemInfo.h"
#include "items/ItemInfoManager.h"
#include "items/ItemPredicates.h"
#include "items/ItemsAccess.h"
#include "source/particles/ParticleManager.h"
#include "world/Tile.h"
#include "world/WorldCamera.h"
#include "world/WorldTileMap.h"

#include "engine/util/MathUtils.h"
#include "engine/util/RandomUtils.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// The clamp to this floor also ends the hiding after a respawn. Update zeroes m_scale while
// hidden, the next frame lifts it to 0.01, and at 2 per second it needs about half a second to
// grow back to a body scale of 1.
constexpr float kMinAvatarScale = 0.01f;
constexpr float kMaxAvatarScale = 2.0f;
constexpr uint32_t kHiddenAfterRespawnMs = 600;
constexpr float kSeatedAfterSeconds = 2.0f;
constexpr int32_t kFacePulseItem = 9250;
constexpr int32_t kFacePulseEmitter = 312;
constexpr int32_t kFacePulseBurst = 313;

// An effect tick: its accumulator is capped, advanced by the frame and raises the tick once per
// period passed.
bool AdvanceEffectTick(float& accumulator, float cap, float period, float delta)
{
    // The cap is applied before the frame is added, so a long stall leaves only a short backlog.
    // With cap 0.3 and period 0.1, a 1 s frame ticks and leaves 0.9. The next frames cut that to
    // 0.3 and tick once each until the rest is below 0.1.
    accumulator = std::min(accumulator, cap);
    accumulator += delta;
    if (accumulator <= period)
        return false;
    // Subtracting the period instead of zeroing keeps the remainder, so ticks don't drift with the
    // frame length.
    accumulator -= period;
    return true;
}

bool IsInstrumentHandItem(uint16_t hand) { return hand == 9618 || hand == 9620 || hand == 10816; }

// Whether the avatar stands on a bobbing floor: an even item of visual kind 9 or 10 that is solid
// (collision type 1) or a platform (2), under the owner's feet.
bool StandsOnBobbingFloor(const AvatarRenderData& d)
{
    // The owner is dereferenced for the ground lookup, so the null test has to come first.
    if (!d.m_onGround || !d.m_pNetAvatar)
        return false;
    const Tile* ground = GetGroundTileUnderAvatar(*d.m_pNetAvatar);
    const uint16_t floor = ground ? ground->GetVisibleForeground() : 0;
    const ItemInfoManager* items = GetItemInfoManager();
    // The condition groups as (even and items) before the question mark, so odd ids and a null
    // item manager both end as a null item, which the return treats as no bobbing floor.
    const ItemInfo* item = floor % 2 == 0 && items ? items->GetItem(floor) : nullptr;
    return item && (item->visualEffect == 9 || item->visualEffect == 10) &&
           (item->collisionType == 1 || item->collisionType == 2);
}

// The world's bob offset in world pixels: the renderer's offset is in screen pixels of the zoomed view.
CL_Vec2<float> FloorBobShift()
{
    AvatarHost& host = GetAvatarHost();
    const CL_Vec2<float> bob = host.GetWorldBobOffset();
    const WorldCamera* camera = host.GetCamera();
    const CL_Vec2<float> zoom = camera ? camera->GetZoom() : CL_Vec2<float>(1, 1);
    // A zero zoom would divide by zero; the floor then counts as unshifted.
    if (zoom.x == 0 || zoom.y == 0)
        return {};
    // Dividing by the zoom turns screen pixels into world pixels. A bob of (4, 6) at zoom 2 gives
    // (2, 4), because 2 is added to y before the division.
    return {bob.x / zoom.x, (bob.y + 2) / zoom.y};
}

// In these states Update leaves m_headBob as it is after the state handler has run. In other
// states it is zeroed each frame, so a new state that sets the bob must be listed here.
bool HoldsHeadBob(uint8_t state)
{
    switch (state) {
    case kAnimDance:
    case kAnimYes:
    case kAnimNo:
    case kAnimFacepalm:
    case kAnimSmh:
    case kAnimIdk:
    case kAnimFold:
    case kAnimDab:
    case kAnimSassy:
    case kAnimDance2:
        return true;
    default:
        return false;
    }
}

}  // namespace

// The order of steps carries data. The frame delta comes before its users, the render offset is
// built up before the worn objects and the effect offset read it, and the arm overrides follow the
// state handler so that they win over the pose.
void AvatarRenderData::Update()
{
    RefreshWornObjectsIfStale();
    AvatarHost& host = GetAvatarHost();
    const uint32_t now = host.GetNowTick();
    const uint16_t* clothes = GetClothes(true);
    const uint16_t hand = clothes[kSlotHand];
    const uint16_t back = clothes[kSlotBack];
    const uint16_t feet = clothes[kSlotFeet];

    // This runs before the render offset is cleared and rebuilt below, so the emitter is placed
    // with the offset and scale left from the previous frame.
    UpdateTimedEmitter(m_timedEmitterSlot, m_timedEmitterStartTick, m_timedEmitterDuration, m_timedEmitterType);
    if (m_timedEmitterType == 732)
        m_faceFrame = 17;
    if (hand == 10288 || hand == 10778) {
        // The flag makes the reset happen only on the frame the item is taken in hand. Without it
        // the companion's state and value would return to zero on each frame.
        if (!m_companionActive) {
            m_companionActive = 1;
            m_companionState = 0;
            m_companionValue = 0;
            if (m_pNetAvatar)
                m_pNetAvatar->m_pet.m_idleTime = 0;
        }
    } else {
        m_companionActive = 0;
        m_companionState = 0;
        m_companionValue = 0;
    }
    UpdateFaceItemColorPulse();

    // The host counts in milliseconds while the timers below count in seconds; a 16 ms frame
    // becomes 0.016.
    const float deltaMs = static_cast<float>(host.GetDeltaTickMs());
    m_frameDelta = deltaMs / 1000.0f;
    const float delta = m_frameDelta;
    if (m_impactCooldown > 0)
        m_impactCooldown -= delta;
    // The bounce flag falls once the cooldown has dropped below zero. The cooldown then rests at
    // that small negative value, so the flag is cleared again on each frame until a new cooldown
    // is set.
    if (m_impactCooldown < 0)
        m_bounced = 0;
    // Both timers can dip below zero for one frame before they settle at 0: 0.01 less 0.016 gives
    // -0.006, and the next frame writes 0. Readers should test for greater than zero.
    m_effectTimerB = m_effectTimerB > 0 ? m_effectTimerB - delta : 0.0f;
    m_effectTimerA = m_effectTimerA > 0 ? m_effectTimerA - delta : 0.0f;

    // The list holds pointers so that the clamp writes to the members themselves, before m_scale
    // is moved towards m_bodyScale.
    for (CL_Vec2<float>* scale : {&m_scale, &m_bodyScale}) {
        scale->x = std::clamp(scale->x, kMinAvatarScale, kMaxAvatarScale);
        scale->y = std::clamp(scale->y, kMinAvatarScale, kMaxAvatarScale);
    }
    // Counts milliseconds spent in the punch state. Any frame in another state puts it back to 0,
    // so each punch starts from zero.
    m_punchTime = m_animState == kAnimPunch ? m_punchTime + static_cast<uint32_t>(deltaMs) : 0;
    // The rate is in scale units per second: at 2, a 16 ms frame changes the scale by at most
    // 0.032.
    const float scaleRate = IsHoldingItem6874Family() && m_animState == kAnimDying ? 4.0f : 2.0f;
    MoveTowards(&m_scale.x, m_bodyScale.x, scaleRate * delta);
    MoveTowards(&m_scale.y, m_bodyScale.y, scaleRate * delta);

    m_blinkTimer += delta;
    // Past 1.1 s each frame draws again until the result is nonzero, which spreads the restarts.
    // The new start between -3 and 0.6 puts the next chance 0.5 to 4.1 s away.
    if (m_blinkTimer > 1.1f && RandomInt(2) != 0)
        m_blinkTimer = RandomRangeFloat(-3, 0.6f);

    // The offset starts from zero each frame because the steps below add to it; without this it
    // would pile up from frame to frame.
    m_renderOffset = {};
    // The tick follows the clock except while back item 10500 is worn at zero velocity. Only then
    // does the time since the last move grow.
    if (!(back == 10500 && m_velocity == CL_Vec2<float>()))
        m_lastMoveTick = static_cast<float>(now);
    UpdateWings(back, clothes[kSlotChest], delta);
    m_onBobbingTile = StandsOnBobbingFloor(*this) ? 1 : 0;

    // Added to m_pos, this difference gives m_deathDrawPos, so the dying avatar is drawn there
    // even if m_pos has changed since.
    if (m_animState == kAnimDying)
        m_renderOffset += m_deathDrawPos - m_pos;
    m_renderOffset.y += GetBodyYOffset(true);
    // The seat flag read here is from the previous frame, since UpdateSeat runs further down.
    // Sitting down or getting up reaches this part of the offset one frame later.
    if (!m_isSeated && !IsSleepingOnListedItem()) {
        if (m_onBobbingTile)
            m_renderOffset += FloorBobShift();
        if (IsDanceEmote(true, true) || m_animState == kAnimSleep)
            m_renderOffset.y -= m_backLegOffset;
        else if (m_animState == kAnimCheer && m_backArmAngle >= 180 && m_backArmAngle < 330)
            m_renderOffset.y -= (330 - m_backArmAngle) / 25;
    }
    // Halving comes after all the additions, so it also halves the death shift and the floor bob,
    // and before the worn objects take up the offset.
    if ((m_stateFlags & 0x400) != 0)
        m_renderOffset *= 0.5f;
    for (AvatarRenderObject* object : m_renderObjects) {
        // The back pointer is set before ApplyOffset on each frame, so an object that has just
        // joined the list already knows its avatar.
        object->m_pAvatarRenderData = this;
        object->ApplyOffset();
    }

    // The pet of an avatar in a pet or card battle stays where the battle puts it.
    if (m_pNetAvatar && m_pNetAvatar->m_petBattleID < 0 && m_pNetAvatar->m_cardBattleID < 0)
        m_pNetAvatar->UpdatePet(delta);
    // Each flag holds for this frame only and is handed to UpdateClothingEffects below. The caps
    // are above the periods, so a slow frame can carry ticks over to the next ones.
    m_effectTicks.tick300 = AdvanceEffectTick(m_tickAccum300, 0.6f, 0.3f, delta);
    m_effectTicks.tick100 = AdvanceEffectTick(m_tickAccum100, 0.3f, 0.1f, delta);
    m_effectTicks.tick50 = AdvanceEffectTick(m_tickAccum50, 0.15f, 0.05f, delta);
    m_effectTicks.tick2000 = AdvanceEffectTick(m_tickAccum2000, 2.5f, 2.0f, delta);

    m_backLegOffset = std::clamp(m_backLegOffset, -2.0f, 1.0f);
    m_frontLegOffset = std::clamp(m_frontLegOffset, -2.0f, 1.0f);
    // Zeroed here so that the steps up to the state handler see level legs, and again after the
    // handler, which may move them.
    if (feet == 10390)
        m_backLegOffset = m_frontLegOffset = 0;
    if (m_splashCooldown > 0)
        m_splashCooldown -= delta;
    UpdateSeat(delta);
    UpdateNearbyWearerReactions();
    // The pending mark is used up only while item 7384 is on the feet, and clearing it makes the
    // transform run once per request.
    if (feet == 7384 && m_feetEquipPending > 0) {
        ApplyFeetTransform();
        m_feetEquipPending = 0;
    }
    UpdateTransformA();
    UpdateTransformC();
    UpdateTransformB();
    RunFrameHooks();
    UpdateHatOrnaments(now, delta);
    // This has to follow UpdateSeat, which decides m_isSeated and may refresh the body offset that
    // is added in here.
    UpdateEffectOffset();

    if (m_animState != kAnimPunch && m_animState != kAnimPlace) {
        m_armScale = {1, 1};
        // The punch's end stops only the avatar's own emitter: a slot given out again since is left
        // to its new owner.
        if (ParticleManager* particles = GetWorldParticleManager())
            particles->StopEmitter(m_punchEmitterSlot);
        // With the handle emptied, later frames no longer refer to the punch's emitter.
        m_punchEmitterSlot = {};
    }
    // Without an instrument in hand both ticks follow the clock and the counter stays 0, so
    // playing time counts from the moment one is taken up.
    if (!IsInstrumentHandItem(m_clothes[kSlotHand])) {
        if (m_instrumentAnimActive) {
            // The state changes before RunStateHandler, so the standing pose is already applied in
            // this same frame.
            m_animState = kAnimStand;
            m_instrumentAnimActive = 0;
        }
        m_instrumentLastTick = now;
        m_instrumentStartTick = now;
        m_instrumentCounter = 0;
    }
    RunStateHandler();

    if (feet == 10390)
        m_backLegOffset = m_frontLegOffset = 0;
    if (!HoldsHeadBob(m_animState))
        m_headBob = {};
    // Only the default face 0 is replaced, so a face chosen earlier in the frame stays. Legs not
    // extended give 28; extended legs give 8, or 0 with feet item 6996.
    if (m_inWater && m_faceFrame == 0)
        m_faceFrame = !m_legsExtended ? 28 : feet == 6996 ? 0 : 8;
    // Both death spawners draw on this one accumulator, so it has to be advanced before they run.
    m_particleAccum += delta;
    ApplyArmOverrides(hand, feet, clothes[kSlotShirt]);
    if (m_jumpEffectTimer > 0)
        m_jumpEffectTimer -= delta;
    // The flags are not passed in order of length: the 2000 ms tick comes before the 50 ms one.
    // All four are plain flags, so the compiler would not notice a swap.
    UpdateClothingEffects(m_effectTicks.tick300, m_effectTicks.tick100, m_effectTicks.tick2000, m_effectTicks.tick50);
    // The two death methods split the animation at m_animTime 1: the particles run below it, the
    // trail from it onwards. They never both spawn in one frame.
    SpawnDeathParticles(clothes);
    SpawnDeathTrail(clothes);
    SpawnRespawnBurst(clothes);
    // Eases a tenth of the way per frame towards a target that is -0.5 at rest, 0 at a vertical
    // speed of 25 and 0.5 at 50.
    m_verticalLean = Lerp(m_verticalLean, m_velocity.y / 50 - 0.5f, 0.1f);
    // Comes after the handler and the arm overrides, so the carried pose wins over both. At 16 ms
    // the arms may turn up to 80 degrees in a frame.
    if (m_pNetAvatar && m_pNetAvatar->m_carriedFlag == 5) {
        TurnAngleTowards(&m_backArmAngle, 270, 5000 * delta);
        TurnAngleTowards(&m_frontArmAngle, 280, 5000 * delta);
    }
    // Set this late because the easing above would otherwise bring the scale back. The unsigned
    // subtraction stays right when the tick counter wraps past its maximum.
    if (now - m_hideUntilBase < kHiddenAfterRespawnMs)
        m_scale = {0, 0};
    // What an item started goes with it: taken off, or set aside by this frame's change of form.
    m_itemEmitters.StopAllBut(m_renderObjects);
}

namespace {

// A random point of the avatar's box (x drawn first).
CL_Vec2<float> RandomPointOfBox(const CL_Rect<float>& r)
{
    // Two statements fix the order of the draws. As arguments of one function call the order would
    // be open in C++, and the same random sequence could give other points.
    const float x = RandomRangeFloat(r.left, r.right);
    const float y = RandomRangeFloat(r.top, r.bottom);
    return {x, y};
}

// The particles a worn item sheds while its wearer dies: effect, angle range and length.
struct DeathParticleKind {
    int32_t effect;
    float angleFrom;
    float angleTo;
    // Equal lengths mean a fixed length, and the spawner then makes no random draw for it.
    float lengthFrom;
    float lengthTo;
};

// The death trail passing a glowing tile dims it to a fixed glow and its eight neighbours by a share
// of theirs (the diagonal ones less).
void DimGlowingTileAt(CL_Vec2<float> at)
{
    WorldTileMap* map = GetAvatarHost().GetTileMap();
    const Tile* tile = map ? map->GetTileAtPixel(at) : nullptr;
    // Only a tile that still glows spreads the dimming, so a trail over dark ground changes
    // nothing.
    if (!tile || tile->m_glowValue <= 0)
        return;
    const int32_t x = tile->m_x;
    const int32_t y = tile->m_y;
    for (int32_t dy = -1; dy <= 1; ++dy) {
        for (int32_t dx = -1; dx <= 1; ++dx) {
            Tile* t = map->GetTile(x + dx, y + dy);
            // Around a tile at the map's edge some neighbours don't exist and are skipped.
            if (!t)
                continue;
            if (dx == 0 && dy == 0) {
                // The centre keeps a positive glow, so a second pass over it dims the neighbours
                // again: a side tile at 1.0 goes to 0.65, then to 0.4225.
                t->m_glowValue = 0.4f;
                t->m_glowValue2 = 0.65f;
            } else if (dx != 0 && dy != 0) {
                t->m_glowValue *= 0.8f;
                t->m_glowValue2 *= 0.9f;
            } else {
                t->m_glowValue *= 0.65f;
                t->m_glowValue2 *= 0.8f;
            }
        }
    }
}

// The first match wins, so the order of the branches is the priority. Back item 1936 worn with
// feet item 8834 gives effect 309, not 100. Without a match `kind` is left untouched.
bool FindDeathParticleKind(const uint16_t* clothes, DeathParticleKind& kind)
{
    const uint16_t back = clothes[kSlotBack];
    if (back == 1166 || back == 3112) {
        const float length = back == 3112 ? 1.0f : 0.0f;
        // From 135 to 405 degrees is a 270 degree arc that leaves out the directions between 45
        // and 135.
        kind = {51, 135, 405, length, length};
    } else if (back == 1674 || back == 3104 || clothes[kSlotHat] == 4820) {
        kind = {43, 0, 360, 20, 20};
    } else if (back == 1934) {
        kind = {99, 0, 360, 20, 20};
    } else if (clothes[kSlotFeet] == 8834) {
        kind = {309, 0, 360, 20, 20};
    } else if (back == 1936) {
        kind = {100, 0, 360, 50, 150};
    } else {
        return false;
    }
    return true;
}

}  // namespace

void AvatarRenderData::SpawnDeathParticles(const uint16_t* clothes)
{
    DeathParticleKind kind{};
    // FindDeathParticleKind stands last, so the outfit is searched only when the other tests have
    // passed, and below this line `kind` is filled.
    if (m_animState != kAnimDying || m_animTime >= 1 || m_isDisguised || !FindDeathParticleKind(clothes, kind))
        return;
    ParticleManager* particles = GetWorldParticleManager();
    // The accumulator also grows while the avatar lives. The cap limits the first batch to about
    // ten particles, at 0.05 s each.
    m_particleAccum = std::min(m_particleAccum, 0.5f);
    while (m_particleAccum >= 0.05f) {
        m_particleAccum -= 0.05f;
        // The time has already been taken off, so the steps skipped here are lost and do not come
        // out as a burst later.
        if (m_disguiseActive || !particles)
            continue;
        const CL_Vec2<float> at = RandomPointOfBox(m_rect);
        const float angle = RandomRangeFloat(kind.angleFrom, kind.angleTo);
        const float length =
            kind.lengthFrom == kind.lengthTo ? kind.lengthFrom : RandomRangeFloat(kind.lengthFrom, kind.lengthTo);
        particles->SpawnEffect(kind.effect, at.x, at.y, angle, length, 0, 0);
    }
}

void AvatarRenderData::SpawnDeathTrail(const uint16_t* clothes)
{
    if (m_animState != kAnimDying || m_animTime < 1 || clothes[kSlotHat] != 4820 || m_isDisguised ||
        m_disguiseActive || !m_pNetAvatar)
        return;
    ParticleManager* particles = GetWorldParticleManager();
    // The same cap and 0.05 s step as in SpawnDeathParticles, so the trail carries on at the same
    // rate.
    m_particleAccum = std::min(m_particleAccum, 0.5f);
    while (m_particleAccum >= 0.05f) {
        m_particleAccum -= 0.05f;
        const CL_Vec2<float> target = GetRespawnPoint(m_pNetAvatar) + CL_Vec2<float>(16, 16);
        // m_animTime - 1 is the share of the way covered. From (100, 100) to a target of (300,
        // 200), a time of 1.25 gives (150, 125). The time is fixed within a frame, so all steps of
        // one frame land on the same point.
        const CL_Vec2<float> at = m_deathTrailStart + (target - m_deathTrailStart) * (m_animTime - 1);
        if (particles) {
            if (RandomInt(2) == 0)
                particles->SpawnEffect(43, at.x, at.y, RandomRangeFloat(0, 360), 10, 0, 0);
            particles->SpawnEffect(2, at.x, at.y, 2, 2, 0, 0);
        }
        // Stands outside the particle test, so tiles are dimmed even when there is no particle
        // manager.
        DimGlowingTileAt(at);
    }
}

void AvatarRenderData::SpawnRespawnBurst(const uint16_t* clothes)
{
    if (!m_respawnBurstPending)
        return;
    // Cleared before the hat is checked, so the request is used up even when no burst follows and
    // cannot fire later when the hat is put on.
    m_respawnBurstPending = 0;
    ParticleManager* particles = GetWorldParticleManager();
    if (clothes[kSlotHat] != 4820 || !particles)
        return;
    for (int32_t i = 0; i < 16; ++i) {
        const CL_Vec2<float> at = RandomPointOfBox(m_rect);
        particles->SpawnEffect(43, at.x, at.y, RandomRangeFloat(0, 360), 20, 0, 0);
    }
    const CL_Vec2<float> centre = m_rect.GetCenter();
    particles->SpawnEffect(1, std::floor(centre.x), std::floor(centre.y), 0, 1.0f, 0, 0);
}

// The state number is the index into the table, so the rows must stay in the order of the state
// values. It runs once per frame, after Update has settled m_animState for the instrument.
void AvatarRenderData::RunStateHandler()
{
    using Handler = void (AvatarRenderData::*)();
    // One row per animation state; the states whose handlers are not built keep their pose.
    static constexpr std::array<Handler, 29> kStateHandlers{
        &AvatarRenderData::UpdateIdlePose,  // 0 standing
        &AvatarRenderData::UpdateWalkPose,  // 1 walking
        &AvatarRenderData::UpdateAirPose,  // 2 in the air
        &AvatarRenderData::UpdateHurtPose,  // 3 hurt
        &AvatarRenderData::UpdatePunchState,  // 4 punch
        &AvatarRenderData::UpdatePlaceItemPose,  // 5 placing
        &AvatarRenderData::UpdateDying,  // 6 dying
        &AvatarRenderData::UpdateWaveEmote,  // 7 wave
        &AvatarRenderData::UpdateDanceEmote,  // 8 dance
        &AvatarRenderData::UpdateSleepEmote,  // 9 sleep
        &AvatarRenderData::UpdateYesEmote,  // 10 yes
        &AvatarRenderData::UpdateNoEmote,  // 11 no
        &AvatarRenderData::UpdateCheerEmote,  // 12 cheer
        &AvatarRenderData::UpdateShowerEmote,  // 13 shower
        &AvatarRenderData::UpdateIdlePose,  // 14 swimming
        &AvatarRenderData::UpdateFacepalmEmote,  // 15 facepalm
        &AvatarRenderData::UpdateSmhEmote,  // 16 head shake
        &AvatarRenderData::UpdateOmgEmote,  // 17 omg
        &AvatarRenderData::UpdateAimAtTileEmote,  // 18 aiming at a tile
        &AvatarRenderData::UpdateIdkEmote,  // 19 idk
        &AvatarRenderData::UpdateStompPose,  // 20 stomp
        &AvatarRenderData::UpdateBelchEmote,  // 21 belching
        &AvatarRenderData::UpdateRollEyesEmote,  // 22 rolling eyes
        &AvatarRenderData::UpdateFuriousEmote,  // 23 furious
        &AvatarRenderData::UpdateEatEmote,  // 24 eating
        &AvatarRenderData::UpdateFoldEmote,  // 25 fold
        &AvatarRenderData::UpdateDabEmote,  // 26 dab
        &AvatarRenderData::UpdateSassyEmote,  // 27 sassy
        &AvatarRenderData::UpdateDance2Emote,  // 28 second dance
    };
    // A state beyond the table, such as 29, falls back to the idle pose instead of reading past
    // its end.
    const Handler handler = m_animState < kStateHandlers.size() ? kStateHandlers[m_animState]
                                                                : &AvatarRenderData::UpdateIdlePose;
    // Rows left out of the initialiser are null and are skipped. A new state needs its row and a
    // larger array size.
    if (handler)
        (this->*handler)();
}

// The first switch picks the speed of the current state, the second changes state when the frame
// reaches an end. States 4 and 5 beat up and down while gliding, 6 and 7 do so at half the speed
// for back item 9422, and 2 leads through 3 to 1.
void AvatarRenderData::UpdateWings(uint16_t back, uint16_t chest, float delta)
{
    const bool ownerGlides = m_pNetAvatar && (m_itemGlideUsed || chest == 9344);
    if (m_onGround) {
        if (back == 9422) {
            // States above 1 are left alone, so a beat under way isn't restarted on each frame on
            // the ground.
            if (m_wingState <= 1)
                m_wingState = 6;
        } else {
            m_wingState = 0;
        }
    } else if (m_wingState == 0) {
        m_wingState = 1;
    }
    float rate = 0;
    switch (m_wingState) {
    case 0: rate = 16; break;
    case 1:
        // Starting a glide through the item needs back item 1784, while staying in state 4 does
        // not. On the frame of the change the rate is 0, so the wing holds still for that frame.
        if (m_pNetAvatar && ((m_itemGlideUsed && back == 1784) || chest == 9344))
            m_wingState = 4;
        else
            rate = -16;
        break;
    case 2: rate = -90; break;
    case 3: rate = 48; break;
    case 4:
        // The end of the glide is tested in state 4 only, so a stroke in state 5 first runs down
        // to frame 0.
        if (ownerGlides)
            rate = 24;
        else
            m_wingState = 1;
        break;
    case 5: rate = -24; break;
    case 6: rate = 12; break;
    case 7: rate = -12; break;
    default: break;
    }
    // The upper limit keeps the whole part of the frame within 0 to 3. The clamp at 0 also lets
    // the tests for zero or less below be met. At rate 24 the way from 0 to 3 takes 0.125 s.
    m_wingFrame = std::clamp(m_wingFrame + rate * delta, 0.0f, 3.9f);
    switch (m_wingState) {
    case 2: if (m_wingFrame <= 0) m_wingState = 3; break;
    case 3: if (m_wingFrame >= 3) m_wingState = 1; break;
    case 4: if (m_wingFrame >= 3) m_wingState = 5; break;
    case 5: if (m_wingFrame <= 0) m_wingState = 4; break;
    case 6: if (m_wingFrame >= 3) m_wingState = 7; break;
    case 7: if (m_wingFrame <= 0) m_wingState = 6; break;
    default: break;
    }
}

void AvatarRenderData::UpdateSeat(float delta)
{
    // Any movement ends sitting at once and restarts the wait, so the full two seconds must be
    // spent standing still.
    if (m_velocity != CL_Vec2<float>()) {
        m_seatTimer = 0;
        m_isSeated = 0;
        UpdateBodyOffset();
        return;
    }
    // Once the time is reached the rest is skipped, so the switch to seated below happens once per
    // stop.
    if (m_seatTimer >= kSeatedAfterSeconds || m_clothes[kSlotShirt] == 1780)
        return;
    const Tile* tile = GetTileAtCenter();
    if (!tile || !IsSeatItem(tile->GetVisibleForeground()))
        return;
    m_seatTimer += delta;
    if (m_seatTimer >= kSeatedAfterSeconds) {
        m_isSeated = 1;
        // The body offset is refreshed after the flag has changed, here and in the moving branch
        // above.
        UpdateBodyOffset();
    }
}

void AvatarRenderData::UpdateHatOrnaments(uint32_t now, float delta)
{
    if (IsDanceEmote(true, true) || m_animState == kAnimCheer) {
        // 720 degrees per unit of animation time is two turns. A time of 0.75 gives 540, which
        // wraps to 180. fmod keeps the sign, so a negative result gets 360 added before use.
        const float target = std::fmod(m_animTime * 720, 360.0f);
        TurnAngleTowards(&m_hatSwingAngle, target < 0 ? target + 360 : target, 300 * delta);
        TurnAngleTowards(&m_hatSpinAngle, target < 0 ? target + 360 : target, 300 * delta);
    } else {
        float bob = 0;
        if (m_velocity.x < 0)
            TurnAngleTowards(&m_hatSwingAngle, 270, 10);
        else if (m_velocity.x > 0)
            TurnAngleTowards(&m_hatSwingAngle, 90, m_velocity.x * delta * 3);
        if (m_velocity.x != 0) {
            if (!m_hatBobActive) {
                // Starting 1000 ms in the past puts the phase at 0, so the wave begins at sin 0
                // and the hat doesn't jump.
                m_hatBobStartTick = static_cast<float>(now) - 1000;
                m_hatBobActive = 1;
            }
            const float phase = std::fmod(static_cast<float>(now) - m_hatBobStartTick, 1000.0f) / 1000.0f;
            // One wave per second with a reach of 20 degrees; at a quarter of a second the bob is
            // -20.
            bob = -20 * std::sin(2 * 3.141592f * phase);
        }
        if (m_velocity.y < 0) {
            // The vertical speed is negative here, so the factor -6 makes the turning step
            // positive.
            TurnAngleTowards(&m_hatSwingAngle, 0, -6 * m_velocity.y * delta);
            TurnAngleTowards(&m_hatTiltAngle, 0, -6 * m_velocity.y * delta);
        } else if (m_velocity.y > 0) {
            TurnAngleTowards(&m_hatSwingAngle, 180, 6 * m_velocity.y * delta);
            TurnAngleTowards(&m_hatTiltAngle, 180, 6 * m_velocity.y * delta);
        }
        // This pull back works against the fall: 6 times the speed has to exceed 300, so the tilt
        // builds up only above a vertical speed of 50.
        TurnAngleTowards(&m_hatTiltAngle, 0, 300 * delta);
        m_hatSpinAngle = bob + m_hatTiltAngle;
        if (m_animState != kAnimWalk && m_animState != kAnimAir) {
            TurnAngleTowards(&m_hatSpinAngle, 0, 100 * delta);
            // Dropping the flag makes the next bob start again at phase 0.
            m_hatBobActive = 0;
        }
    }
    // Applied after both branches. Moving to the right on level ground, 3 times the speed must
    // exceed 300 for the swing to grow, so at 150 it gains 150 degrees per second.
    TurnAngleTowards(&m_hatSwingAngle, 0, 300 * delta);
}

void AvatarRenderData::ApplyArmOverrides(uint16_t hand, uint16_t feet, uint16_t shirt)
{
    // Bit 0x10000 switches off the poses of feet item 9470 and hand item 10278, but not that of
    // hand item 3300.
    const bool specialsOn = (m_ownerStateFlags & 0x10000) == 0;
    const bool posing = m_animState == kAnimPlace || m_animState == kAnimDance || m_animState == kAnimCheer ||
                        m_animState == kAnimDab || m_animState == kAnimDance2;
    if (!posing) {
        if (hand == 3300)
            m_backArmAngle = 220;
        // Tested after the hand item, so with both worn the angle of 270 replaces 220.
        if (feet == 9470 && m_animState != kAnimPunch && !m_isSeated && specialsOn)
            m_backArmAngle = 270;
    }
    // Outside the posing test, so this item fixes the front arm even during dances and cheers.
    if (hand == 10278 && shirt != 10048 && specialsOn)
        m_frontArmAngle = 180;
}

// The handle and the start tick are references because the end of the run clears the caller's own
// fields.
void AvatarRenderData::UpdateTimedEmitter(EmitterHandle& handle, uint32_t& startTick, uint32_t duration,
                                          uint32_t effectType)
{
    // A start tick of 0 means that no run is under way.
    if (startTick == 0)
        return;
    ParticleManager* particles = GetWorldParticleManager();
    ParticleEmitter* emitter = particles ? particles->GetEmitter(handle) : nullptr;
    // The slot may by now hold an emitter of another effect. Checking activity and type keeps this
    // method from moving that one.
    const bool stillOurs =
        emitter && emitter->m_bActive && emitter->m_vars.m_effectType == static_cast<int32_t>(effectType);
    // The unsigned difference stays right across a wrap of the tick counter. Started at 1000 with
    // a duration of 500, the run ends on the first frame at 1500 or later.
    if (GetAvatarHost().GetNowTick() - startTick >= duration) {
        if (particles)
            particles->StopEmitter(handle);
        handle = {};
        startTick = 0;
        return;
    }
    if (!stillOurs)
        return;
    emitter->m_vars.m_pos = {m_pos.x, m_pos.y - 16 * m_scale.y};
    emitter->m_vars.m_offset = m_renderOffset;
    emitter->m_vars.m_scale = m_scale;
}

void AvatarRenderData::UpdateFaceItemColorPulse()
{
    const uint32_t now = GetAvatarHost().GetNowTick();
    if (m_clothes[kSlotFace] == kFacePulseItem && now > m_facePulseNextTick) {
        // The colours jump here and are eased by the lines at the end in the same frame, so the
        // scale of 4 is already 3.7 when the method returns.
        m_colorSaturation = 0.5f;
        m_colorScale = {4, 4, 4};
        m_colorOffset = -0.75f;
        const CL_Vec2<float> point = m_pos + m_renderOffset + m_bodyDrawOffset + CL_Vec2<float>(0, -8 * m_scale.y);
        ParticleEmitter& emitter = m_clothingParticles[kSlotFace];
        // The steady emitter is set up only when it isn't running, so the quick pulses of a series
        // don't restart it.
        if (!emitter.m_bActive)
            emitter.Setup(kFacePulseEmitter, point, 180, false);
        emitter.m_vars.m_scale = m_scale;
        if (ParticleManager* particles = GetWorldParticleManager()) {
            const float dx = static_cast<float>(RandomRangeInt(-32, 32));
            const float dy = static_cast<float>(RandomRangeInt(-32, 0));
            particles->StartOwnedEmitter(kFacePulseBurst, point + CL_Vec2<float>(dx, dy), 0, false,
                                         GetOwnEmitterOwner());
        }
        // A count of 2 gives two pulses followed by short waits under half a second. The third
        // finds 0, draws a new count and sets a pause of one to five seconds.
        if (m_facePulseBurstsLeft > 0) {
            --m_facePulseBurstsLeft;
            m_facePulseNextTick = now + static_cast<uint32_t>(RandomInt(500));
        } else {
            m_facePulseBurstsLeft = static_cast<uint32_t>(RandomInt(5));
            m_facePulseNextTick = now + static_cast<uint32_t>(RandomRangeInt(1000, 5000));
        }
    }
    // The easing runs whether or not the item is worn, so the colours still return to neutral
    // after it is taken off.
    m_colorSaturation = Lerp(m_colorSaturation, 1, 0.1f);
    m_colorScale = LerpVector3(m_colorScale, {1, 1, 1}, 0.1f);
    m_colorOffset = Lerp(m_colorOffset, 0, 0.1f);
}

void AvatarRenderData::RunFrameHooks()
{
    for (AvatarRenderObject* object : m_renderObjects) {
        if (object && object->WantsFrameHook())
            object->FrameHook(this);
    }
    // Everything below belongs to feet item 10666; a step meant for all avatars has to go above
    // this return.
    if (m_clothes[kSlotFeet] != 10666)
        return;
    const float deltaMs = static_cast<float>(GetAvatarHost().GetDeltaTickMs());
    float factor = 2;
    if (m_velocity.x > 0) {
        m_feetSwayVelocity = 16;
        // The limit is tested before the step, so the sway can pass 16 by less than one step.
        // Moving, it changes by 16 * 2 * 2, or 64 per second.
        if (m_feetSway >= 16)
            return;
    } else if (m_velocity.x < 0) {
        m_feetSwayVelocity = -16;
        if (m_feetSway <= -16)
            return;
    } else {
        // At rest the sway turns back at 12 on either side. At 12 * 2 * 0.25, or 6 per second, one
        // crossing takes 4 s.
        if (m_feetSway <= -12)
            m_feetSwayVelocity = 12;
        else if (m_feetSway >= 12)
            m_feetSwayVelocity = -12;
        factor = 0.25f;
    }
    m_feetSway += m_feetSwayVelocity * 2 * (deltaMs / 1000) * factor;
}

void AvatarRenderData::UpdateEffectOffset()
{
    // This is the result for an avatar that isn't seated; the seat lines below replace both parts
    // of it.
    m_bodyDrawOffset = m_renderOffset + m_bodyOffset;
    if (!m_isSeated || m_clothes[kSlotShirt] == 1780)
        return;
    const Tile* tile = GetTileAtCenter();
    if (!tile || !IsSeatItem(tile->GetVisibleForeground()))
        return;
    // Refreshes m_bodyOffset, so it has to come before the two lines that add it.
    UpdateBodyOffset();
    const CL_Vec2<float> seat = GetSeatOffset(tile->GetVisibleForeground());
    const CL_Vec2<float> centre = tile->GetCenterPos();
    const float flip = (tile->m_flags & TILEFLAG_FLIPPED) != 0 ? -1.0f : 1.0f;
    // Moves the middle of the avatar's box onto the seat. With a tile centre at 112, a box from 80
    // to 110 and a seat offset of 2, the shift is 112 - 95 - 5 = 12, plus the body and render
    // offsets.
    m_bodyDrawOffset.y = centre.y - (m_rect.top + m_rect.bottom) / 2 - 2.5f * seat.y + m_bodyOffset.y + m_renderOffset.y;
    // On a flipped tile the whole sum changes sign, body and render offsets included: 3 becomes
    // -3.
    m_bodyDrawOffset.x = flip * (centre.x - (m_rect.left + m_rect.right) / 2 + m_bodyOffset.x + m_renderOffset.x);
}
