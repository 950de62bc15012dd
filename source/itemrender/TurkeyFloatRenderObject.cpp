/*
 * Draws a pet's swaying balloon and aims a flame emitter at the punch target. FrameHook advances
 * the sway in the per-avatar state, and RenderPet reads it to place the balloon and its strings.
 * For the flame punch, OnPunch plays the sound, HandlePunchEffect turns the emitter on and aims
 * it, and Update turns it off once the avatar is no longer in the punch animation. Hooks that
 * receive an avatar store it in m_pAvatarRenderData, the member the drawing methods read.
 */
#include "itemrender/TurkeyFloatRenderObject.h"

#include "avatar/AvatarHost.h"
#include "avatar/AvatarItemLook.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "avatar/NetAvatar.h"
#include "avatar/PetRenderData.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "itemrender/kit/PetCompanion.h"
#include "source/particles/ParticleEmitterVars.h"
#include "source/particles/ParticleManager.h"
#include "world/WorldCamera.h"

#include "engine/renderer/RenderUtils.h"
#include "engine/util/MathUtils.h"
#include "engine/util/RandomUtils.h"

#include <cmath>

namespace {

constexpr uint32_t kTurkeyFlamePunch = 236;
constexpr const char* kTurkeyFlameSound = "audio/flame_go.wav";
constexpr ItemCell kTurkeyBalloonCell{28, 4};
constexpr float kTurkeyBalloonLift = 40.0f;
constexpr uint32_t kTurkeyStringColor = 0xEBEBEBFF;
// The three strings, from the pet to the balloon.
constexpr CL_Vec2<float> kTurkeyStringFrom[] = {{-4.0f, 0.0f}, {0.0f, 0.0f}, {4.0f, 0.0f}};
// The strings fan out from 4 pixels either side of the pet to 8 pixels either side of the balloon.
constexpr CL_Vec2<float> kTurkeyStringTo[] = {{-8.0f, -4.0f}, {0.0f, -4.0f}, {8.0f, -4.0f}};
constexpr CL_Vec2<float> kTurkeyPetOffset{16.0f, 0.0f};
// The modes that hide the balloon.
constexpr uint32_t kTurkeyHiddenMode = 0x1000;
// Wearing this hat adds a second balloon.
constexpr uint16_t kTurkeyTwinHat = 7390;
constexpr float kTurkeyHandDrop = 3.0f;

// Sway: up to 16 pixels behind a moving pet, then rocking between -12 and 12.
constexpr float kTurkeyMovingSway = 16.0f;
constexpr float kTurkeySettleSway = 12.0f;
// FrameHook moves the sway by target * 2 * rate per second: 16 * 2 * 3 = 96 pixels a second behind
// a moving pet.
constexpr float kTurkeyMovingRate = 3.0f;
// 12 * 2 * 0.5 = 12 pixels a second, so one slow swing from -12 to 12 takes about 2 seconds.
constexpr float kTurkeySettleRate = 0.5f;
// 12 * 2 * 2.5 = 60 pixels a second, for the first swing after the pet stops at a full end.
constexpr float kTurkeySwingBackRate = 2.5f;

constexpr float kTurkeyShoulderX = 7.0f;
constexpr float kTurkeyShoulderY = 12.0f;
constexpr float kTurkeyMuzzleSmall = 10.0f;
constexpr float kTurkeyMuzzle = 16.0f;
constexpr float kTurkeyAimSpread = 8.0f;

}  // namespace

TurkeyFloatRenderObject::TurkeyFloatRenderObject() : GenericAvatarRenderObject(kSlotHand, 11354) { Init(); }

std::shared_ptr<TurkeyFloatRenderObject::State> TurkeyFloatRenderObject::GetState(AvatarRenderData* d) const
{
    return d->GetOrCreateState<State>(m_itemId);
}

void TurkeyFloatRenderObject::Init()
{
    GenericAvatarRenderObject::Init();
    m_pBalloonSurface = LoadItemSheet("game/particles9.hxtex");
}

void TurkeyFloatRenderObject::Update()
{
    GenericAvatarRenderObject::Update();
    AvatarRenderData* d = m_pAvatarRenderData;
    ParticleManager* particles = ItemParticles();
    // Nothing else here stops the flame, so it burns until the first update outside the punch
    // animation.
    if (d && particles && d->m_animState != kAnimPunch)
        particles->SetEmitterActive(GetState(d)->m_flameHandle, false, {});
}

CL_Vec2<float> TurkeyFloatRenderObject::GetPetOffset(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    return kTurkeyPetOffset;
}

void TurkeyFloatRenderObject::RenderPet()
{
    AvatarRenderData* d = m_pAvatarRenderData;
    // The companion may belong to another item, so its item id is compared before anything is
    // drawn.
    const PetRenderData* pet = d ? GetCompanionPet(*d) : nullptr;
    if (!pet || (d->m_stateFlags2 & kTurkeyHiddenMode) || pet->m_itemId != m_itemId)
        return;
    const State& s = *GetState(d);
    const bool mirror = pet->m_facingLeft != 0;
    DrawBalloon(*d, s, pet->m_pos, mirror);
    // The second balloon shares the first one's state, so both sway in step.
    if (d->GetClothes(false)[kSlotHat] == kTurkeyTwinHat)
        DrawBalloon(*d, s, d->SmoothFollowPoint(d->OffsetAlongFacing(pet->m_pos)), mirror);
    // Drawn after the balloons, so the pet covers the lower ends of the strings.
    if (m_pAvatarRenderer)
        m_pAvatarRenderer->DrawAvatarPet(false, 1.0f, pet->m_pos);
}

void TurkeyFloatRenderObject::DrawBalloon(const AvatarRenderData& d, const State& s, CL_Vec2<float> at, bool mirror)
{
    // The sway is subtracted so the balloon trails: a pet at (100, 200) moving right at full sway
    // 16 and scale 1 has it at (84, 160).
    const CL_Vec2<float> balloon{at.x - s.m_swayOffset * d.m_scale.x, at.y - kTurkeyBalloonLift * d.m_scale.y};
    // DrawLine takes screen coordinates, hence the conversion. Without a camera the strings are
    // skipped but the balloon is still drawn.
    if (const WorldCamera* camera = GetAvatarHost().GetCamera()) {
        for (size_t i = 0; i < std::size(kTurkeyStringFrom); ++i) {
            const CL_Vec2<float> from = camera->WorldToScreen(at + kTurkeyStringFrom[i]);
            const CL_Vec2<float> to = camera->WorldToScreen(balloon + kTurkeyStringTo[i]);
            DrawLine(kTurkeyStringColor, from.x, from.y, to.x, to.y);
        }
    }
    // Comes after the strings so that the balloon hides their upper ends.
    DrawItemCell(*this, m_pBalloonSurface, kTurkeyBalloonCell, balloon, {.size = m_scale, .mirror = mirror});
}

void TurkeyFloatRenderObject::RenderHandItem(float x, float y, float angle, int32_t item, uint32_t skin,
                                             uint32_t clothes, bool facingLeft, uint32_t tint)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || !m_pAvatarRenderer)
        return;
    clothes = ItemColor::Override(*d, clothes);
    if (d->IsInvisible())
        return;
    DrawArm(x, y, angle, skin, clothes, facingLeft);
    // The float hangs 3 pixels down the arm from the hand.
    const float turn = angle * (facingLeft ? -1.0f : 1.0f) * static_cast<float>(M_PI) / 180.0f;
    const float drop = kTurkeyHandDrop * d->m_scale.y;
    // At scale 1 and facing right, an angle of 0 moves the float 3 pixels down, and 90 moves it 3
    // pixels left.
    DrawArmForItem(x - drop * std::sin(turn), y + drop * std::cos(turn), angle, item, facingLeft, tint, 5);
}

// Steps the sway once per frame. A moving pet drives it to 16 pixels on the side of its motion; a
// resting pet lets it rock between the settle ends. Before the pet first moves the target is 0, so
// the balloon hangs still.
void TurkeyFloatRenderObject::FrameHook(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    const PetRenderData* pet = d ? GetCompanionPet(*d) : nullptr;
    if (!pet)
        return;
    State& s = *GetState(d);
    const float dt = d->m_frameDelta;
    // A zero frame time counts as standing still, which avoids a division by zero.
    const float v = dt > 0.0f ? pet->m_lastMove.x / dt : 0.0f;
    float rate = kTurkeyMovingRate;
    if (v != 0.0f) {
        const float end = v > 0.0f ? kTurkeyMovingSway : -kTurkeyMovingSway;
        s.m_swayTarget = end;
        // Holds the sway at the end while the pet keeps moving. Phase 1 records that a full end
        // was reached, which earns the fast swing back later.
        if (v > 0.0f ? s.m_swayOffset >= end : s.m_swayOffset <= end) {
            s.m_swayOffset = end;
            s.m_swayPhase = 1;
            return;
        }
    } else {
        // After a run to the left the sway is -16 in phase 1: this sets phase 2 and aims at 12. On
        // arrival there the next block sets phase 0 and aims at -12, and the slow rocking begins.
        // A run to the right mirrors this through phase 3.
        if (s.m_swayOffset <= -kTurkeySettleSway) {
            s.m_swayTarget = kTurkeySettleSway;
            s.m_swayPhase = s.m_swayPhase == 1 ? 2 : s.m_swayPhase == 3 ? 0 : s.m_swayPhase;
        }
        if (s.m_swayOffset >= kTurkeySettleSway) {
            s.m_swayTarget = -kTurkeySettleSway;
            s.m_swayPhase = s.m_swayPhase == 1 ? 3 : s.m_swayPhase == 2 ? 0 : s.m_swayPhase;
        }
        rate = kTurkeySettleRate;
    }
    // Must follow the choice above, since it replaces the settle rate during the swing back.
    if (s.m_swayPhase > 1)
        rate = kTurkeySwingBackRate;
    s.m_swayOffset += s.m_swayTarget * 2.0f * dt * rate;
}

// `handled` is set only for the flame punch of an avatar with a net avatar; otherwise it keeps the
// caller's value.
void TurkeyFloatRenderObject::OnPunch(AvatarRenderData* d, Tile*, CL_Vec2<float>, CL_Rect<float>,
                                      uint32_t punchEffect, bool& handled)
{
    m_pAvatarRenderData = d;
    if (!d || !d->m_pNetAvatar || punchEffect != kTurkeyFlamePunch)
        return;
    GetState(d);
    d->m_pNetAvatar->PlayPositionedSound(kTurkeyFlameSound);
    handled = true;
}

// Returns true only when it has aimed the arm for the flame punch, even if there is no particle
// manager to show the flame.
bool TurkeyFloatRenderObject::HandlePunchEffect(AvatarRenderData* d, int32_t punchEffect, int32_t)
{
    m_pAvatarRenderData = d;
    if (!d || punchEffect != static_cast<int32_t>(kTurkeyFlamePunch))
        return false;
    const CL_Vec2<float> sc = d->m_scale;
    const float f = d->m_facingLeft ? -1.0f : 1.0f;
    // The shoulder lies 7 scaled pixels behind the avatar's position and 12 above it.
    CL_Vec2<float> shoulder{d->m_pos.x - kTurkeyShoulderX * f * sc.x, d->m_pos.y - kTurkeyShoulderY * sc.y};
    // A seated avatar is drawn shifted from its position, so the shoulder takes the same offset.
    if (d->m_isSeated && d->m_pNetAvatar && GetTileUnderAvatar(*d->m_pNetAvatar)) {
        const CL_Vec2<float> offset = GetRenderOffset(*d);
        shoulder += CL_Vec2<float>{offset.x * sc.x, offset.y * sc.y};
    }
    const float a = AngleBetweenPointsDeg(d->m_targetPos, shoulder);
    // Arm angle 0 hangs straight down, so 90 is taken off: a target level with the shoulder gives
    // -90 whether the avatar faces right (a = 0) or left (a = 180).
    d->m_frontArmAngle = f * (a - 90.0f);
    const float reach = sc.y < 1.0f ? kTurkeyMuzzleSmall : kTurkeyMuzzle;
    const float radians = a * static_cast<float>(M_PI) / 180.0f;
    // The reach is scaled again here: at scale 0.5 it is 10 * 0.5 = 5 pixels.
    const CL_Vec2<float> muzzle{shoulder.x + reach * std::cos(radians) * sc.x,
                                shoulder.y + reach * std::sin(radians) * sc.y};
    if (ParticleManager* particles = ItemParticles()) {
        EmitterHandle& flame = GetState(d)->m_flameHandle;
        // A new random point within 8 pixels of the target on each axis at each call makes the
        // flame flicker.
        const CL_Vec2<float> aim = d->m_targetPos + CL_Vec2<float>{RandomRangeFloat(-kTurkeyAimSpread, kTurkeyAimSpread),
                                                                   RandomRangeFloat(-kTurkeyAimSpread, kTurkeyAimSpread)};
        // Must come before the variables are applied, because the handle starts at -1 and refers
        // to no emitter yet.
        particles->SetEmitterActive(flame, true, {}, EmitterOwnerFor(*d));
        particles->ApplyEmitterVars(flame, [muzzle, aim](ParticleEmitterVars& vars) {
            vars.m_pos = muzzle;
            vars.m_targetPos = aim;
        });
    }
    return true;
}
