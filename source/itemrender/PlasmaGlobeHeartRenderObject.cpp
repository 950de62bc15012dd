/*
 * Draws a shirt whose glow, aura and spark follow a style number in the avatar's record, and keeps
 * four particle emitters for it. RenderShirt moves the style fade and the glow on; RenderBehind
 * and RenderFront read the fade through FadeWeights and blend the previous style with the new one.
 * Timers, angles and emitter handles are kept per avatar in PlasmaGlobeHeartData, while sheets and
 * cell lists belong to the object. UpdateEffects sets the avatar being served and switches the
 * emitters, and in plain form hands over to OnUnequip, which stops them.
 */
#include "itemrender/PlasmaGlobeHeartRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "source/particles/ParticleEmitter.h"

#include "engine/util/RandomUtils.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

constexpr int32_t kPlasmaHeartItem = 10810;
constexpr uint32_t kPlasmaHeartWornFlag = 0x4;
constexpr uint32_t kPlasmaHeartFadeMs = 5000;
constexpr float kPlasmaHeartGlowPeriodMs = 1000.0f;
constexpr float kPlasmaHeartSparkPeriodMs = 1000.0f;
constexpr uint32_t kPlasmaHeartAuraPeriodMs = 200;
constexpr int32_t kPlasmaHeartPunchState = 4;
constexpr uint32_t kPlasmaHeartBedTileItem = 1604;
// Indexed by style, not by time: style 2 sparks with cell {3, 2}. The aura cells below are
// animation steps shared by the styles, and the glow cells are per style again.
constexpr ItemCell kPlasmaHeartSparkFrames[] = {{1, 2}, {2, 2}, {3, 2}};
constexpr ItemCell kPlasmaHeartAuraFrames[] = {{0, 3}, {1, 3}, {2, 3}, {3, 3}};
constexpr ItemCell kPlasmaHeartGlowFrames[] = {{0, 10}, {2, 10}, {4, 10}};
constexpr int32_t kPlasmaHeartIdleEffect = 739;
constexpr int32_t kPlasmaHeartWalkEffect = 744;
constexpr int32_t kPlasmaHeartTargetEffect = 745;
constexpr int32_t kPlasmaHeartPunchEffect = 746;

struct PlasmaHeartStyleColor {
    uint32_t red;
    uint32_t green;
    uint32_t blue;
};
// One entry per style, used for the aura alone; spark and glow are drawn white and differ by cell.
constexpr PlasmaHeartStyleColor kPlasmaHeartStyleColors[] = {{15, 55, 210}, {202, 74, 2}, {145, 245, 255}};

// The cell of `style` in a per-style list; none for a style the list has no cell for.
const ItemCell* PlasmaHeartStyleCell(const std::vector<ItemCell>& cells, int32_t style)
{
    // The sign is tested before the cast, since -1 as a size_t would become the largest index
    // there is.
    return style >= 0 ? CellAt(cells, static_cast<size_t>(style)) : nullptr;
}

}  // namespace

PlasmaGlobeHeartRenderObject::PlasmaGlobeHeartRenderObject() : GenericAvatarRenderObject(kSlotShirt, kPlasmaHeartItem)
{
    Init();
}

void PlasmaGlobeHeartRenderObject::Init()
{
    m_wornObjectFlags |= kPlasmaHeartWornFlag;
    m_pSurface = LoadItemSheet("game/player_cosmetics2.hxtex");
    m_pGlobeSurface = LoadItemSheet("game/sf_goct.hxtex");
    m_pGlowSurface = LoadItemSheet("game/particles7.hxtex");
    m_sparkFrames.assign(std::begin(kPlasmaHeartSparkFrames), std::end(kPlasmaHeartSparkFrames));
    m_auraFrames.assign(std::begin(kPlasmaHeartAuraFrames), std::end(kPlasmaHeartAuraFrames));
    m_glowFrames.assign(std::begin(kPlasmaHeartGlowFrames), std::end(kPlasmaHeartGlowFrames));
}

std::shared_ptr<PlasmaGlobeHeartData> PlasmaGlobeHeartRenderObject::GetState(AvatarRenderData* d) const
{
    return d->GetOrCreateState<PlasmaGlobeHeartData>(m_itemId);
}

// Blue goes into the highest byte, then green and red, and the lowest byte is left zero for the
// alpha. Style 0 (15, 55, 210) packs to 0xD2370F00 before the weight is applied.
uint32_t PlasmaGlobeHeartRenderObject::StyleColor(int32_t style, float weight)
{
    if (style < 0 || static_cast<size_t>(style) >= std::size(kPlasmaHeartStyleColors))
        return ItemColor::kWhite;
    const PlasmaHeartStyleColor& c = kPlasmaHeartStyleColors[style];
    return ItemColor::WithAlphaShare((c.blue << 24) | (c.green << 16) | (c.red << 8), weight);
}

// Shifts are in unscaled pixels and multiplied by the avatar's scale at the end, together with its
// render offset. Sitting wins over sleeping when both hold. At scale 1 with no render offset, a
// seat at (100, 50) on a tile other than 1604 gives (94, 53).
CL_Vec2<float> PlasmaGlobeHeartRenderObject::HeartAnchor(const AvatarRenderData& d)
{
    CL_Vec2<float> p = d.m_pos;
    float side = 0.0f;
    float lift = 4.0f;
    if (d.m_isSeated) {
        p = d.GetSeatPosition();
        lift = 3.0f;
        side = d.m_anchorTileItem == kPlasmaHeartBedTileItem ? -12.0f : -6.0f;
    } else if (d.IsSleepingOnListedItem()) {
        p = d.GetSeatPosition();
        lift = 8.0f;
        side = d.m_facingLeft ? 0.0f : -14.0f;
    }
    return {p.x + (side + d.m_renderOffset.x) * d.m_scale.x, p.y + (lift + d.m_renderOffset.y) * d.m_scale.y};
}

// The two weights add up to 1: after 1250 ms t is 0.25, so the previous style gets 0.75. From 5000
// ms on the defaults {0, 1} apply even if AdvanceStyleFade has yet to close the fade, so the old
// style doesn't come back for a frame.
PlasmaGlobeHeartRenderObject::StyleWeights PlasmaGlobeHeartRenderObject::FadeWeights(
    const AvatarRenderData& d, const PlasmaGlobeHeartData& state)
{
    const uint32_t elapsed = ItemClock::Now() - state.m_heartFadeStartTick;
    if (d.m_plasmaGlobeStyleSet || elapsed >= kPlasmaHeartFadeMs)
        return {};
    const float t = static_cast<float>(elapsed) / static_cast<float>(kPlasmaHeartFadeMs);
    return {1.0f - t, t};
}

// While the two styles differ, a nonzero m_plasmaGlobeStyleSet is cleared and the fade starts now;
// later calls wait for 5000 ms, then set the flag and take the new style as current. If the flag
// is already 0 and the last start lies at least 5000 ms back, the new style is taken at once.
void PlasmaGlobeHeartRenderObject::AdvanceStyleFade(AvatarRenderData& d, PlasmaGlobeHeartData& state)
{
    if (d.m_plasmaGlobeStyle == d.m_plasmaGlobeStyleCurrent)
        return;
    const uint32_t now = ItemClock::Now();
    if (d.m_plasmaGlobeStyleSet) {
        d.m_plasmaGlobeStyleSet = 0;
        state.m_heartFadeStartTick = now;
    } else if (now - state.m_heartFadeStartTick >= kPlasmaHeartFadeMs) {
        d.m_plasmaGlobeStyleSet = 1;
        d.m_plasmaGlobeStyleCurrent = d.m_plasmaGlobeStyle;
    }
}

// A triangle wave, 1000 ms up and 1000 ms down. It turns on the call after an end is reached:
// rising at 990, a 16 ms step clamps to 1000, and the next one falls to 984 and returns 0.984.
// Each call takes a step, so a second call in a frame would double the pace.
float PlasmaGlobeHeartRenderObject::GlowWave(PlasmaGlobeHeartData& state)
{
    if (state.m_heartGlowValue >= kPlasmaHeartGlowPeriodMs && state.m_heartGlowRising)
        state.m_heartGlowRising = false;
    else if (state.m_heartGlowValue <= 0.0f && !state.m_heartGlowRising)
        state.m_heartGlowRising = true;
    const float step = static_cast<float>(ItemClock::DeltaMs());
    state.m_heartGlowValue =
        std::clamp(state.m_heartGlowValue + (state.m_heartGlowRising ? step : -step), 0.0f, kPlasmaHeartGlowPeriodMs);
    return std::clamp(state.m_heartGlowValue / kPlasmaHeartGlowPeriodMs, 0.0f, 1.0f);
}

// Counts down from 1000 ms and rolls a new angle at each restart. The added 0.2 and the clamp hold
// full brightness for the first 200 ms, then it sinks towards 0.2; with 500 ms left it gives 0.7.
// The countdown begins at 0, so the first call already rolls an angle.
float PlasmaGlobeHeartRenderObject::SparkFlash(PlasmaGlobeHeartData& state)
{
    state.m_heartSparkCountdown -= static_cast<float>(ItemClock::DeltaMs());
    if (state.m_heartSparkCountdown <= 0.0f) {
        state.m_heartSparkCountdown = kPlasmaHeartSparkPeriodMs;
        state.m_heartSparkAngle = static_cast<float>(RandomRangeInt(0, 361));
    }
    return std::clamp(state.m_heartSparkCountdown / kPlasmaHeartSparkPeriodMs + 0.2f, 0.0f, 1.0f);
}

void PlasmaGlobeHeartRenderObject::RenderShirt(float x, float y, int32_t, uint32_t, uint32_t clothes,
                                               bool facingLeft)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || d->IsSleepingOnListedItem())
        return;
    const std::shared_ptr<PlasmaGlobeHeartData> state = GetState(d);
    // Runs before the plain form check, so a style change is still taken up while only the bare
    // shirt is drawn.
    AdvanceStyleFade(*d, *state);
    DrawItemCell(*this, m_pSurface, m_shirtCell, {x, y}, {.size = d->m_scale, .color = clothes, .mirror = facingLeft});
    if (IsPlainForm(*d))
        return;
    const float glow = GlowWave(*state);
    const bool facing = d->m_facingLeft != 0;
    // The glow takes the new style's cell at once, without a cross-fade. Its sideways shift is the
    // scale rounded to whole pixels: 1 at scale 1.4, 2 at 1.5.
    if (const ItemCell* cell = PlasmaHeartStyleCell(m_glowFrames, d->m_plasmaGlobeStyle))
        DrawItemCell(*this, m_pGlowSurface, *cell, {x + (facing ? -1.0f : 1.0f) * std::floor(d->m_scale.x + 0.5f), y},
                     {.size = d->m_scale,
                      .color = ItemColor::WithAlphaShare(ItemColor::kWhite, glow),
                      .mirror = facing});
}

void PlasmaGlobeHeartRenderObject::DrawHeartAura(const AvatarRenderData& d, PlasmaGlobeHeartData& state,
                                                 int32_t style, float weight, float rotation)
{
    const size_t i = CycleIndex(ItemClock::Now(), kPlasmaHeartAuraPeriodMs, m_auraFrames.size());
    // RenderBehind comes here up to four times per draw, so the flag limits the roll to once per
    // pass through frame 0; another frame arms it again.
    if (i != 0) {
        state.m_heartAuraRerolled = false;
    } else if (!state.m_heartAuraRerolled) {
        state.m_heartAuraAngle2 = static_cast<float>(RandomRangeInt(0, 361));
        state.m_heartAuraAngle1 = static_cast<float>(RandomRangeInt(0, 361));
        state.m_heartAuraRerolled = true;
    }
    const ItemCell* cell = CellAt(m_auraFrames, i);
    if (!cell)
        return;
    const float size = 1.2f * d.m_scale.y;
    DrawItemCell(*this, m_pGlobeSurface, *cell, HeartAnchor(d) + CL_Vec2<float>{0.0f, -24.0f * d.m_scale.y},
                 {.size = {size, size},
                  .alignment = 1,
                  .color = StyleColor(style, weight),
                  .rotation = rotation,
                  .mirror = d.m_facingLeft != 0});
}

void PlasmaGlobeHeartRenderObject::DrawHeartSpark(const AvatarRenderData& d, const PlasmaGlobeHeartData& state,
                                                  int32_t style, float alpha)
{
    const ItemCell* cell = PlasmaHeartStyleCell(m_sparkFrames, style);
    if (!cell)
        return;
    const float size = 1.2f * d.m_scale.y;
    DrawItemCell(*this, m_pGlobeSurface, *cell, HeartAnchor(d) + CL_Vec2<float>{0.0f, -24.0f * d.m_scale.y},
                 {.size = {size, size},
                  .alignment = 1,
                  .color = ItemColor::WithAlphaShare(ItemColor::kWhite, alpha),
                  .rotation = state.m_heartSparkAngle,
                  .mirror = d.m_facingLeft != 0});
}

void PlasmaGlobeHeartRenderObject::RenderBehind(float, float, uint32_t tint)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || IsPlainForm(*d) || tint != 0)
        return;
    const std::shared_ptr<PlasmaGlobeHeartData> state = GetState(d);
    const StyleWeights weights = FadeWeights(*d, *state);
    const int32_t styles[] = {d->m_plasmaGlobeStyleCurrent, d->m_plasmaGlobeStyle};
    const float shares[] = {weights.previous, weights.current};
    for (size_t k = 0; k < 2; ++k) {
        // The previous style is drawn first, beneath the new one, and skipped outside a fade.
        // Halfway through a fade each style's two layers get 0.4 and 0.15.
        if (k == 0 && weights.previous <= 0.0f)
            continue;
        DrawHeartAura(*d, *state, styles[k], 0.8f * shares[k], state->m_heartAuraAngle1);
        DrawHeartAura(*d, *state, styles[k], 0.3f * shares[k], state->m_heartAuraAngle2);
    }
}

void PlasmaGlobeHeartRenderObject::RenderFront(float, float, uint32_t tint)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || IsPlainForm(*d) || tint != 0)
        return;
    const std::shared_ptr<PlasmaGlobeHeartData> state = GetState(d);
    // Taken once before both draws, so the countdown moves a single step and both styles flash
    // together at the same angle.
    const float flash = SparkFlash(*state);
    const StyleWeights weights = FadeWeights(*d, *state);
    if (weights.previous > 0.0f)
        DrawHeartSpark(*d, *state, d->m_plasmaGlobeStyleCurrent, weights.previous * flash);
    DrawHeartSpark(*d, *state, d->m_plasmaGlobeStyle, weights.current * flash);
}

bool PlasmaGlobeHeartRenderObject::OnEquipNewItem(AvatarRenderData*) { return false; }

// Position and cell are written after the helper on every call, so a running emitter stays on the
// anchor and picks up a new style at once.
ParticleEmitter* PlasmaGlobeHeartRenderObject::KeepHeartEmitter(const AvatarRenderData& d, int32_t effect,
                                                                 EmitterHandle& handle, bool on,
                                                                 CL_Vec2<float> offset) const
{
    ParticleEmitter* emitter = UpdateFollowEmitter(d, EmitterOwnerFor(d), effect, handle, on, offset);
    if (!emitter)
        return nullptr;
    emitter->m_vars.m_pos = HeartAnchor(d);
    emitter->m_vars.m_cell = {d.m_plasmaGlobeStyle, 0};
    return emitter;
}

void PlasmaGlobeHeartRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    if (!d)
        return;
    m_pAvatarRenderData = d;
    if (IsPlainForm(*d)) {
        OnUnequip(d);
        return;
    }
    const std::shared_ptr<PlasmaGlobeHeartData> state = GetState(d);
    const bool facing = d->m_facingLeft != 0;
    const bool punching = d->m_animState == kPlasmaHeartPunchState;
    const CL_Vec2<float> chest{2.0f * d->m_scale.y * (facing ? -1.0f : 1.0f), -16.0f * d->m_scale.y};
    // Idle and punch emitters exclude each other, while the walk emitter goes by horizontal speed
    // alone and can run beside either.
    if (ParticleEmitter* idle = KeepHeartEmitter(*d, kPlasmaHeartIdleEffect, state->m_idleEmitter, !punching, chest))
        idle->m_vars.m_interval = RandomRangeFloat(0.2f, 0.5f);
    KeepHeartEmitter(*d, kPlasmaHeartWalkEffect, state->m_walkEmitter, std::abs(d->m_velocity.x) > 0.1f, chest);
    KeepHeartEmitter(*d, kPlasmaHeartPunchEffect, state->m_punchEmitter, punching,
                     {(facing ? -2.0f : 0.0f) * d->m_scale.x, -11.0f * d->m_scale.y});
    if (ParticleEmitter* target = KeepHeartEmitter(*d, kPlasmaHeartTargetEffect, state->m_targetEmitter, punching, {}))
        target->m_vars.m_targetPos = d->m_targetPos;
}

void PlasmaGlobeHeartRenderObject::OnUnequip(AvatarRenderData* d)
{
    // Set before the null check, so a null avatar clears the pointer and the draw methods then
    // return early.
    m_pAvatarRenderData = d;
    if (!d)
        return;
    StopEmitter(GetParticles());
    const std::shared_ptr<PlasmaGlobeHeartData> state = GetState(d);
    StopTrackedEmitter(state->m_idleEmitter);
    StopTrackedEmitter(state->m_walkEmitter);
    StopTrackedEmitter(state->m_punchEmitter);
    StopTrackedEmitter(state->m_targetEmitter);
}

void PlasmaGlobeHeartRenderObject::OnEquipped(AvatarRenderData* d)
{
    // Wearing starts from stopped emitters; the next UpdateEffects turns on those that apply.
    if (d)
        OnUnequip(d);
}
