/*
 * Draws the glider in two passes and fires its bursts, with the glow position and burst flags kept
 * in a state record per avatar. UpdateEffects turns movement into bursts through two flags that
 * are set again on the ground, while RenderChest picks cells by the sign of the vertical velocity,
 * negative meaning upwards. RenderChest draws for the avatar left in m_pAvatarRenderData by
 * UpdateEffects or OnUnequip, so one of these has to store it beforehand.
 */
#include "itemrender/SummerGliderRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "avatar/NetAvatar.h"
#include "itemrender/kit/EmitterRows.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"

#include <cmath>
#include <iterator>

namespace {

constexpr int32_t kGliderItem = 11048;
constexpr int32_t kGliderLiftEffect = 792;
constexpr int32_t kGliderSideEffect = 791;
constexpr float kGliderLiftDirection = 15.0f;
constexpr float kGliderGlowStepMs = 500.0f;
constexpr float kGliderGlowKeys[] = {0.0f, 1.0f, 1.0f, 1.0f, 0.0f};

ItemCell GliderCell(CL_Vec2<float> cell) { return {static_cast<int32_t>(cell.x), static_cast<int32_t>(cell.y)}; }

}  // namespace

SummerGliderRenderObject::SummerGliderRenderObject() { Init(); }

void SummerGliderRenderObject::Init()
{
    // The id is also the key GetState uses for the per-avatar record. The slot and sheet below are
    // assigned after the base Init, so they win over whatever it set.
    m_itemId = kGliderItem;
    GenericAvatarRenderObject::Init();
    m_clothingSlot = kSlotChest;
    m_pSurface = LoadItemSheet("game/player_cosmetics2.hxtex");
}

std::shared_ptr<SummerGlinderRenderData> SummerGliderRenderObject::GetState(AvatarRenderData* d) const
{
    return d->GetOrCreateState<SummerGlinderRenderData>(m_itemId);
}

// Blends between neighbouring keys, 500 ms each, so a full round takes 2.5 s: up, two steps at
// full, down, then one dark step from the last 0 to the first. At key 0 after 250 ms the result is
// 0.5; at key 3 after 125 ms it is 0.75. Progress comes from the clock, so calling this in both
// passes of a frame does not speed it up.
float SummerGliderRenderObject::GlowLevel(SummerGlinderRenderData& state)
{
    const int32_t now = static_cast<int32_t>(ItemClock::Now());
    constexpr int32_t keys = static_cast<int32_t>(std::size(kGliderGlowKeys));
    if (state.m_glowTick == -1)
        state.m_glowTick = now;
    // A long gap moves on by one key only and restarts its time at now, which keeps the blend
    // fraction below 1 instead of overshooting.
    if (now >= state.m_glowTick + static_cast<int32_t>(kGliderGlowStepMs)) {
        state.m_glowTick = now;
        state.m_glowIndex = (state.m_glowIndex + 1) % keys;
    }
    // Keeps the array read in range even if the stored index is not.
    const int32_t index = state.m_glowIndex >= 0 && state.m_glowIndex < keys ? state.m_glowIndex : 0;
    const float from = kGliderGlowKeys[index];
    const float to = kGliderGlowKeys[(index + 1) % keys];
    return from + (to - from) * static_cast<float>(now - state.m_glowTick) / kGliderGlowStepMs;
}

void SummerGliderRenderObject::RenderChest(float x, float y, int32_t, uint32_t clothes, bool facingLeft, bool,
                                           bool firstPass)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    const std::shared_ptr<SummerGlinderRenderData> state = GetState(d);
    // The low byte is the alpha: 225 and up counts as opaque, and so does a colour of 0, which
    // carries no tint.
    const bool opaque = clothes == 0 || (clothes & 0xFF) >= 225;
    if (opaque)
        state->m_lastColor = static_cast<int32_t>(clothes);
    const float vy = d->m_velocity.y;
    // A translucent avatar gets no glow unless it is drawn as a pet, and vertical movement hides
    // the glow for everyone.
    const bool glows = vy == 0.0f && (opaque || d->m_drawnAsPet);
    const float s = facingLeft ? -1.0f : 1.0f;
    const CellDraw how{.size = m_scale, .color = clothes, .mirror = facingLeft};
    CellDraw glow = how;
    // A colour of 0 is swapped for white first, since giving it just an alpha would leave black.
    // Rounding up turns a level of 0.5 into alpha 128.
    if (glows)
        glow.color = ItemColor::WithAlpha(ItemColor::OrWhite(clothes),
                                          static_cast<uint32_t>(std::ceil(GlowLevel(*state) * 255.0f)));
    // The first pass draws only the front part, 23 units towards the facing side. The second draws
    // the base and then the back part over it, 8 units the other way.
    if (firstPass) {
        const CL_Vec2<float> cell = vy > 0.0f ? m_fallFrontCell : vy < 0.0f ? m_riseFrontCell : m_restFrontCell;
        const CL_Vec2<float> at{x + 23.0f * d->m_scale.x * s, y};
        DrawItemCell(*this, m_pSurface, GliderCell(cell), at, how);
        if (glows)
            DrawItemCell(*this, m_pSurface, GliderCell(m_frontGlowCell), at, glow);
        return;
    }
    DrawItemCell(*this, m_pSurface, GliderCell(m_baseCell), {x, y}, how);
    const CL_Vec2<float> cell = vy > 0.0f ? m_fallBackCell : vy < 0.0f ? m_riseBackCell : m_restBackCell;
    const CL_Vec2<float> at{x - 8.0f * d->m_scale.x * s, y};
    DrawItemCell(*this, m_pSurface, GliderCell(cell), at, how);
    if (glows)
        DrawItemCell(*this, m_pSurface, GliderCell(m_backGlowCell), at, glow);
}

// Starts six effects: the object's own emitter aimed up and to the right, a separate burst aimed
// up and to the left, and four side sparks. Only the first is stopped by OnUnequip.
void SummerGliderRenderObject::LiftBurst(AvatarRenderData& d)
{
    const CL_Vec2<float> p = d.m_pos;
    ParticleEmitter& chest = GetParticles();
    chest.Setup(kGliderLiftEffect, {}, 0.0f, false);
    chest.m_vars.m_targetPos = {p.x + 20.0f * m_scale.x, p.y - 30.0f * m_scale.y};
    chest.m_vars.m_value = kGliderLiftDirection;
    if (ParticleEmitter* lift = StartBurst(EmitterOwnerFor(d), kGliderLiftEffect, p, 0.0f))
        lift->m_vars.m_targetPos = {p.x - 20.0f * m_scale.x, p.y - 30.0f * m_scale.y};
    // Each side value, 0 and then 1, gets one spark at either horizontal offset.
    for (int32_t side = 0; side < 2; ++side) {
        for (const float ox : {-16.0f, 16.0f}) {
            if (ParticleEmitter* spark = StartBurst(EmitterOwnerFor(d), kGliderSideEffect, p, 0.0f)) {
                spark->m_vars.m_offset = {ox, -8.0f};
                spark->m_vars.m_value = static_cast<float>(side);
            }
        }
    }
}

void SummerGliderRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    m_pAvatarRenderData = d;
    if (!d)
        return;
    const std::shared_ptr<SummerGlinderRenderData> state = GetState(d);
    const float vy = d->m_velocity.y;
    const bool airborne = vy != 0.0f && !d->m_onGround;
    const bool doubleJump = d->m_pNetAvatar && d->m_pNetAvatar->m_bItemJump;
    // The first airborne update uses up the flag whether or not it bursts, so walking off a ledge
    // (positive velocity) disarms it silently and a later rise in the same flight gives no
    // take-off burst.
    if (airborne && state->m_armed) {
        if (vy < 0.0f)
            LiftBurst(*d);
        state->m_armed = false;
    } else if (doubleJump && state->m_doubleArmed) {
        // Clearing both flags limits this to one double-jump burst until the ground is touched
        // again.
        LiftBurst(*d);
        state->m_armed = false;
        state->m_doubleArmed = false;
    } else if (d->m_onGround) {
        // Runs on each grounded update that reaches this branch, ending the lift effect on
        // landing.
        OnUnequip(d);
        state->m_armed = true;
        state->m_doubleArmed = true;
    }
}

void SummerGliderRenderObject::OnUnequip(AvatarRenderData* d)
{
    // Stored even when null, which makes a following RenderChest return early.
    m_pAvatarRenderData = d;
    if (d)
        StopEmitter(GetParticles());
}

void SummerGliderRenderObject::OnEquipped(AvatarRenderData* d)
{
    if (d)
        OnUnequip(d);
}
