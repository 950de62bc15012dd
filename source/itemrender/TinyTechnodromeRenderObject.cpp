/*
 * Draws a companion that mirrors its owner's walking, jumping and punching, a hand item with a
 * blinking light, and a laser from the companion to the punch target. RenderPet picks the
 * companion's animation and then runs RenderLaser, which times the muzzle sprite; the beam itself
 * is a particle emitter started by FireLaser from OnPunch or HandlePunchEffect. Both take their
 * starting point from GetPunchOrigin. Blink, laser clock and emitter handle are kept per avatar in
 * State, while the frame lists and sheets filled by Init are shared by the avatars this object
 * draws.
 */
#include "itemrender/TinyTechnodromeRenderObject.h"

#include "avatar/AvatarItemLook.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/NetAvatar.h"
#include "avatar/PetRenderData.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "itemrender/kit/LevelCycle.h"
#include "itemrender/kit/PetCompanion.h"
#include "source/particles/ParticleEmitterVars.h"
#include "source/particles/ParticleManager.h"

#include "engine/util/MathUtils.h"

#include <cmath>
#include <iterator>

namespace {

// Repeated entries hold a cell for longer: {2, 0} fills four of the eight places, so it shows for
// half of the cycle.
constexpr ItemCell kTdomIdle[] = {{0, 0}, {1, 0}, {2, 0}, {2, 0}, {2, 0}, {2, 0}, {1, 0}, {0, 0}};
constexpr ItemCell kTdomWalk[] = {{3, 0}, {5, 0}, {4, 0}};
constexpr ItemCell kTdomRise[] = {{6, 0}};
constexpr ItemCell kTdomFall[] = {{7, 0}};
constexpr ItemCell kTdomPunch[] = {{0, 1}};
constexpr ItemCell kTdomExtraFrame{7, 23};
constexpr ItemCell kTdomRemoteCell{15, 1};
constexpr ItemCell kTdomLightCell{16, 1};
constexpr ItemCell kTdomLaserCell{3, 1};
constexpr uint32_t kTdomPeriodMs = 100;
constexpr uint32_t kTdomLaserPunch = 238;
// The laser sprite shows only this long after a punch started.
constexpr uint32_t kTdomLaserFlashMs = 100;
constexpr float kTdomSide = 8.0f;
constexpr float kTdomMuzzle = 12.0f;
// The light's opacity at the start of each 500 ms segment of its blink.
constexpr float kTdomBlink[] = {0.0f, 1.0f, 1.0f, 1.0f};
constexpr int32_t kTdomBlinkStepMs = 500;
constexpr float kTdomArmTurnPerSecond = 900.0f;
constexpr const char* kTdomLaserSound = "audio/laser.wav";

// The fortress sits 8 pixels to the side it faces, unless it rests beside an owner standing to its
// right, where it keeps the side it has facing right.
float TdomSideSign(const PetRenderData& pet, const AvatarRenderData& d)
{
    const bool resting = pet.m_lastMove.x == 0.0f && pet.m_lastMove.y == 0.0f;
    // The result is 1 only for a pet facing left that is not resting at a smaller x than its
    // owner. At x 100, a moving pet facing left gets 1 and is drawn at 108; resting with its owner
    // at 120 it gets -1 and is drawn at 92.
    return pet.m_facingLeft && !(resting && d.m_pos.x > pet.m_pos.x) ? 1.0f : -1.0f;
}

}  // namespace

// Starting the laser clock at the current tick keeps the first elapsed time small. Both curves run
// over the share of the cycle from 0 to 1: opacity falls from 1 to 0 while the angle grows from 0
// to 90.
TinyTechnodromeRenderObject::State::State()
    : m_laserStart(static_cast<float>(ItemClock::Now())),
      m_laserAlphaCurve({{0.0f, 1.0f}, {1.0f, 0.0f}}, false),
      m_laserAngleCurve({{0.0f, 0.0f}, {1.0f, 90.0f}}, false)
{
}

TinyTechnodromeRenderObject::TinyTechnodromeRenderObject() { Init(); }

std::shared_ptr<TinyTechnodromeRenderObject::State> TinyTechnodromeRenderObject::GetState(AvatarRenderData* d) const
{
    // Callers keep a plain reference to the state after the returned pointer is gone, so they rely
    // on the avatar record holding its own share.
    return d->GetOrCreateState<State>(m_itemId);
}

void TinyTechnodromeRenderObject::Init()
{
    m_itemId = 10996;
    m_clothingSlot = kSlotHand;
    GenericAvatarRenderObject::Init();
    m_pPetSurface = LoadItemSheet("game/pets/p_tdom.hxtex");
    m_pFxSurface = LoadItemSheet("game/particles.hxtex");
    // RenderHandItem overwrites entry 0 with the cell it wants and draws nothing when the list is
    // empty, so the list needs at least one entry.
    m_frames.push_back(kTdomExtraFrame);
    m_idleFrames.assign(std::begin(kTdomIdle), std::end(kTdomIdle));
    m_walkFrames.assign(std::begin(kTdomWalk), std::end(kTdomWalk));
    m_riseFrames.assign(std::begin(kTdomRise), std::end(kTdomRise));
    m_fallFrames.assign(std::begin(kTdomFall), std::end(kTdomFall));
    m_punchFrames.assign(std::begin(kTdomPunch), std::end(kTdomPunch));
}

void TinyTechnodromeRenderObject::RenderPet()
{
    AvatarRenderData* d = m_pAvatarRenderData;
    PetRenderData* livePet = d ? GetCompanionPet(*d) : nullptr;
    // The trail count is checked because the first trail point is read below.
    if (!livePet || !m_pPetSurface || livePet->m_trailCount <= 0)
        return;
    // The copy keeps this frame's position and facing steady, while TurnCompanionWithOwner may
    // change the live record.
    const PetRenderData pet = *livePet;
    const PetTrailPoint& replay = pet.m_trail[0];
    const bool punching = d->m_animState == kAnimPunch;
    const uint32_t now = ItemClock::Now();
    // While the turn timer runs, the pet's current facing counts; otherwise the facing recorded in
    // the trail does.
    bool mirror = pet.m_turnTimer > 0.0f ? pet.m_facingLeft != 0 : replay.facing != 0;
    const std::vector<CL_Vec2<int32_t>>* list = nullptr;
    // A punch wins over everything, even in the air. Walking needs ground contact and a speed of
    // at least 0.1 either way, so a drift of 0.05 still shows the idle frames.
    if (punching || (replay.onGround && std::fabs(replay.velocityX) >= 0.1f)) {
        list = punching ? &m_punchFrames : &m_walkFrames;
        TurnCompanionWithOwner(*livePet, *d);
        mirror = d->m_facingLeft != 0;
    } else if (replay.onGround) {
        list = &m_idleFrames;
    } else {
        // Only a negative vertical speed counts as rising; exactly 0 in the air uses the fall
        // frames.
        list = replay.velocityY < 0.0f ? &m_riseFrames : &m_fallFrames;
    }
    const CL_Vec2<float> at{pet.m_pos.x + kTdomSide * TdomSideSign(pet, *d), pet.m_pos.y};
    if (const ItemCell* cell = CycledCell(*list, now, kTdomPeriodMs))
        DrawCompanionCell(*this, m_pPetSurface, *cell, at, at, mirror);
    if (WearsCompanionTwinHat(*d)) {
        // The twin follows the owner's own moves.
        const bool twinFacing = d->m_facingLeft != 0;
        // The punch list is the starting choice and stays when the owner punches; the branches
        // below replace it only for an owner who does not.
        const std::vector<CL_Vec2<int32_t>>* twinList = &m_punchFrames;
        if (!punching && d->m_onGround)
            twinList = std::fabs(d->m_velocity.x) < 0.1f ? &m_idleFrames : &m_walkFrames;
        else if (!punching)
            twinList = d->m_velocity.y < 0.0f ? &m_riseFrames : &m_fallFrames;
        if (twinList == &m_punchFrames || twinList == &m_walkFrames)
            TurnCompanionWithOwner(*livePet, *d);
        const CL_Vec2<float> follow = d->SmoothFollowPoint(d->OffsetAlongFacing(pet.m_pos));
        d->SetPetDrawPosition(follow);
        if (const ItemCell* cell = CycledCell(*twinList, now, kTdomPeriodMs))
            DrawCompanionCell(*this, m_pPetSurface, *cell, follow, pet.m_pos, twinFacing);
    }
    // Called whether or not the owner punches, because RenderLaser also resets the laser's clock
    // between punches.
    RenderLaser(*d, pet.m_color, mirror);
}

void TinyTechnodromeRenderObject::RenderLaser(AvatarRenderData& d, uint32_t petColor, bool mirror)
{
    State& s = *GetState(&d);
    const auto now = static_cast<float>(ItemClock::Now());
    // Without the laser punch the start keeps moving along with the clock, so the next laser
    // begins its cycle near 0 instead of somewhere in the middle.
    if (d.m_punchEffectId != kTdomLaserPunch) {
        s.m_laserState = 0;
        s.m_laserStart = now;
        return;
    }
    s.m_laserState = 4;
    const float x = (now - s.m_laserStart) / s.m_laserPeriod;
    // The restart takes effect on the next frame; this one still evaluates the curves at an x of 1
    // or more. With a period of 250 ms, 125 ms after the start gives x = 0.5.
    if (x >= 1.0f)
        s.m_laserStart = now;
    s.m_laserAlpha = EvaluateKeyframeCurve(s.m_laserAlphaCurve, x, false);
    s.m_laserAngle = EvaluateKeyframeCurve(s.m_laserAngleCurve, x, false);
    // This check comes after the curves are evaluated, so the cycle keeps its time even while the
    // sprite is not shown.
    if (d.m_punchTime >= kTdomLaserFlashMs || d.m_punchCount <= 0 || !m_pFxSurface)
        return;
    const ScopedBlendMode additive(m_pFxSurface, 1);
    DrawItemCell(*this, m_pFxSurface, kTdomLaserCell, GetPunchOrigin(&d),
                 {.alignment = 1,
                  .color = ItemColor::WithAlphaShare(petColor, s.m_laserAlpha),
                  .rotation = s.m_laserAngle,
                  .mirror = mirror});
}

void TinyTechnodromeRenderObject::RenderHandItem(float x, float y, float angle, int32_t item, uint32_t skin,
                                                 uint32_t clothes, bool facingLeft, uint32_t tint)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || d->IsInvisible() || m_frames.empty())
        return;
    DrawArm(x, y, angle, skin, clothes, facingLeft);
    m_frame = 0;
    // DrawArmForItem is given no cell, so the choice goes through m_frame and entry 0. The remote
    // is drawn first and the light later swaps in its own cell, so both must be set again on each
    // call.
    m_frames[0] = kTdomRemoteCell;
    DrawArmForItem(x, y, angle, item, facingLeft, tint, 5);
    State& s = *GetState(d);
    if (d->m_animState != kAnimPunch) {
        // Resetting to -1 makes the next punch start the blink from its first segment, where the
        // light is dark.
        s.m_blinkStart = -1;
        s.m_blinkIndex = 0;
        return;
    }
    m_frames[0] = kTdomLightCell;
    const auto now = static_cast<int32_t>(ItemClock::Now());
    const float level = AdvanceLevelCycle<int32_t>(kTdomBlink, kTdomBlinkStepMs, now, s.m_blinkStart, s.m_blinkIndex);
    // The clamp keeps the level within one byte of alpha, and rounding up turns a level of 0.5
    // (127.5) into 128.
    const auto alpha = static_cast<uint32_t>(std::ceil(std::clamp(level, 0.0f, 1.0f) * 255.0f));
    DrawArmForItem(x, y, angle, item, facingLeft, ItemColor::WhiteWithAlpha(alpha), 5);
}

void TinyTechnodromeRenderObject::OnPunch(AvatarRenderData* d, Tile*, CL_Vec2<float>, CL_Rect<float>,
                                          uint32_t punchEffect, bool&)
{
    m_pAvatarRenderData = d;
    if (!d || !d->m_pNetAvatar || punchEffect != kTdomLaserPunch)
        return;
    // The avatar's own first weapon sound takes the place of the laser sound unless it is empty.
    const std::string& own = d->m_pNetAvatar->m_weaponSounds[0];
    d->m_pNetAvatar->PlayPositionedSound(own.empty() ? kTdomLaserSound : own);
    FireLaser(*d);
}

bool TinyTechnodromeRenderObject::HandlePunchEffect(AvatarRenderData* d, int32_t punchEffect, int32_t)
{
    m_pAvatarRenderData = d;
    // Only the laser punch is this item's: other punch effects stay with the other objects and the
    // built-in arm animation.
    if (!d || punchEffect != static_cast<int32_t>(kTdomLaserPunch))
        return false;
    d->m_animTime -= d->m_frameDelta;
    // The step is limited by frame time: a frame of 0.02 s turns the back arm at most 18 degrees
    // towards 0.
    TurnAngleTowards(&d->m_backArmAngle, 0.0f, d->m_frameDelta * kTdomArmTurnPerSecond);
    const float facing = d->m_facingLeft ? 1.0f : 0.0f;
    // The aim is measured from a point 14 above the avatar's position and 7 to the side: x - 7
    // facing right, x + 7 facing left. The sign is then flipped for the left, so an angle of 120
    // becomes 30 or -30.
    const float a = AngleBetweenPointsDeg(d->m_targetPos, {d->m_pos.x - 7.0f + 14.0f * facing, d->m_pos.y - 14.0f});
    d->m_frontArmAngle = WrapDegrees(a - 90.0f) * (d->m_facingLeft ? -1.0f : 1.0f);
    FireLaser(*d);
    return true;
}

CL_Vec2<float> TinyTechnodromeRenderObject::GetPunchOrigin(AvatarRenderData* d)
{
    const PetRenderData* pet = d ? GetCompanionPet(*d) : nullptr;
    if (!pet)
        return {};
    const CL_Vec2<float> a = pet->GetAnimatedPos() + pet->m_lastMove;
    // The two minus signs cancel, putting the muzzle on the same side as the drawn body. With a
    // sign of 1 and a pet at x 100, the body is at 108 and the muzzle at 112, 12 above the pet's
    // position.
    const float side = -TdomSideSign(*pet, *d);
    return {a.x - kTdomMuzzle * side, a.y - kTdomMuzzle};
}

void TinyTechnodromeRenderObject::FireLaser(AvatarRenderData& d)
{
    ParticleManager* particles = ItemParticles();
    if (!particles)
        return;
    State& s = *GetState(&d);
    const CL_Vec2<float> origin = GetPunchOrigin(&d);
    const CL_Vec2<float> aim = d.m_targetPos;
    particles->SetEmitterActive(s.m_laserHandle, true, {}, EmitterOwnerFor(d));
    // The points are captured by value, so the function does not depend on these locals or on the
    // avatar record.
    particles->ApplyEmitterVars(s.m_laserHandle, [origin, aim](ParticleEmitterVars& vars) {
        vars.m_pos = origin;
        vars.m_particlesPerBurst = 1;
        vars.m_targetPos = aim;
    });
}

void TinyTechnodromeRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    ParticleManager* particles = ItemParticles();
    if (d && particles)
        particles->SetEmitterActive(GetState(d)->m_laserHandle, false, {});
}

void TinyTechnodromeRenderObject::OnEquipped(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    // Equipping runs the same shutdown, so the laser emitter starts switched off and stays so
    // until a punch fires it.
    if (d)
        OnUnequip(d);
}
