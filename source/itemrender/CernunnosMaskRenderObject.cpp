/*
 * Draws a hat with glow layers behind and in front of it, and runs a set of emitters whose look
 * depends on two variant numbers from the server. The first number colours the glows and the glow
 * and punch particles; the second tints the hat and picks the slot and walk effects. Update
 * advances the frames and glow strength in a per-avatar State, which the render methods read.
 * UpdateEmitters is the one place that starts and stops particles, and both UpdateEffects and
 * OnUnequip go through it.
 */
#include "itemrender/CernunnosMaskRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "avatar/NetAvatar.h"
#include "avatar/PetRenderData.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "itemrender/kit/PetCompanion.h"
#include "items/ItemInfo.h"
#include "items/ItemInfoManager.h"
#include "items/ItemsAccess.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"

#include "engine/renderer/Surface.h"
#include "engine/util/MathUtils.h"

namespace {

// What each variant (1..4) gives; any other variant gives the first row of zeros.
struct MaskVariantRow {
    // Packed colours hold blue, green, red and alpha from the highest byte down: in 0xAC76FFE1 red
    // is FF, or 1.0, and blue is AC, 172 / 255 = 0.6745, matching the particle colour of the same
    // row.
    uint32_t glowColor;
    // Alpha is 0 here because RenderFront puts in the current glow strength.
    uint32_t frontGlowColor;
    ParticleColor particles;
    int32_t slotEffect;
    int32_t walkEffect;
};
constexpr MaskVariantRow kMaskVariants[] = {
    {0, 0, {1.0f, 1.0f, 1.0f}, 0, 0},
    {0xAC76FFE1, 0xAC76FF00, {1.0f, 0.462745f, 0.67451f}, 690, 693},
    {0x506F1EE1, 0x506F1E00, {0.117647f, 0.435294f, 0.313726f}, 652, 657},
    {0x147EECE1, 0x147EEC00, {0.92549f, 0.494118f, 0.0784314f}, 691, 694},
    {0xA47662E1, 0xA4766200, {0.384314f, 0.462745f, 0.643137f}, 689, 692},
};
constexpr uint32_t kMaskDefaultVariant = 2;

bool IsMaskVariant(uint32_t variant) { return variant >= 1 && variant <= 4; }
// Server values are not limited to the table, so the index is checked first: 5 falls back to row 0
// instead of reading past the end.
const MaskVariantRow& MaskVariant(uint32_t variant) { return kMaskVariants[IsMaskVariant(variant) ? variant : 0]; }

// The server's (colour, effect) variants of the avatar, (2, 2) without a networked avatar.
std::pair<uint32_t, uint32_t> MaskVariants(const AvatarRenderData& d)
{
    if (!d.m_pNetAvatar)
        return {kMaskDefaultVariant, kMaskDefaultVariant};
    return {d.m_pNetAvatar->m_serverValues.cernuousMaskA, d.m_pNetAvatar->m_serverValues.cernuousMaskB};
}

constexpr ItemCell kMaskFrontGlow[] = {{4, 2}, {5, 2}, {6, 2}, {7, 2}};
// The repeated {3, 3} holds that cell for two periods. With nine entries against the front's four,
// the two glows drift in and out of step.
constexpr ItemCell kMaskBehindGlow[] = {{0, 3}, {1, 3}, {2, 3}, {3, 3}, {3, 3}, {4, 3}, {5, 3}, {6, 3}, {7, 3}};
constexpr uint32_t kMaskGlowPeriodMs = 200;
constexpr float kMaskGlowMax = 2.0f;
constexpr HideTerms kMaskGlowHidden = kHidePlainForm | kHideOverrideState | kHideDeviceShirt;
// The hat takes its variant's tint only above this alpha (the other layers use 224).
constexpr uint32_t kMaskTintAlpha = 225;

// One row per entry of State's m_glowSlots, matched by index. The loops run over the slots, so
// this table needs at least as many rows, and kMaskPunchEffects likewise for m_punchSlots.
struct MaskGlowEmitter {
    int32_t effect;
    float interval;
    float punchInterval;
};
constexpr MaskGlowEmitter kMaskGlowEmitters[] = {{655, 1.5f, 0.5f}, {656, 0.5f, 0.2f}};
constexpr std::array<int32_t, 2> kMaskPunchEffects{653, 654};

}  // namespace

CernunnosMaskRenderObject::CernunnosMaskRenderObject() : GenericAvatarRenderObject(kSlotHat, 10674)
{
    if (!m_pItemInfo) {
        if (const ItemInfoManager* items = GetItemInfoManager())
            m_pItemInfo = items->GetItemOrFallback(m_itemId);
    }
    m_frontGlowCells.assign(std::begin(kMaskFrontGlow), std::end(kMaskFrontGlow));
    m_behindGlowCells.assign(std::begin(kMaskBehindGlow), std::end(kMaskBehindGlow));
}

// Needs a non-null record. Callers bind a reference to the result and drop the pointer, so the
// record has to keep the State alive.
std::shared_ptr<CernunnosMaskRenderObject::State> CernunnosMaskRenderObject::GetState(AvatarRenderData* d) const
{
    return d->GetOrCreateState<State>(m_itemId);
}

void CernunnosMaskRenderObject::Init()
{
    GenericAvatarRenderObject::Init();
    m_glowTexture = LoadItemSheet("game/io_phari.hxtex");
}

void CernunnosMaskRenderObject::Update()
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    State& state = *GetState(d);
    const uint32_t now = ItemClock::Now();
    state.m_frontFrame = static_cast<int32_t>(CycleIndex(now, kMaskGlowPeriodMs, m_frontGlowCells.size()));
    state.m_behindFrame = static_cast<int32_t>(CycleIndex(now, kMaskGlowPeriodMs, m_behindGlowCells.size()));
    const float delta = ItemClock::DeltaSeconds();
    // Strength climbs by one per second of punching up to 2 and falls at the same rate afterwards,
    // so a full glow takes 2 s to build and 2 s to fade.
    state.m_glow = d->m_animState == kAnimPunch ? std::min(state.m_glow + delta, kMaskGlowMax)
                                                : std::max(state.m_glow - delta, 0.0f);
    GenericAvatarRenderObject::Update();
}

// Reads the record unchecked, so callers test it first. A seated avatar uses the seat position and
// ignores drop.
CL_Vec2<float> CernunnosMaskRenderObject::GlowPosition(float x, float y, float drop) const
{
    const AvatarRenderData& d = *m_pAvatarRenderData;
    if (!d.m_isSeated)
        return {x, y + drop * m_scale.y};
    const CL_Vec2<float> seat = d.GetSeatPosition();
    return {seat.x - 6.0f * m_scale.x, seat.y};
}

void CernunnosMaskRenderObject::DrawGlow(SurfaceAnim* sheet, const std::vector<ItemCell>& cells, int32_t frame,
                                         CL_Vec2<float> at, uint32_t color, uint32_t tint)
{
    // The blend mode holds until this object goes out of scope, so it must be a named local that
    // outlives the draw.
    ScopedBlendMode premultiplied(sheet, Surface::kBlendPremultipliedAlpha);
    if (!ItemColor::PassShowsEffects(tint))
        return;
    if (const ItemCell* cell = CellAt(cells, static_cast<size_t>(std::max(frame, 0))))
        DrawItemCell(*this, sheet, *cell, at,
                     {.size = m_scale, .color = color, .mirror = m_pAvatarRenderData->m_facingLeft != 0});
}

void CernunnosMaskRenderObject::RenderBehind(float x, float y, uint32_t tint)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    // This layer needs the punch itself and vanishes when it ends, whereas the front glow fades
    // out with m_glow.
    if (!m_glowTexture || !d || IsItemHidden(*d, kMaskGlowHidden) || d->m_animState != kAnimPunch)
        return;
    const uint32_t color = MaskVariant(MaskVariants(*d).first).glowColor;
    DrawGlow(m_glowTexture, m_behindGlowCells, GetState(d)->m_behindFrame, GlowPosition(x, y, 25.0f), color, tint);
}

void CernunnosMaskRenderObject::RenderFront(float x, float y, uint32_t tint)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!m_glowTexture || !d || IsItemHidden(*d, kMaskGlowHidden))
        return;
    const State& state = *GetState(d);
    // Halving brings the 0 to 2 range down to 0 to 1: a strength of 0.5 gives 255 * 0.25 = 63.75,
    // cut to 63.
    const uint32_t alpha = static_cast<uint32_t>(Lerp(0.0f, 255.0f, state.m_glow * 0.5f));
    const uint32_t base = MaskVariant(MaskVariants(*d).first).frontGlowColor;
    // A zero colour stays fully zero. Giving it an alpha would turn the layer for an unknown
    // variant into black instead of nothing.
    const uint32_t color = base == 0 ? 0 : ItemColor::WithAlpha(base, alpha);
    DrawGlow(m_glowTexture, m_frontGlowCells, state.m_frontFrame, GlowPosition(x, y, 9.0f), color, tint);
}

void CernunnosMaskRenderObject::RenderHat(float x, float y, int32_t, uint32_t clothes, bool facingLeft)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || !m_pSurface || !m_pItemInfo)
        return;
    const uint32_t effectVariant = MaskVariants(*d).second;
    // The comparison is strict: alpha 255 takes the tint, 225 keeps the colour passed in. The tint
    // replaces the alpha too, with the 225 stored in the table.
    if ((clothes & 0xFF) > kMaskTintAlpha && IsMaskVariant(effectVariant))
        clothes = MaskVariant(effectVariant).glowColor;
    if (d->m_animState != kAnimPunch || IsPlainForm(*d)) {
        DrawItemCell(*this, m_pSurface, {m_pItemInfo->textureX, m_pItemInfo->textureY}, {x, y - 16.0f * m_scale.y},
                     {.size = m_scale, .color = clothes, .mirror = facingLeft});
        return;
    }
    // The steady cell goes first so that the pulsing one lies over it.
    DrawPunchHatCell(x, y, clothes, facingLeft, false);
    DrawPunchHatCell(x, y, clothes, facingLeft, true);
}

// The two punch cells follow the normal one on the sheet: for textureX 4 they are 5, steady, and
// 6, pulsing. The steady cell keeps the alpha of the given colour; the pulsing one replaces it
// with a value that swings between 0 and 255. Needs m_pItemInfo, which RenderHat has checked.
void CernunnosMaskRenderObject::DrawPunchHatCell(float x, float y, uint32_t color, bool facingLeft, bool pulsing)
{
    const uint32_t alpha =
        pulsing ? static_cast<uint32_t>(ToUnitRange(ItemClock::PulseGame(1000)) * 255.0f) : (color & 0xFF);
    DrawItemCell(*this, m_pSurface, {m_pItemInfo->textureX + 1 + (pulsing ? 1 : 0), m_pItemInfo->textureY},
                 {x, y - 16.0f * m_scale.y},
                 {.size = m_scale, .color = ItemColor::WithAlpha(color, alpha), .mirror = facingLeft});
}

void CernunnosMaskRenderObject::UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000,
                                              bool tick50)
{
    GenericAvatarRenderObject::UpdateEffects(d, tick300, tick100, tick2000, tick50);
    // Hiding goes through the same stop path as taking the hat off, so no emitter keeps running on
    // a hidden avatar.
    if (d)
        UpdateEmitters(d, !IsItemHidden(*d, kHidePlainForm | kHideDeviceShirt));
}

void CernunnosMaskRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (d)
        UpdateEmitters(d, false);
}

// Keeps one punch emitter alive at the given point. A newly started one gets its colour on the
// next call, since this one returns right after starting it.
void CernunnosMaskRenderObject::UpdateVariantEmitter(EmitterOwner owner, CL_Vec2<float> at, EmitterHandle& handle,
                                                     int32_t effect, uint32_t variant)
{
    ParticleEmitter* emitter = TrackedEmitter(handle, effect);
    if (!emitter) {
        handle = StartItemEmitter(owner, effect, at, 0.0f);
        return;
    }
    if (!emitter->m_bActive)
        emitter->Setup(effect, at, 0.0f, false);
    emitter->m_vars.m_pos = at;
    emitter->m_vars.m_bCountBursts = false;
    if (IsMaskVariant(variant)) {
        emitter->m_vars.m_color = MaskVariant(variant).particles;
    } else {
        // An unknown variant has no colour, so the emitter is left with no bursts to give. The
        // counting flag must be on for that, which is why it overrides the false set above.
        emitter->m_vars.m_burstsLeft = 0;
        emitter->m_vars.m_bCountBursts = true;
    }
}

// Brings all emitters in line with the avatar's current state. The order matters: the resting
// values are written first, and the punch branch at the end overrides them, so the first call
// after a punch restores them without any extra bookkeeping.
void CernunnosMaskRenderObject::UpdateEmitters(AvatarRenderData* d, bool active)
{
    State& state = *GetState(d);
    ParticleEmitter& hat = GetParticles();
    if (!active) {
        StopEmitter(hat);
        for (size_t i = 0; i < state.m_glowSlots.size(); ++i)
            StopTrackedEmitter(state.m_glowSlots[i]);
        for (size_t i = 0; i < state.m_punchSlots.size(); ++i)
            StopTrackedEmitter(state.m_punchSlots[i]);
        StopTrackedEmitter(state.m_walkSlot);
        return;
    }
    if (!ItemParticles())
        return;
    const auto [colorVariant, effectVariant] = MaskVariants(*d);
    const MaskVariantRow& effects = MaskVariant(effectVariant);
    const MaskVariantRow& colors = MaskVariant(colorVariant);
    const bool walking = d->m_velocity.x != 0.0f && d->m_animState == kAnimWalk;
    CL_Vec2<float> at{d->m_pos.x, d->m_pos.y - 2.0f * m_scale.y};
    if (d->m_isSeated) {
        const CL_Vec2<float> seat = d->GetSeatPosition();
        at = {seat.x - 6.0f * m_scale.x * m_scale.y, seat.y - 5.0f * m_scale.y};
    }
    // The effect last set up is remembered in the State, so a changed variant restarts the emitter
    // while an unchanged one is not reset on each call.
    if (!hat.m_bActive || state.m_slotEffect != effects.slotEffect) {
        StopEmitter(hat);
        hat.Setup(effects.slotEffect, at, 0.0f, false);
        state.m_slotEffect = effects.slotEffect;
    }
    hat.m_vars.m_bSpeedScale = false;
    for (size_t i = 0; i < state.m_glowSlots.size(); ++i) {
        const MaskGlowEmitter& glow = kMaskGlowEmitters[i];
        ParticleEmitter* emitter = TrackedEmitter(state.m_glowSlots[i], glow.effect);
        // An emitter still in its slot but no longer active is set up again in place; a new one is
        // started only when the slot has none.
        if (emitter && !emitter->m_bActive)
            emitter->Setup(glow.effect, at, 0.0f, false);
        if (!emitter && colorVariant <= 4)
            emitter = KeepTrackedEmitter(state.m_glowSlots[i], glow.effect, EmitterOwnerFor(*d), at, 0.0f);
        if (!emitter)
            continue;
        emitter->m_vars.m_pos = at;
        emitter->m_vars.m_interval = glow.interval;
        // Marks the resting interval. The punch branch looks for a value below 1 before it
        // shortens the interval, so the first glow emitter goes from 1.5 to 0.5 s within the same
        // call.
        emitter->m_vars.m_value = 0.0f;
        // A variant without a colour silences the emitter by giving it empty bursts, without
        // stopping it.
        emitter->m_vars.m_particlesPerBurst = IsMaskVariant(colorVariant) ? 1 : 0;
        if (IsMaskVariant(colorVariant))
            emitter->m_vars.m_color = colors.particles;
    }
    // Looked up by the effect it was started with, not the one now wanted, so that a change of
    // variant can be noticed below.
    ParticleEmitter* walk = TrackedEmitter(state.m_walkSlot, state.m_walkEffect);
    if (walking) {
        if (walk && !walk->m_bActive && colorVariant != 0)
            walk->Setup(effects.walkEffect, at, 0.0f, false);
        // Clearing the pointer after the stop leads into the next block, which starts the new
        // variant's effect in the same slot.
        if (walk && walk->m_bActive && state.m_walkEffect != effects.walkEffect) {
            walk->Stop();
            walk = nullptr;
        }
        if (!walk) {
            // Stored before the start, because the next call finds the emitter by this number.
            state.m_walkEffect = effects.walkEffect;
            walk = KeepTrackedEmitter(state.m_walkSlot, state.m_walkEffect, EmitterOwnerFor(*d), at, 0.0f);
        }
        if (walk) {
            walk->m_vars.m_pos = at;
            walk->m_vars.m_bCountBursts = false;
            walk->m_vars.m_blendMode = 0;
            // The variant shows through the choice of effect here, so the colour stays white.
            walk->m_vars.m_color = {1.0f, 1.0f, 1.0f};
        }
    } else if (walk) {
        // Bursts are counted once walking stops, so the emitter can run out by itself and is not
        // cut off; walking again switches the counting off.
        walk->m_vars.m_bCountBursts = true;
    }
    if (d->m_animState == kAnimPunch) {
        hat.m_vars.m_bSpeedScale = true;
        hat.m_vars.m_speedScale = 2.0f;
        for (size_t i = 0; i < state.m_glowSlots.size(); ++i) {
            ParticleEmitter* emitter = TrackedEmitter(state.m_glowSlots[i], kMaskGlowEmitters[i].effect);
            if (!emitter)
                continue;
            emitter->m_vars.m_pos = at;
            if (emitter->m_vars.m_value < 1.0f) {
                emitter->m_vars.m_interval = kMaskGlowEmitters[i].punchInterval;
                emitter->m_vars.m_value = 1.0f;
            }
        }
        for (size_t i = 0; i < state.m_punchSlots.size(); ++i)
            UpdateVariantEmitter(EmitterOwnerFor(*d), at, state.m_punchSlots[i], kMaskPunchEffects[i], colorVariant);
    } else {
        // As with walking, the punch emitters are left to run out. UpdateVariantEmitter turns the
        // counting off again if another punch starts while they are still tracked.
        for (size_t i = 0; i < state.m_punchSlots.size(); ++i) {
            if (ParticleEmitter* punch = TrackedEmitter(state.m_punchSlots[i], kMaskPunchEffects[i]))
                punch->m_vars.m_bCountBursts = true;
        }
    }
}
