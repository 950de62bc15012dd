/*
 * Poses the avatar as a rower, draws an oar beneath the usual hand item and runs three emitters
 * for standing, moving and long idling. Update sets the arm and leg angles and advances two
 * timers: the idle time in State, which UpdateEffects reads, and the glow clock on the avatar's
 * record, which DrawOar reads. A plain-form avatar skips the posing and the timers and has its
 * emitters turned off.
 */
#include "itemrender/FerrymenRenderObject.h"

#include "avatar/AvatarGeometry.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/NetAvatar.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "itemrender/kit/KeyframeCurve.h"
#include "itemrender/kit/MirroredPair.h"
#include "itemrender/kit/SeatAnchor.h"
#include "items/ItemInfo.h"
#include "source/particles/EmitterBindings.h"
#include "source/particles/ParticleManager.h"
#include "world/Tile.h"

#include "engine/util/MathUtils.h"

namespace {

constexpr ItemCell kOarCell{2, 2};
constexpr ItemCell kOarGlowCell{3, 2};
constexpr uint32_t kOarPunchEffect = 111;
constexpr float kOarCycleSeconds = 5.0f;
constexpr float kOarIdleSeconds = 5.0f;
constexpr uint16_t kOarLiftFeet = 7384;
constexpr uint16_t kOarLiftFeetPants = 3464;
constexpr uint16_t kOarLiftPants = 6294;

const KeyframeCurve& FerrymenGlowCurve()
{
    // The glow is off for the first second, full from second 2 to second 4 and off again at 5.
    // Starting and ending at zero hides the jump when the clock wraps.
    static const KeyframeCurve curve({{0.0f, 0.0f}, {1.0f, 0.0f}, {2.0f, 1.0f}, {4.0f, 1.0f}, {5.0f, 0.0f}}, false);
    return curve;
}

// Update and DrawOar share this test, so the drawn-back arm and the glow appear under the same
// conditions.
bool IsBowDrawnWithOar(const AvatarRenderData& d)
{
    return !IsPlainForm(d) && d.m_animState == kAnimPunch && d.m_punchEffectId == kOarPunchEffect &&
           !d.HasOverrideStateFlag();
}

}  // namespace

FerrymenRenderObject::FerrymenRenderObject() : GenericAvatarRenderObject(kSlotHand, 11326)
{
    FerrymenRenderObject::Init();
}

std::shared_ptr<FerrymenRenderObject::State> FerrymenRenderObject::GetState(AvatarRenderData* d) const
{
    return d->GetOrCreateState<State>(m_itemId);
}

void FerrymenRenderObject::Init()
{
    GenericAvatarRenderObject::Init();
    m_oarTexture = m_pItemInfo ? LoadItemExtraSheet(m_pItemInfo, 64, 64) : nullptr;
}

void FerrymenRenderObject::Update()
{
    GenericAvatarRenderObject::Update();
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || IsPlainForm(*d))
        return;
    State& s = *GetState(d);
    const bool still = d->m_velocity.Length() == 0.0f;
    // Idle time builds up only in the standing state at exactly zero velocity; any movement or
    // other state starts it again from zero.
    if (d->m_animState != kAnimStand || !still)
        s.m_idleSeconds = 0.0f;
    else
        s.m_idleSeconds += ItemClock::DeltaSeconds();
    // Standing still fixes the arm at -70, and moving on the ground swings it between -70 and
    // -140. Moving through the air leaves the angle as it was.
    if (still)
        d->m_frontArmAngle = -70.0f;
    else if (d->m_onGround)
        d->m_frontArmAngle = Lerp(-70.0f, -140.0f, ToUnitRange(ItemClock::PulseGame(450)));
    if (d->m_animState != kAnimAir) {
        // The offsets and their targets are cleared together, so the legs stay still and the
        // avatar seems to glide instead of walking.
        d->m_backLegOffset = d->m_backLegTarget = 0.0f;
        d->m_frontLegOffset = d->m_frontLegTarget = 0.0f;
        if (d->m_animState != kAnimPlace)
            d->m_backArmAngle = 0.0f;
    }
    // This has to follow the reset above, which also runs during a punch and would put the arm
    // back to 0.
    if (IsBowDrawnWithOar(*d))
        d->m_backArmAngle = -90.0f;
    d->m_ambuLanceValue += ItemClock::DeltaSeconds();
    if (d->m_ambuLanceValue > kOarCycleSeconds)
        d->m_ambuLanceValue = 0.0f;
}

void FerrymenRenderObject::RenderHandItem(float x, float y, float angle, int32_t item, uint32_t skin,
                                          uint32_t clothes, bool facingLeft, uint32_t tint)
{
    // The oar goes first so that the base class's hand drawing lies over it.
    DrawOar(x, y, clothes, facingLeft);
    GenericAvatarRenderObject::RenderHandItem(x, y, angle, item, skin, clothes, facingLeft, tint);
}

void FerrymenRenderObject::DrawOar(float x, float y, uint32_t color, bool facingLeft)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!m_oarTexture || !d)
        return;
    const uint16_t* worn = d->GetClothes(true);
    // The value is added to y, which moves the oar down: a net avatar with the listed feet gets 12
    // + 6 = 18 at scale 1. The feet are tested before the pants, so at most one addition applies.
    float lift = d->m_pNetAvatar ? 12.0f : 4.0f;
    if (worn[kSlotFeet] == kOarLiftFeet && worn[kSlotPants] != kOarLiftFeetPants)
        lift += 6.0f;
    else if (worn[kSlotPants] == kOarLiftPants)
        lift += 3.0f;
    const CL_Vec2<float> at{x, y + lift * m_scale.y};
    DrawItemCell(*this, m_oarTexture, kOarCell, at, {.size = m_scale, .color = color, .mirror = facingLeft});
    if (!IsBowDrawnWithOar(*d))
        return;
    // The glow cell covers the oar at the same point, and the curve changes only its alpha.
    const float share = EvaluateKeyframeCurve(FerrymenGlowCurve(), d->m_ambuLanceValue, false);
    DrawItemCell(*this, m_oarTexture, kOarGlowCell, at,
                 {.size = m_scale, .color = ItemColor::WithAlphaShare(color, share), .mirror = facingLeft});
}

void FerrymenRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    m_pAvatarRenderData = d;
    ParticleManager* particles = ItemParticles();
    if (!d || !particles)
        return;
    State& s = *GetState(d);
    const bool visible = !IsPlainForm(*d);
    const CL_Vec2<float> anchor = SeatAnchor(*d, d->m_pos);
    particles->SetEmitterActive(s.m_mainEmitter, visible, d->m_pos, EmitterOwnerFor(*d));
    // Only the sideways part of the seat anchor is passed on, so a seated avatar's vertical shift
    // does not reach this emitter.
    particles->ApplyEmitterVars(s.m_mainEmitter, MakeAvatarEmitterBinding(*d, {anchor.x - d->m_pos.x, 0.0f}));
    particles->SetEmitterActive(s.m_moveEmitter, visible && d->m_velocity.Length() != 0.0f, d->m_pos, EmitterOwnerFor(*d));
    particles->ApplyEmitterVars(s.m_moveEmitter, MakeAvatarEmitterBinding(*d, {}));
    // This emitter starts after more than five seconds of standing still and stops on the first
    // move, because Update then clears the idle time.
    particles->SetEmitterActive(s.m_idleEmitter, visible && s.m_idleSeconds > kOarIdleSeconds, anchor, EmitterOwnerFor(*d));
}

void FerrymenRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    ParticleManager* particles = ItemParticles();
    if (!d || !particles)
        return;
    State& s = *GetState(d);
    for (EmitterHandle* handle : {&s.m_mainEmitter, &s.m_moveEmitter, &s.m_idleEmitter})
        particles->SetEmitterActive(*handle, false, {});
}

void FerrymenRenderObject::OnEquipped(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    // Clears emitters left from an earlier wearing, but leaves the idle time in State as it was.
    OnUnequip(d);
}
