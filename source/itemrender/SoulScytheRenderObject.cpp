/*
 * Draws a hand item as a blade cell and a pulsing glow cell with the front arm over them, and
 * drives three emitters on the avatar. The two cells are placed from the avatar's own position,
 * seat and scale, while the arm uses the coordinates passed to RenderHandItem. Emitter handles
 * live in a State fetched by avatar and item id, so UpdateEffects and OnUnequip act on the same
 * handles. Drawing does not touch that state.
 */
#include "itemrender/SoulScytheRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "itemrender/kit/ArmPainter.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "itemrender/kit/KeyframeCurve.h"
#include "source/particles/EmitterBindings.h"
#include "source/particles/ParticleManager.h"

#include "engine/util/RandomUtils.h"

#include <cmath>

namespace {

constexpr int32_t kScytheItem = 11006;
constexpr uint32_t kScytheWornFlag = 0x4;
constexpr float kScytheArmAngle = 90.0f;
constexpr uint32_t kScytheGlowPeriodMs = 2500;
// Render mode 5 lifts the scythe by five pixels.
constexpr int32_t kScytheRaisedMode = 5;
constexpr float kScytheLift = -22.5f;
constexpr float kScytheRaisedLift = -27.5f;
constexpr float kScytheMovingSpeed = 0.1f;
constexpr float kScytheBobRange = 4.0f;
constexpr float kScytheMinInterval = 0.05f;
constexpr float kScytheMaxInterval = 0.1f;
// Seats whose picture moves the scythe.
constexpr uint32_t kScytheSeatA = 1604;
constexpr uint32_t kScytheSeatB = 1600;

// Fades in over the first quarter of the cycle, holds for half of it and fades out.
const KeyframeCurve& ScytheGlowCurve()
{
    static const KeyframeCurve curve(
        {{0.0f, 0.0f}, {0.25f, 1.0f}, {0.5f, 1.0f}, {0.75f, 1.0f}, {1.0f, 0.0f}}, false);
    return curve;
}

float ScytheGlow()
{
    // The fraction of the cycle count is the place on the curve: at 6000 ms, 6000 / 2500 = 2.4
    // leaves 0.4, inside the full-strength hold. The phase comes from the clock alone, so no
    // per-avatar timer is kept.
    const float cycles = static_cast<float>(ItemClock::Now()) / static_cast<float>(kScytheGlowPeriodMs);
    return EvaluateKeyframeCurve(ScytheGlowCurve(), cycles - std::floor(cycles), true);
}

}  // namespace

SoulScytheRenderObject::SoulScytheRenderObject() : GenericAvatarRenderObject(kSlotHand, kScytheItem) { Init(); }

// Dereferences `d` without a test, so callers check it for null first.
std::shared_ptr<SoulScytheRenderObject::State> SoulScytheRenderObject::GetState(AvatarRenderData* d) const
{
    return d->GetOrCreateState<State>(m_itemId);
}

void SoulScytheRenderObject::Init()
{
    // Left without the item's own sheet, so the generic update comes back here every frame; the
    // scythe's sheet is looked up only until it has loaded.
    m_wornObjectFlags |= kScytheWornFlag;
    if (!m_pScytheSurface)
        m_pScytheSurface = LoadItemSheet("game/wn_zod.hxtex");
}

// Needs a served avatar; RenderHandItem tests for one before calling. Blade and glow both pass
// through here, which keeps them exactly on top of each other.
void SoulScytheRenderObject::DrawScytheLayer(CL_Vec2<float> cell, uint32_t color)
{
    const AvatarRenderData& d = *m_pAvatarRenderData;
    CL_Vec2<float> base = d.m_pos;
    float dx = 0.0f;
    // Without a renderer the normal lift applies.
    float dy = m_pAvatarRenderer && m_pAvatarRenderer->IsRenderModeActive(kScytheRaisedMode) ? kScytheRaisedLift
                                                                                            : kScytheLift;
    if (d.m_isSeated) {
        base = d.GetSeatPosition();
        // The seat corrections add up. On seat 1600 facing left, dx is 5 - 6 = -1 and dy from the
        // normal lift is -22.5 + 2 - 1 = -21.5; facing right, dx is -5 - 6 = -11. On seat 1604, dx
        // is -6 - 6 = -12.
        const uint32_t seat = d.m_anchorTileItem;
        if (seat == kScytheSeatA)
            dx = -6.0f;
        if (seat == kScytheSeatB) {
            dy += 2.0f;
            dx += d.m_facingLeft ? 5.0f : -5.0f;
        }
        dy -= 1.0f;
        dx -= 6.0f;
    } else if (d.IsSleepingOnListedItem()) {
        base = d.GetSeatPosition();
        dy += 4.0f;
        dx = d.m_facingLeft ? 0.0f : -14.0f;
    }
    // The offsets above are in unscaled pixels and are scaled once here, together with the render
    // offset. At a scale of 2, a dx of -12 moves the scythe 24 pixels left.
    const CL_Vec2<float> at{base.x + (dx + d.m_renderOffset.x) * d.m_scale.x,
                            base.y + (dy + d.m_renderOffset.y) * d.m_scale.y};
    DrawItemCell(*this, m_pScytheSurface, {static_cast<int32_t>(cell.x), static_cast<int32_t>(cell.y)}, at,
                 {.size = d.m_scale, .alignment = 1, .color = color, .mirror = d.m_facingLeft != 0});
}

void SoulScytheRenderObject::RenderHandItem(float x, float y, float, int32_t item, uint32_t skin,
                                            uint32_t clothes, bool facingLeft, uint32_t tint)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    // Leaves before the arm as well, so an invisible avatar shows neither scythe nor arm from
    // here.
    if (!d || d->IsInvisible())
        return;
    DrawScytheLayer(m_bladeCell, clothes);
    // The glow is left out while some render mode is active; the blade and the arm are still
    // drawn.
    if (!m_pAvatarRenderer || !m_pAvatarRenderer->IsAnyRenderModeActive()) {
        const float glow = ScytheGlow();
        // The cast cuts off the fraction: a glow of 0.5 gives 127.5 and so an alpha of 127. White
        // is used so that the clothes tint does not colour the glow.
        const int32_t alpha = static_cast<int32_t>(glow * 255.0f);
        DrawScytheLayer(m_glowCell, ItemColor::WhiteWithAlpha(static_cast<uint32_t>(alpha)));
    }
    // Passes the fixed 90 degrees instead of the caller's angle, and comes last so that the arm
    // covers the scythe.
    DrawScytheArm(x, y, kScytheArmAngle, item, skin, clothes, facingLeft, tint);
}

void SoulScytheRenderObject::DrawScytheArm(float x, float y, float angle, int32_t, uint32_t skin,
                                           uint32_t clothes, bool facingLeft, uint32_t)
{
    // The first flag hides the arm at all times, the second only during a punch.
    if ((m_flags & kGenericNoArm) || ((m_flags & kGenericHiddenWhilePunching) && IsServedAvatarPunching()))
        return;
    ArmPainter(*this, {.frontAngle = angle}).FrontArm(x, y, skin, clothes, facingLeft);
}

void SoulScytheRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    m_pAvatarRenderData = d;
    if (!d)
        return;
    // Turning into a plain form goes through the unequip path, or emitters started earlier would
    // keep running.
    if (IsPlainForm(*d)) {
        OnUnequip(d);
        return;
    }
    ParticleManager* particles = ItemParticles();
    const std::shared_ptr<State> state = GetState(d);
    if (!particles || !state)
        return;
    const float sign = d->GetFacingSign();
    // One random vertical shift of up to 4 pixels either way is drawn per call and shared by all
    // three emitters, so they jitter together. It is added before scaling and so grows with the
    // avatar.
    const CL_Vec2<float> offset{sign * d->m_renderOffset.x * d->m_scale.x,
                                (d->m_renderOffset.y + RandomRangeFloat(-kScytheBobRange, kScytheBobRange)) *
                                    d->m_scale.y};
    // Uses the size of the horizontal speed, so both directions count and pure rising or falling
    // does not. A speed of exactly 0.1 still counts as standing.
    const bool moving = std::fabs(d->m_velocity.x) > kScytheMovingSpeed;
    // The emitter is switched with an empty position and gets its avatar binding straight
    // afterwards, so the order of these two calls matters.
    particles->SetEmitterActive(state->m_moveHandleB, moving, {}, EmitterOwnerFor(*d));
    particles->ApplyEmitterVars(state->m_moveHandleB, MakeAvatarEmitterBinding(*d, offset));
    // Applied after the binding, giving this emitter a new random interval between 0.05 and 0.1 on
    // each call.
    particles->ApplyEmitterVars(state->m_moveHandleB, [](ParticleEmitterVars& vars) {
        vars.m_interval = RandomRangeFloat(kScytheMinInterval, kScytheMaxInterval);
    });
    particles->SetEmitterActive(state->m_moveHandleA, moving, {}, EmitterOwnerFor(*d));
    particles->ApplyEmitterVars(state->m_moveHandleA, MakeAvatarEmitterBinding(*d, offset));
    particles->SetEmitterActive(state->m_alwaysHandle, true, {}, EmitterOwnerFor(*d));
    particles->ApplyEmitterVars(state->m_alwaysHandle, MakeAvatarEmitterBinding(*d, offset));
}

void SoulScytheRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (!d)
        return;
    ParticleManager* particles = ItemParticles();
    const std::shared_ptr<State> state = GetState(d);
    if (!particles || !state)
        return;
    // All three are switched off whatever the avatar was doing. The state itself stays, so a later
    // update can switch the same handles on again.
    particles->SetEmitterActive(state->m_alwaysHandle, false, {});
    particles->SetEmitterActive(state->m_moveHandleB, false, {});
    particles->SetEmitterActive(state->m_moveHandleA, false, {});
}
