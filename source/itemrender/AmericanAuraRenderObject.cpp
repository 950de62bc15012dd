/*
 * Draws an aura behind the avatar in layers: a mirrored pair of flashes, a cycling cell, and a
 * glow cell on top whose opacity pulses. UpdateEffects starts the glow and its emitter on a punch
 * or an item jump. Update starts and stops the flash and turns the start times into a cell, an
 * opacity and a flash frame, which RenderBackBehind then draws. The timers and edge flags are kept
 * with the avatar, but the cell to draw sits in this object, so Update must run for an avatar
 * before it is drawn.
 */
#include "itemrender/AmericanAuraRenderObject.h"

#include "avatar/AvatarGeometry.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "avatar/NetAvatar.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "itemrender/kit/MirroredPair.h"
#include "items/ItemInfo.h"
#include "source/particles/EmitterBindings.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"

#include "engine/util/MathUtils.h"

namespace {

// At 100 ms a step, cells 0 to 7 take 800 ms, then the ten repeats of cell 0 hold the aura still
// for a second.
constexpr ItemCell kAuraCycleCells[] = {{0, 6}, {1, 6}, {2, 6}, {3, 6}, {4, 6}, {5, 6}, {6, 6}, {7, 6}, {0, 6},
                                        {0, 6}, {0, 6}, {0, 6}, {0, 6}, {0, 6}, {0, 6}, {0, 6}, {0, 6}, {0, 6}};
constexpr ItemCell kAuraFlashCells[] = {{10, 6}, {11, 6}, {12, 6}, {13, 6}, {14, 6}, {12, 6}, {11, 6}, {10, 6}};
constexpr int32_t kAuraGlowColumn = 8;
constexpr uint32_t kAuraGlowMs = 800;

}  // namespace

AmericanAuraRenderObject::AmericanAuraRenderObject() : GenericAvatarRenderObject(kSlotBack, 11352) { Init(); }

// Needs a non-null avatar. Callers keep a plain reference to the result, so they rely on the
// avatar holding the state alive.
std::shared_ptr<AmericanAuraRenderObject::State> AmericanAuraRenderObject::GetState(AvatarRenderData* d) const
{
    return d->GetOrCreateState<State>(m_itemId);
}

void AmericanAuraRenderObject::Init()
{
    GenericAvatarRenderObject::Init();
    if (SurfaceAnim* aura = LoadItemExtraSheet(m_pItemInfo, 64, 64)) {
        m_pSurface = aura;
        // One entry is enough, because Update overwrites this cell and leaves m_frame at 0 instead
        // of stepping through a list.
        m_frames.assign(1, kAuraCycleCells[0]);
        m_frame = 0;
    }
}

void AmericanAuraRenderObject::StartFlash(bool on)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    // An item jump leaves the flash as it was. Update still marks the avatar airborne, so no flash
    // follows later in the same jump.
    if (d->m_pNetAvatar && d->m_pNetAvatar->m_bItemJump)
        return;
    State& state = *GetState(d);
    state.m_flashStart = ItemClock::Now();
    state.m_flashActive = on;
    state.m_flashRow = 0;
}

void AmericanAuraRenderObject::StartGlow(bool on)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    State& state = *GetState(d);
    state.m_glowActive = on;
    state.m_glowStart = ItemClock::Now();
    // A hidden item still gets its glow timer, but its emitter stays off.
    if (ParticleManager* particles = ItemParticles())
        particles->SetEmitterActive(state.m_handle, on && !IsItemHidden(*d, kCommonHideTest), {}, EmitterOwnerFor(*d));
}

void AmericanAuraRenderObject::Update()
{
    GenericAvatarRenderObject::Update();
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    State& state = *GetState(d);
    const uint8_t a = d->m_animState;
    const uint32_t now = ItemClock::Now();
    if (a == kAnimAir && !state.m_wasAirborne)
        StartFlash(true);
    else if (d->m_onGround)
        StartFlash(false);
    if (state.m_glowActive) {
        state.m_cellIndex = 0;
        const uint32_t elapsed = now - state.m_glowStart;
        state.m_glowAlpha = ToUnitRange(ItemClock::Pulse(1000, elapsed));
        if (elapsed >= kAuraGlowMs) {
            // A punch still going after 800 ms switches the emitter off and on again and starts
            // another 800 ms round. Without one, StartGlow(false) ends the glow and the emitter
            // together.
            if (a == kAnimPunch) {
                if (ParticleManager* particles = ItemParticles())
                    particles->SetEmitterActive(state.m_handle, false, {});
            }
            StartGlow(a == kAnimPunch);
        }
    } else {
        state.m_glowAlpha = 0.0f;
        state.m_cellIndex = static_cast<int32_t>(CycleIndex(now, 100, std::size(kAuraCycleCells)));
    }
    if (state.m_flashActive) {
        // Frames 0 to 2 play once in the first 240 ms; from then on row 3 makes the flash loop
        // over cells 3 to 5. At 400 ms the frame is 5, giving 5 % 3 + 3 = 5; at 480 ms it is 6,
        // giving cell 3 again.
        state.m_flashFrame = static_cast<int32_t>((now - state.m_flashStart) / 80);
        state.m_flashRow = state.m_flashFrame >= 3 ? 3 : 0;
    }
    if (m_frames.empty())
        m_frames.push_back(kAuraCycleCells[0]);
    m_frames[0] = kAuraCycleCells[static_cast<size_t>(state.m_cellIndex)];
    m_frame = 0;
    state.m_wasAirborne = a == kAnimAir;
}

void AmericanAuraRenderObject::UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000,
                                             bool tick50)
{
    GenericAvatarRenderObject::UpdateEffects(d, tick300, tick100, tick2000, tick50);
    if (!d)
        return;
    if (IsItemHidden(*d, kCommonHideTest)) {
        OnUnequip(d);
        return;
    }
    const CL_Vec2<float> offset{2.0f, d->GetBodyYOffset(true) - 4.0f};
    State& state = *GetState(d);
    const bool boosted = d->m_animState == kAnimAir && d->m_pNetAvatar && d->m_pNetAvatar->m_bItemJump;
    const CL_Vec2<float> anchor = DefaultAnchorPosition(*d);
    // A punch starts the glow on its first update, by comparison with m_wasPunching. An item jump
    // restarts it on each update, so its 800 ms run out only after the jump ends.
    if (boosted || (d->m_animState == kAnimPunch && !state.m_wasPunching))
        StartGlow(true);
    if (ParticleManager* particles = ItemParticles()) {
        particles->ApplyEmitterVars(state.m_handle, MakeAvatarEmitterBinding(*d, {}));
        const CL_Vec2<float> at = anchor + offset;
        // Set after the avatar binding, so that this offset position is the one that remains.
        particles->ApplyEmitterVars(state.m_handle, [at](ParticleEmitterVars& vars) { vars.m_pos = at; });
    }
    state.m_wasPunching = d->m_animState == kAnimPunch;
}

void AmericanAuraRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    ParticleManager* particles = ItemParticles();
    if (d && particles)
        particles->SetEmitterActive(GetState(d)->m_handle, false, {});
}

void AmericanAuraRenderObject::DrawFlash(float x, float y, uint32_t color)
{
    AvatarRenderData& d = *m_pAvatarRenderData;
    const State& state = *GetState(&d);
    if (!state.m_flashActive)
        return;
    const size_t index = static_cast<size_t>(std::max(state.m_flashFrame, 0) % 3 + state.m_flashRow);
    // When falling, the flash is turned upside down and moved up by one scaled cell height of 64,
    // so it trails above the avatar.
    const bool flip = d.m_velocity.y >= 0.2f;
    const CL_Vec2<float> at{x, flip ? y - 64.0f * d.m_scale.y : y};
    DrawMirroredPair(*this, m_pSurface, kAuraFlashCells[index], at, d.m_scale, {.span = 32.0f},
                     {.size = m_scale, .alignment = 1, .color = color, .flipY = flip});
}

void AmericanAuraRenderObject::RenderBackBehind(float x, float y, int32_t, uint32_t clothes, bool facingLeft)
{
    if (!m_pAvatarRenderData || m_frames.empty())
        return;
    const ItemCell cell = m_frames[0];
    DrawFlash(x, y, clothes);
    DrawItemCell(*this, m_pSurface, cell, {x, y}, {.size = m_scale, .color = clothes, .mirror = facingLeft});
    // The glow shares the aura's row and is drawn last, over it. Outside a glow its opacity share
    // is 0.
    DrawItemCell(*this, m_pSurface, {kAuraGlowColumn, cell.y}, {x, y},
                 {.size = m_scale,
                  .color = ItemColor::WithAlphaShare(clothes, GetState(m_pAvatarRenderData)->m_glowAlpha),
                  .mirror = facingLeft});
}
