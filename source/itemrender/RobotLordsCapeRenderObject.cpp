/*
 * Animates a cape, lays a plate with a pulsing glow over it, and runs one emitter for movement and
 * two for punches. Update picks the cape cells from the avatar's movement, lets the base class do
 * its work, and then advances the glow kept in the per-avatar State. RenderBackFront draws from
 * those results, so it relies on Update having run. A punch freezes the pulse and swaps the plate;
 * when it ends, the pulse picks up at its fade-out.
 */
#include "itemrender/RobotLordsCapeRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "items/ItemInfo.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "source/particles/EmitterBindings.h"
#include "source/particles/ParticleEmitterVars.h"
#include "source/particles/ParticleManager.h"

#include "engine/util/ColorUtils.h"
#include "engine/util/RandomUtils.h"

#include <cmath>
#include <iterator>

namespace {

constexpr int32_t kRobotCapeItem = 11290;
constexpr ItemCell kRobotCapeStanding[] = {{6, 6}};
constexpr ItemCell kRobotCapeWalking[] = {{0, 7}, {1, 7}, {2, 7}, {3, 7}};
constexpr ItemCell kRobotCapeFalling[] = {{7, 6}};
constexpr ItemCell kRobotCapePunching[] = {{4, 7}, {5, 7}, {6, 7}, {7, 7}};
constexpr uint32_t kRobotCapeWalkPeriodMs = 200;
constexpr uint32_t kRobotCapePunchPeriodMs = 100;
constexpr ItemCell kRobotCapePlate{4, 6};
// The cell right after the normal plate, which is also the one RenderBackFront fades in as the
// glow. A punch therefore shows at full strength what the pulse shows at its peak.
constexpr ItemCell kRobotCapePunchPlate{5, 6};
constexpr int32_t kRobotCapeFrozenMode = 4;
// A punch that ends mid-pulse resumes the pulse at its fade-out.
constexpr float kRobotCapeResumeShare = 0.8f;
constexpr int32_t kRobotCapeHiddenRenderMode = 7;
constexpr HideTerms kRobotCapeHideTest =
    kHideDisguised | kHideDying | kHidePlainForm | kHideBodyHiddenByFeet | kHideDeviceShirt;
constexpr float kRobotCapeMoveSpeed = 0.1f;
constexpr float kRobotCapeHighPunch = 18.0f;
constexpr float kRobotCapeLowPunch = 10.0f;
constexpr CL_Vec2<float> kRobotCapeMoveOffset{16.0f, 14.0f};
constexpr float kRobotCapeMinInterval = 0.05f;
constexpr float kRobotCapeMaxInterval = 0.1f;

// Replaces the cape's cell list and keeps the count in step with it. A period of 0 leaves the
// earlier period in place, which does no harm for lists of one cell.
template <size_t N>
void UseRobotCapeFrames(GenericAvatarRenderObject& cape, const ItemCell (&cells)[N], uint32_t period)
{
    cape.m_frames.assign(std::begin(cells), std::end(cells));
    cape.m_frameCount = N;
    if (period != 0)
        cape.m_framePeriod = period;
}

}  // namespace

// Over one pulse the glow is dark for the first fifth, rises to full at 0.4, holds until 0.8 and
// is dark again at 1. Starting the clock now begins a new state in the dark part.
RobotLordsCapeRenderObject::State::State()
    : m_glowCurve({{0.0f, 0.0f}, {0.2f, 0.0f}, {0.4f, 1.0f}, {0.8f, 1.0f}, {1.0f, 0.0f}}, false),
      m_startTick(ItemClock::Now())
{
}

RobotLordsCapeRenderObject::RobotLordsCapeRenderObject() : GenericAvatarRenderObject(kSlotBack, kRobotCapeItem)
{
    Init();
}

std::shared_ptr<RobotLordsCapeRenderObject::State> RobotLordsCapeRenderObject::GetState(AvatarRenderData* d) const
{
    return d->GetOrCreateState<State>(m_itemId);
}

void RobotLordsCapeRenderObject::Init()
{
    GenericAvatarRenderObject::Init();
    // Without item info the sheet and flags cannot be read, so they keep their earlier values.
    if (!m_pItemInfo)
        return;
    m_pCapeSurface = LoadItemTextureSheet(m_pItemInfo, 64, 64);
    m_pSurface = m_pCapeSurface;
    m_flags = m_pItemInfo->renderFlags;
}

void RobotLordsCapeRenderObject::Update()
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || (m_pAvatarRenderer && m_pAvatarRenderer->IsRenderModeActive(kRobotCapeHiddenRenderMode)))
        return;
    const bool punching = d->m_animState == kAnimPunch;
    // The cells are chosen before the base Update runs. Punching comes first, then walking on the
    // ground, then falling; rising and standing share the last case.
    m_frameCount = 0;
    if (punching)
        UseRobotCapeFrames(*this, kRobotCapePunching, kRobotCapePunchPeriodMs);
    else if (d->m_onGround && d->m_velocity.x != 0.0f)
        UseRobotCapeFrames(*this, kRobotCapeWalking, kRobotCapeWalkPeriodMs);
    else if (!d->m_onGround && d->m_velocity.y > 0.0f)
        UseRobotCapeFrames(*this, kRobotCapeFalling, 0);
    else
        UseRobotCapeFrames(*this, kRobotCapeStanding, 0);
    GenericAvatarRenderObject::Update();
    // The cape's own lists animate whatever the record's flags say.
    m_frame = static_cast<int32_t>(CycleIndex(ItemClock::Now(), m_framePeriod, m_frameCount));
    // Plain form stops here, so the pulse, the mode and the plate cell keep their last values.
    if (IsPlainForm(*d))
        return;
    State& state = *GetState(d);
    const uint32_t now = ItemClock::Now();
    // While frozen the glow keeps the value it had when the punch began.
    if (state.m_mode != kRobotCapeFrozenMode) {
        // The share of the pulse that has passed. At 1 or more the start moves to now, but this
        // update still evaluates the old share, so the new pulse shows from the next one.
        const float x = static_cast<float>(now - state.m_startTick) / state.m_pulseMS;
        if (x >= 1.0f)
            state.m_startTick = now;
        state.m_glow = EvaluateKeyframeCurve(state.m_glowCurve, x, true);
    }
    // Comes after the glow step, so the first update of a punch still moves the glow once before
    // it freezes.
    if (punching) {
        state.m_mode = kRobotCapeFrozenMode;
    } else if (state.m_mode == kRobotCapeFrozenMode) {
        state.m_mode = 0;
        // Moves the start back so that the share is 0.8 at once: with a pulse of 1000 ms the start
        // lies 800 ms ago, and the glow falls from full to dark in the remaining 200 ms.
        state.m_startTick = now - static_cast<uint32_t>(kRobotCapeResumeShare * state.m_pulseMS);
    }
    m_cell = punching ? kRobotCapePunchPlate : kRobotCapePlate;
}

void RobotLordsCapeRenderObject::RenderBackFront(float x, float y, int32_t, uint32_t clothes, bool facingLeft)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || !m_pAvatarRenderer)
        return;
    const uint32_t colour = (m_flags & kGenericRainbow) ? CombineColors(m_color, clothes, 1.0f) : clothes;
    // The green form is applied first and the override last, so the override works on a colour
    // that already has the other changes.
    const uint32_t c = ItemColor::Override(*d, ItemColor::GreenForm(*m_pAvatarRenderer, colour));
    const uint32_t layer = m_pAvatarRenderer->m_clothesColor;
    // The cape's glow is drawn only with no clothes layer colour or an opaque one. It uses the
    // current animation cell and lies beneath the plate.
    if (const ItemCell* frame = CurrentCell(); frame && (layer == 0 || ItemColor::IsOpaque(layer)))
        DrawGlow(*frame, {x, y}, CombineColors(c, GlowColor(), 1.0f), facingLeft, 2, 0.0f, {});
    const CellDraw how{.size = m_scale, .alignment = 2, .color = c, .mirror = facingLeft};
    DrawItemCell(*this, m_pCapeSurface, m_cell, {x, y}, how);
    // While punching, the next cell would be {6, 6}, which is the standing cape and not a glow, so
    // the pass must end here.
    if (d->m_animState == kAnimPunch || IsPlainForm(*d))
        return;
    CellDraw glow = how;
    // Only the alpha follows the pulse: at 0 the plate shows alone, at 1 the lit cell covers it.
    glow.color = ItemColor::WithAlphaShare(c, GetState(d)->m_glow);
    DrawItemCell(*this, m_pCapeSurface, {m_cell.x + 1, m_cell.y}, {x, y}, glow);
}

void RobotLordsCapeRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    if (!d || !m_pAvatarRenderer)
        return;
    m_pAvatarRenderData = d;
    // A hidden cape must not leave its effects behind, so all three emitters are stopped before
    // returning.
    if (IsItemHidden(*d, kRobotCapeHideTest)) {
        OnUnequip(d);
        return;
    }
    ParticleManager* particles = ItemParticles();
    if (!particles)
        return;
    State& state = *GetState(d);
    const CL_Vec2<float> o = AvatarRenderObject::GetRenderOffset(*d);
    const CL_Vec2<float> s = d->m_scale;
    const float side = d->m_facingLeft ? -1.0f : 1.0f;
    const bool punching = d->m_animState == kAnimPunch;
    // The two punch emitters switch together and differ only in height, 18 and 10 above the render
    // offset before scaling.
    particles->SetEmitterActive(state.m_punchEmitter2, punching, {}, EmitterOwnerFor(*d));
    particles->ApplyEmitterVars(state.m_punchEmitter2,
                                MakeAvatarEmitterBinding(*d, {o.x * s.x, (o.y - kRobotCapeHighPunch) * s.y}));
    particles->SetEmitterActive(state.m_punchEmitter1, punching, {}, EmitterOwnerFor(*d));
    particles->ApplyEmitterVars(state.m_punchEmitter1,
                                MakeAvatarEmitterBinding(*d, {o.x * s.x, (o.y - kRobotCapeLowPunch) * s.y}));
    // Each axis is tested alone, so a straight jump or fall counts as moving; speeds up to 0.1
    // either way do not.
    const bool moving = std::fabs(d->m_velocity.x) > kRobotCapeMoveSpeed || std::fabs(d->m_velocity.y) > kRobotCapeMoveSpeed;
    particles->SetEmitterActive(state.m_moveEmitter, moving, {}, EmitterOwnerFor(*d));
    // Subtracting the side puts this emitter behind the avatar: 16 to the left when facing right,
    // 16 to the right when facing left.
    particles->ApplyEmitterVars(state.m_moveEmitter,
                                MakeAvatarEmitterBinding(*d, {(o.x - kRobotCapeMoveOffset.x * side) * s.x,
                                                              (o.y - kRobotCapeMoveOffset.y) * s.y}));
    // A new random interval on each update keeps the emission uneven. It is set after the binding,
    // in a second step, so the binding cannot overwrite it.
    particles->ApplyEmitterVars(state.m_moveEmitter, [](ParticleEmitterVars& vars) {
        vars.m_interval = RandomRangeFloat(kRobotCapeMinInterval, kRobotCapeMaxInterval);
    });
}

void RobotLordsCapeRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    ParticleManager* particles = ItemParticles();
    // The avatar is needed to reach the emitter handles, which are kept in its State.
    if (!d || !particles)
        return;
    State& state = *GetState(d);
    particles->SetEmitterActive(state.m_moveEmitter, false, {});
    particles->SetEmitterActive(state.m_punchEmitter1, false, {});
    particles->SetEmitterActive(state.m_punchEmitter2, false, {});
}

void RobotLordsCapeRenderObject::OnEquipped(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    // Wearing the cape starts with its emitters off; UpdateEffects then starts those whose
    // condition holds.
    if (d)
        OnUnequip(d);
}
