/*
 * Keeps an aura's particle emitters running on the avatar that wears it and writes a pulse clock
 * into that avatar's m_ultravioletAuraValue. UpdateEffects switches and places the emitters, then
 * takes the clock from the pulse emitter's elapsed time, or advances it by frame time while that
 * emitter rests. The handles live in a per-avatar State, while m_pAvatarRenderData only points at
 * the avatar handled last. OnEquipped and OnUnequip end in the same reset. RenderBackBehind is a
 * separate path that draws ring and glyph from the global tick, without emitters or State.
 */
#include "itemrender/UltravioletAuraRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "avatar/NetAvatar.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "itemrender/kit/KeyframeCurve.h"
#include "source/particles/EmitterBindings.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"
#include "world/Tile.h"

#include "engine/util/MathUtils.h"

#include <cmath>

namespace {

using UltravioletScaleCurve = KeyframeTrack<CL_Vec2<float>>;

constexpr int32_t kUltravioletAuraItem = 11050;
constexpr const char* kUltravioletAuraSheetFile = "game/particles_large3.hxtex";
// The renderer's mode while it draws an avatar figure on a world tile.
constexpr int32_t kUltravioletAuraTileFigureMode = 5;
constexpr uint16_t kUltravioletAuraAnchorFurniture = 1604;
// Taken off y, which grows downwards, so the emitters and the drawn cells share a centre 16 above
// the anchor.
constexpr float kUltravioletAuraLift = 16.0f;
constexpr uint32_t kUltravioletAuraGlyphPeriodMs = 1500;
constexpr uint32_t kUltravioletAuraRingPeriodMs = 2500;
constexpr ItemCell kUltravioletAuraGlyphCells[] = {{5, 0}, {6, 0}, {7, 0}};
constexpr ItemCell kUltravioletAuraRingCell{4, 0};
// The pulse clock loses 16 ms in every 2.5 s cycle of the pulse emitter.
constexpr float kUltravioletAuraPulseCycleMs = 2500.0f;
constexpr float kUltravioletAuraPulseSlipMs = 16.0f;

// Built on the first call and then reused. The flat stretch from 0.7 to 1 keeps the size still
// while the alpha curve fades.
const UltravioletScaleCurve& UltravioletGlyphScale()
{
    static const UltravioletScaleCurve curve =
        UltravioletScaleCurve::FromKeys({{0.0f, {1.0f, 1.0f}}, {0.7f, {1.05f, 1.05f}}, {1.0f, {1.05f, 1.05f}}});
    return curve;
}

const UltravioletScaleCurve& UltravioletRingScale()
{
    static const UltravioletScaleCurve curve =
        UltravioletScaleCurve::FromKeys({{0.0f, {1.0f, 1.0f}}, {0.7f, {1.35f, 1.35f}}, {1.0f, {1.35f, 1.35f}}});
    return curve;
}

// Holds full strength to 0.7 of a period and reaches 0 at its end, so the wrap to the next period,
// with its new glyph or ring angle, happens while nothing shows.
const KeyframeCurve& UltravioletAlpha()
{
    static const KeyframeCurve curve = KeyframeCurve::FromKeys({{0.0f, 1.0f}, {0.7f, 1.0f}, {1.0f, 0.0f}});
    return curve;
}

// Asleep, or the body hidden by the feet item: the pulse emitter rests while the clock runs on.
bool UltravioletPulseResting(const AvatarRenderData& d) { return d.m_animState == kAnimSleep || d.IsBodyHiddenByFeetItem(false); }

bool UltravioletOwnerJumped(const AvatarRenderData& d) { return d.m_pNetAvatar && d.m_pNetAvatar->m_bItemJump; }

// With a zero anchor offset and the avatar at (100, 200), the centre is (100, 184).
CL_Vec2<float> UltravioletCentre(const AvatarRenderData& d)
{
    const CL_Vec2<float> o = UltravioletAuraRenderObject::GetAuraAnchorOffset(d);
    return {o.x + d.m_pos.x, o.y - kUltravioletAuraLift + d.m_pos.y};
}

}  // namespace

UltravioletAuraRenderObject::UltravioletAuraRenderObject() : GenericAvatarRenderObject(kSlotBack, kUltravioletAuraItem)
{
    GenericAvatarRenderObject::Init();
    m_pAuraSurface = LoadItemSheet(kUltravioletAuraSheetFile);
}

std::shared_ptr<UltravioletAuraRenderObject::State> UltravioletAuraRenderObject::GetState(AvatarRenderData* d) const
{
    return d->GetOrCreateState<State>(m_itemId);
}

// The cases build on each other: the chest replaces the render offset first, then furniture 1604
// or a bed overrides x and raises y. A bed triggers both steps, seated alone only the first.
CL_Vec2<float> UltravioletAuraRenderObject::GetAuraAnchorOffset(const AvatarRenderData& d)
{
    CL_Vec2<float> result = d.m_renderOffset;
    const bool onBed = d.IsSleepingOnListedItem();
    if (d.m_isSeated || onBed)
        result = d.m_layerDrawPos[kSlotChest] - d.m_pos;
    if (d.m_anchorTileItem == kUltravioletAuraAnchorFurniture || onBed) {
        // Without a tile x keeps its earlier value, but the 8 pixel rise still applies.
        if (const Tile* tile = d.GetTileAtCenter())
            result.x = tile->GetCenterPos().x - d.m_layerDrawPos[kSlotShirt].x;
        result.y -= 8.0f;
    }
    return result;
}

void UltravioletAuraRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    m_pAvatarRenderData = d;
    if (!d)
        return;
    // The returned pointer is dropped at once, so s stays valid only as long as the avatar holds
    // the state.
    State& s = *GetState(d);
    const CL_Vec2<float> o = GetAuraAnchorOffset(*d);
    const bool resting = UltravioletPulseResting(*d);
    ParticleManager* particles = ItemParticles();
    if (particles) {
        // The base emitter is kept active even while the pulse rests.
        particles->SetEmitterActive(s.m_baseHandle, true, {}, EmitterOwnerFor(*d));
        particles->SetEmitterActive(s.m_pulseHandle, !resting, {}, EmitterOwnerFor(*d));
        if (UltravioletOwnerJumped(*d)) {
            particles->StartEmitterForHandle(s.m_jumpHandleA, EmitterOwnerFor(*d));
            particles->StartEmitterForHandle(s.m_jumpHandleB, EmitterOwnerFor(*d));
        }
        // All four are moved on every call, the resting pulse included, so an emitter that starts
        // again is already at the avatar.
        for (EmitterHandle* handle : {&s.m_baseHandle, &s.m_pulseHandle, &s.m_jumpHandleA, &s.m_jumpHandleB})
            particles->ApplyEmitterVars(*handle, MakeAvatarEmitterBinding(*d, {o.x, o.y - kUltravioletAuraLift}));
    }
    // The emitter's elapsed time is not read while it rests, so the clock is carried on by the
    // frame's milliseconds. Once awake it is assigned from the emitter again, not added to.
    if (resting) {
        d->m_ultravioletAuraValue += static_cast<int32_t>(ItemClock::DeltaMs());
        return;
    }
    // A null here also covers a missing manager, which is why the last call on particles needs no
    // check. The clock then keeps its previous value.
    const ParticleEmitterVars* vars = particles ? particles->GetEmitterVars(s.m_pulseHandle) : nullptr;
    if (!vars)
        return;
    const float t = vars->m_elapsed * 1000.0f;
    // At 5000 ms elapsed the slip is 5000 / 2500 * 16 = 32, which gives 4968.
    d->m_ultravioletAuraValue =
        static_cast<int32_t>(t) - static_cast<int32_t>(t / kUltravioletAuraPulseCycleMs * kUltravioletAuraPulseSlipMs);
    // The emitter receives the uncorrected milliseconds in m_cell.x; only the avatar's value has
    // the slip taken off.
    particles->ApplyEmitterVars(s.m_pulseHandle,
                                [t](ParticleEmitterVars& pulse) { pulse.m_cell.x = static_cast<int32_t>(t); });
}

void UltravioletAuraRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (!d)
        return;
    State& s = *GetState(d);
    if (ParticleManager* particles = ItemParticles()) {
        for (EmitterHandle* handle : {&s.m_pulseHandle, &s.m_baseHandle, &s.m_jumpHandleA, &s.m_jumpHandleB})
            particles->SetEmitterActive(*handle, false, {});
    }
    d->m_ultravioletAuraValue = 0;
}

// Equipping runs the same reset as taking the item off, so the clock starts at 0 and the next
// UpdateEffects decides which emitters run.
void UltravioletAuraRenderObject::OnEquipped(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (d)
        OnUnequip(d);
}

void UltravioletAuraRenderObject::RenderBackBehind(float, float, int32_t, uint32_t, bool)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || !m_pAvatarRenderer || !m_pAvatarRenderer->IsRenderModeActive(kUltravioletAuraTileFigureMode))
        return;
    // The ring goes first so that the glyph lies on top of it.
    DrawRing(*d);
    DrawGlyph(*d);
}

void UltravioletAuraRenderObject::DrawGlyph(const AvatarRenderData& d)
{
    const uint32_t tick = ItemClock::Now();
    // Cell and phase come from the same tick and period, so the cell changes just as u wraps to 0.
    // At tick 4000, 4000 / 1500 is 2, the third cell, with u about 0.67.
    const ItemCell cell = kUltravioletAuraGlyphCells[(tick / kUltravioletAuraGlyphPeriodMs) % 3];
    const float u = FractionalPart(static_cast<float>(tick) / static_cast<float>(kUltravioletAuraGlyphPeriodMs));
    const CL_Vec2<float> curve = UltravioletGlyphScale().Evaluate(u, true);
    const float alpha = EvaluateKeyframeCurve(UltravioletAlpha(), u, true);
    DrawItemCell(*this, m_pAuraSurface, cell, UltravioletCentre(d),
                 {.size = {curve.x * d.m_scale.x, curve.y * d.m_scale.y},
                  .alignment = 1,
                  .color = ItemColor::WithAlphaShare(ItemColor::kWhite, alpha),
                  .pivot = {0.0f, 1.0f}});
}

void UltravioletAuraRenderObject::DrawRing(const AvatarRenderData& d)
{
    const uint32_t tick = ItemClock::Now();
    const float u = FractionalPart(static_cast<float>(tick) / static_cast<float>(kUltravioletAuraRingPeriodMs));
    // A rotation that looks random but stays fixed for each 2.5 s cycle.
    const float n = std::floor(static_cast<float>(tick / kUltravioletAuraRingPeriodMs) + 0.5f);
    // The angle depends on n alone, so it needs no stored state and a redraw within the same cycle
    // gives the same angle.
    const float angle = 360.0f * FractionalPart(std::cos(9843.43f * n + 8783.65f * n) * 54353.87f);
    const CL_Vec2<float> curve = UltravioletRingScale().Evaluate(u, true);
    const float alpha = EvaluateKeyframeCurve(UltravioletAlpha(), u, true);
    // Named so that it lives through the draw below; an unnamed temporary would end before it.
    ScopedBlendMode additive(m_pAuraSurface, 1);
    DrawItemCell(*this, m_pAuraSurface, kUltravioletAuraRingCell, UltravioletCentre(d),
                 {.size = {curve.x * d.m_scale.x, curve.y * d.m_scale.y},
                  .alignment = 1,
                  .color = ItemColor::WithAlphaShare(ItemColor::kWhite, alpha),
                  .rotation = angle,
                  .pivot = {0.0f, 1.0f}});
}
