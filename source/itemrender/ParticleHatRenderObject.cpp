/*
 * Adds particles to two kinds of hat from UpdateEffects, which runs the base effects first and
 * then applies a shared test for switching the particles off. The puff hats spawn four loose puffs
 * around the head on each tick100 and keep nothing running. The set hat instead keeps one emitter
 * on one of two effects, chosen by the clothes worn, and publishes its position through
 * m_effectPos. It also replaces the hat drawing.
 */
#include "itemrender/ParticleHatRenderObject.h"

#include "avatar/AvatarGeometry.h"
#include "avatar/AvatarItemLook.h"
#include "avatar/AvatarRenderData.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemRecordSetup.h"
#include "itemrender/kit/SeatAnchor.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"

#include "engine/util/ColorUtils.h"
#include "engine/util/RandomUtils.h"

#include <array>
#include <cmath>

namespace {

// With this bit set among the worn objects' flags, neither hat class emits particles.
constexpr uint32_t kParticleHatNoLegShiftFlag = 0x1;

constexpr int32_t kParticleHatPuffEffect = 258;
// The hat whose puffs rise 5 pixels higher.
constexpr int32_t kParticleHatHighPuffHat = 8496;
constexpr float kParticleHatHighPuffLift = 5.0f;
constexpr uint32_t kParticleHatSwayPeriodMs = 1800;
constexpr uint32_t kParticleHatBobPeriodMs = 1000;

constexpr int32_t kParticleHatSetHat = 7256;
// The four pieces of the set by clothing slot.
constexpr std::array<std::pair<ClothingSlot, uint16_t>, 4> kParticleHatSetPieces{{
    {kSlotFeet, 7250},
    {kSlotPants, 7252},
    {kSlotShirt, 7254},
    {kSlotHat, 7256},
}};
constexpr int32_t kParticleHatFullSetEffect = 131;
constexpr int32_t kParticleHatHatOnlyEffect = 130;
constexpr float kParticleHatHatOnlyLift = 40.0f;
constexpr float kParticleHatHatOnlyJitter = 10.0f;

bool ParticleHatPuffsOff(const AvatarRenderData& d) { return (d.GetWornObjectFlags() & kParticleHatNoLegShiftFlag) != 0 || IsPlainForm(d); }

// Where the puffs start: the head, moved onto the seat or the bed while the avatar sits or sleeps.
CL_Vec2<float> ParticleHatPuffHead(const AvatarRenderData& d)
{
    const CL_Vec2<float> head = d.m_pos + d.SumRenderObjectOffsets();
    // The seat is tested before sleep, so it wins when both apply. The bed anchor is computed from
    // the avatar's rectangle and leaves out the render offsets summed above.
    if (SeatTile(d))
        return SeatAnchor(d, head);
    if (d.m_animState == kAnimSleep)
        return ComputeGridAnchor(d.m_rect, {}, d.m_scale, d.m_facingLeft != 0);
    return head;
}

// Every listed slot has to hold exactly its item: feet 7250, pants 7252, shirt 7254 and hat 7256
// give true, and a different shirt alone gives false.
bool ParticleHatWearsFullSet(const AvatarRenderData& d)
{
    const uint16_t* clothes = d.GetClothes(true);
    for (const auto& [slot, item] : kParticleHatSetPieces) {
        if (clothes[slot] != item)
            return false;
    }
    return true;
}

}  // namespace

ParticleHatRenderObject::ParticleHatRenderObject(int32_t itemId) : GenericAvatarRenderObject(kSlotHat, itemId) {}

void ParticleHatRenderObject::Init()
{
    InitFromItemData(*this, {.frames = true, .secondFrames = false, .flags = true, .period = true});
    GenericAvatarRenderObject::Init();
}

void ParticleHatRenderObject::UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50)
{
    GenericAvatarRenderObject::UpdateEffects(d, tick300, tick100, tick2000, tick50);
    // Leaving early needs no cleanup, because the puffs are handed to the particle manager and no
    // emitter is held here.
    if (!d || ParticleHatPuffsOff(*d) || !tick100 || d->IsBodyHiddenByFeetItem(false) || d->m_animState == kAnimDying)
        return;
    ParticleManager* particles = ItemParticles();
    if (!particles)
        return;
    const CL_Vec2<float> p = ParticleHatPuffHead(*d);
    const CL_Vec2<float> s = d->m_scale;
    const float sway = 2.0f * ItemClock::PulseSystem(kParticleHatSwayPeriodMs);
    // At scale 1, with the pulse and the random term at 0, the first pair starts 9 pixels left and
    // 7 right of the head, and the second pair 2 left and 6 right.
    const float x1 = p.x + (sway + RandomRangeFloat(-2.0f, 2.0f) - 9.0f) * s.x;
    float y1 = std::floor(p.y) + (2.0f * ItemClock::PulseSystem(kParticleHatBobPeriodMs) - 34.0f) * s.y;
    // y2 is derived from y1, so the lift has to come before it and moves both pairs. At scale 1
    // and pulse 0 the rows sit 34 and 36 pixels above the head, or 39 and 41 for hat 8496.
    if (m_itemId == kParticleHatHighPuffHat)
        y1 -= kParticleHatHighPuffLift * s.y;
    // The minus sign and the half make this pair sway against the first one at half its width. It
    // draws its own random number, so the pairs jitter independently.
    const float x2 = p.x - 0.5f * (2.0f * ItemClock::PulseSystem(kParticleHatSwayPeriodMs) + RandomRangeFloat(-2.0f, 2.0f) +
                                   4.0f) * s.x;
    const float y2 = y1 - 2.0f * s.y;
    particles->SpawnEffect(kParticleHatPuffEffect, x1, y1, 0.0f, 1.0f, 0.0f, 0);
    particles->SpawnEffect(kParticleHatPuffEffect, x1 + 16.0f * s.x, y1, 0.0f, 1.0f, 0.0f, 0);
    particles->SpawnEffect(kParticleHatPuffEffect, x2, y2, 0.0f, 1.0f, 0.0f, 0);
    particles->SpawnEffect(kParticleHatPuffEffect, x2 + 8.0f * s.x, y2, 0.0f, 1.0f, 0.0f, 0);
}

ParticleHatRenderObjectJSet::ParticleHatRenderObjectJSet() : GenericAvatarRenderObject(kSlotHat, kParticleHatSetHat) {}

// The generic hat drawing, but facing left shows the picture one column to the right, unmirrored.
void ParticleHatRenderObjectJSet::RenderHat(float x, float y, int32_t, uint32_t clothes, bool facingLeft)
{
    const CL_Vec2<int32_t>* cell = CurrentCell();
    if (!cell || !m_pAvatarRenderData)
        return;
    const AvatarRenderData& d = *m_pAvatarRenderData;
    const CL_Vec2<float> head{x + 0.5f * m_scale.x * d.m_headBob.x,
                              y - 16.0f * m_scale.y + 0.5f * m_scale.y * d.m_headBob.y};
    // A layer colour of 0 counts as opaque here. The glow is drawn before the hat so that it lies
    // beneath it.
    if (clothes == 0 || LayerColor::IsOpaque(clothes)) {
        const uint32_t glow = (m_flags & kGenericRainbow) ? CombineColors(m_color, GlowColor(), 1.0f) : GlowColor();
        DrawGlow(*cell, head, glow, facingLeft, 2);
    }
    uint32_t c = (m_flags & kGenericRainbow) ? CombineColors(m_color, clothes, 1.0f) : clothes;
    // Applied after the rainbow mix, so the override works on the mixed colour.
    c = LayerColor::Override(d, c);
    // A current cell of {2, 0} is drawn as {3, 0} when facing left, so the sheet needs the
    // left-facing picture in the next column.
    DrawCell({cell->x + (facingLeft ? 1 : 0), cell->y}, head, c, false);
}

void ParticleHatRenderObjectJSet::UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000,
                                                bool tick50)
{
    GenericAvatarRenderObject::UpdateEffects(d, tick300, tick100, tick2000, tick50);
    if (!d || ParticleHatPuffsOff(*d))
        return;
    const bool fullSet = ParticleHatWearsFullSet(*d);
    if (d->IsBodyHiddenByFeetItem(false)) {
        OnUnequip(d);
        return;
    }
    CL_Vec2<float> p{d->m_pos.x, std::floor(d->m_pos.y)};
    int32_t wanted = kParticleHatFullSetEffect;
    int32_t other = kParticleHatHatOnlyEffect;
    if (!fullSet) {
        const CL_Vec2<float> o = d->SumRenderObjectOffsets();
        // The jitter is rolled on each call: with the summed offsets at 0, an avatar at x 100 gets
        // a point between 90 and 110, 40 pixels above its position.
        p = {d->m_pos.x + o.x + RandomRangeFloat(-kParticleHatHatOnlyJitter, kParticleHatHatOnlyJitter),
             std::floor(d->m_pos.y + o.y) - kParticleHatHatOnlyLift};
        wanted = kParticleHatHatOnlyEffect;
        other = kParticleHatFullSetEffect;
    }
    ParticleEmitter& emitter = GetParticles();
    // Switching effects passes through one frame without an emitter.
    if (emitter.m_vars.m_effectType == other) {
        OnUnequip(d);
    } else if (!IsRunningEffect(emitter, wanted)) {
        // Setup runs only when the wanted effect is not running yet, so calling this every frame
        // does not restart it.
        emitter.Setup(wanted, p, 0.0f, false);
        emitter.m_vars.m_targetPos = p;
    }
    // Refreshed on every call that gets this far, also while the emitter is already running, since
    // the class reports that it uses the effect position.
    m_effectPos = p;
}

// Also serves UpdateEffects as the off switch while the hat is still worn, so it has to stand
// repeated calls with nothing running.
void ParticleHatRenderObjectJSet::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (d)
        StopEmitter(GetParticles());
}
