/*
 * Draws a lance with a pulsing glow and runs sparkles that circle the wearer during a punch.
 * UpdateEffects drives the sparkle emitter through a slot stored per wearer, and OnUnequip stops
 * it; the plain form and a fresh equip go through that same cleanup. Drawing swaps the object's
 * frame list between two single cells.
 */
#include "itemrender/PegasusLanceRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/MirroredPair.h"
#include "itemrender/kit/SeatAnchor.h"
#include "source/particles/ParticleEmitter.h"

#include "engine/core/Angle.h"
#include "engine/util/RandomUtils.h"

namespace {

constexpr ItemCell kPegasusLanceCell{0, 15};
constexpr ItemCell kPegasusGlowCell{1, 15};
constexpr uint32_t kPegasusGlowPeriodMs = 2000;
constexpr int32_t kPegasusSparkleEffect = 765;
constexpr uint32_t kPegasusSparkleTurnMs = 473;
constexpr float kPegasusSparkleRadius = 32.0f;

// A layer colour that is 0 or negative as a signed word counts as opaque here.
bool PegasusLayerShowsGlow(uint32_t color) { return static_cast<int32_t>(color) <= 0 || (color & 0xFF) > 224; }

// DrawArmForItem is given no cell, so the wanted one is put in as the sole frame, with the index
// reset to match.
void PegasusHoldCell(std::vector<CL_Vec2<int32_t>>& frames, int32_t& frame, ItemCell cell)
{
    frames.assign(1, cell);
    frame = 0;
}

}  // namespace

PegasusLanceRenderObject::PegasusLanceRenderObject() : GenericAvatarRenderObject(kSlotHand, 10922)
{
    GenericAvatarRenderObject::Init();
}

std::shared_ptr<PegasusLanceData> PegasusLanceRenderObject::GetState(AvatarRenderData* d) const
{
    return d->GetOrCreateState<PegasusLanceData>(m_itemId);
}

void PegasusLanceRenderObject::UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000,
                                             bool tick50)
{
    GenericAvatarRenderObject::UpdateEffects(d, tick300, tick100, tick2000, tick50);
    if (!d)
        return;
    if (IsPlainForm(*d)) {
        OnUnequip(d);
        return;
    }
    const std::shared_ptr<PegasusLanceData> state = GetState(d);
    if (!state)
        return;
    // One full turn takes 473 ms, so 118 ms into it the angle is about 90 degrees.
    const float turn = static_cast<float>(ItemClock::Now() % kPegasusSparkleTurnMs) /
                       static_cast<float>(kPegasusSparkleTurnMs) * 360.0f;
    const CL_Vec2<float> v =
        CL_Vec2<float>{1.0f, 0.0f}.RotatedAround({0.0f, 0.0f}, Angle(turn, kAngleDegrees)) * kPegasusSparkleRadius;
    // The circle is centred 16 pixels above the avatar. At turn 0 and scale 1 the offset is (32,
    // -16) facing right and (-32, -16) facing left, so the turning direction is mirrored too.
    const CL_Vec2<float> offset{v.x * (d->m_facingLeft ? -1.0f : 1.0f), -16.0f * d->m_scale.y + v.y};
    const bool on = d->m_animState == kAnimPunch && d->GetClothes(true)[kSlotShirt] != kDeviceShirt;
    // Called with `on` false as well, so the helper is told when the punch is over.
    ParticleEmitter* sparkles = UpdateFollowEmitter(*d, EmitterOwnerFor(*d), kPegasusSparkleEffect, state->sparkleSlot, on, offset);
    if (!sparkles)
        return;
    sparkles->m_vars.m_pos = SeatAnchor(*d, d->m_pos);
    // Rolled again on each call, which keeps the sparkle stream uneven.
    sparkles->m_vars.m_interval = RandomRangeFloat(0.02f, 0.075f);
    sparkles->m_vars.m_particlesPerBurst = RandomRangeInt(1, 3);
}

void PegasusLanceRenderObject::RenderHandItem(float x, float y, float angle, int32_t item, uint32_t skin,
                                              uint32_t clothes, bool facingLeft, uint32_t tint)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || d->IsInvisible())
        return;
    DrawArm(x, y, angle, skin, clothes, facingLeft);
    // Has to be set on every draw, because a previous call may have left the glow cell in
    // m_frames.
    PegasusHoldCell(m_frames, m_frame, kPegasusLanceCell);
    DrawArmForItem(x, y, angle, item, facingLeft, tint, 5);
    // A layer colour such as 0x10203080 ends here: it is positive as a signed word and its low
    // byte is only 128. An avatar drawn as a pet gets the glow regardless.
    if (!PegasusLayerShowsGlow(clothes) && !d->m_drawnAsPet)
        return;
    // Maps the pulse from -1..1 to 0..255, so a pulse of 0 gives an alpha of 127.
    const auto alpha =
        static_cast<uint32_t>((ItemClock::PulseSystem(kPegasusGlowPeriodMs) + 1.0f) / 2.0f * 255.0f);
    PegasusHoldCell(m_frames, m_frame, kPegasusGlowCell);
    DrawArmForItem(x, y, angle, item, facingLeft, ItemColor::WhiteWithAlpha(alpha), 5);
}

void PegasusLanceRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (!d)
        return;
    StopEmitter(GetParticles());
    // The slot is stopped only while it still leads to the sparkle effect, so an emitter running
    // something else is left alone.
    if (const std::shared_ptr<PegasusLanceData> state = GetState(d);
        state && TrackedEmitter(state->sparkleSlot, kPegasusSparkleEffect))
        StopTrackedEmitter(state->sparkleSlot);
}

// Clears sparkles left from an earlier wearing before new ones start.
void PegasusLanceRenderObject::OnEquipped(AvatarRenderData* d)
{
    if (d)
        OnUnequip(d);
}
