/*
 * Draws a mirrored pair of wings with a pulsing glow and runs emitters that differ between
 * standing and moving, plus a burst for the double jump. Update stores the glow's opacity in the
 * avatar's State, and RenderBackBehind turns it into a colour. UpdateEffects and OnUnequip walk
 * one table of rows, each tying a handle to its condition and to a callback that adjusts the
 * emitter. The jump emitter stays outside the table because it holds its state between a start and
 * a stop event, so both methods treat it separately.
 */
#include "itemrender/LucidWingsRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "avatar/NetAvatar.h"
#include "itemrender/kit/EmitterRows.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSheets.h"
#include "itemrender/kit/ItemSounds.h"
#include "itemrender/kit/SeatAnchor.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"

#include "engine/renderer/SurfaceAnim.h"
#include "engine/util/MathUtils.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

using WingsState = LucidWingsRenderObject::State;

constexpr int32_t kWingsItem = 11294;
constexpr ItemCell kWingsCell{0, 2};
constexpr ItemCell kWingsGlowCell{1, 2};
constexpr float kWingsSpan = 32.0f;
constexpr uint32_t kWingsGlowPeriodMs = 2000;
// A punch of this effect takes the wings' effects away.
constexpr uint32_t kWingsHidingPunchEffect = 167;
constexpr HideTerms kWingsHidden = kHideDisguised | kHidePlainForm | kHideDying | kHideSleeping | kHideBodyHiddenByFeet;

// Anything that fails this test counts as moving, even an avatar hanging still in the air.
bool WingsStanding(const AvatarRenderData& d) { return std::fabs(d.m_velocity.x) <= 0.1f && d.m_onGround; }

// The sparkles change their cell range with the parity of the tick.
void WingsSparkleRange(ParticleEmitterVars& vars, const AvatarRenderData&, const WingsState&)
{
    // An odd tick such as 1001 selects 5 to 10, an even one 0 to 5.
    vars.m_cell = ItemClock::Now() % 2 == 1 ? CL_Vec2<int>{5, 10} : CL_Vec2<int>{0, 5};
}

// The glows sit at the avatar, or on its seat while it sits.
void WingsAtSeat(ParticleEmitterVars& vars, const AvatarRenderData& d, const WingsState&)
{
    vars.m_pos = SeatAnchor(d, d.m_pos);
}

// The standing and moving conditions are exact opposites, so two of the four rows hold at any
// moment and a change of state swaps the pairs. The lambdas capture nothing and receive the state
// as an argument, which lets one constant table serve each avatar.
constexpr EmitterRow<WingsState> kWingsEmitterRows[] = {
    {[](WingsState& s) -> EmitterHandle& { return s.m_standEmitter2; },
     [](const AvatarRenderData& d, const WingsState&) { return WingsStanding(d); }, nullptr, WingsAtSeat},
    {[](WingsState& s) -> EmitterHandle& { return s.m_standEmitter1; },
     [](const AvatarRenderData& d, const WingsState&) { return WingsStanding(d); }, nullptr, WingsSparkleRange},
    {[](WingsState& s) -> EmitterHandle& { return s.m_moveEmitter2; },
     [](const AvatarRenderData& d, const WingsState&) { return !WingsStanding(d); }, nullptr, WingsAtSeat},
    {[](WingsState& s) -> EmitterHandle& { return s.m_moveEmitter1; },
     [](const AvatarRenderData& d, const WingsState&) { return !WingsStanding(d); }, nullptr, WingsSparkleRange},
};

}  // namespace

// Inside a constructor this call reaches this class's own Init, not an override in a derived
// class.
LucidWingsRenderObject::LucidWingsRenderObject() : GenericAvatarRenderObject(kSlotBack, kWingsItem) { Init(); }

void LucidWingsRenderObject::Init()
{
    // The base runs first, so the sheet and the single frame set below replace whatever it chose
    // for them.
    GenericAvatarRenderObject::Init();
    m_pSurface = LoadItemSheet("game/wn_week.hxtex");
    m_frames = {kWingsCell};
    m_frameCount = 1;
}

std::shared_ptr<LucidWingsRenderObject::State> LucidWingsRenderObject::GetState(AvatarRenderData* d) const
{
    // The avatar is dereferenced unchecked; callers test it for null first.
    return d->GetOrCreateState<State>(m_itemId);
}

void LucidWingsRenderObject::Update()
{
    GenericAvatarRenderObject::Update();
    // The added half lifts the pulse before the clamp: 0.2 becomes 0.7, and anything from 0.5 up
    // holds the glow at full.
    if (AvatarRenderData* d = m_pAvatarRenderData)
        GetState(d)->m_glowAlpha = std::clamp(ItemClock::PulseGame(kWingsGlowPeriodMs) + 0.5f, 0.0f, 1.0f);
}

void LucidWingsRenderObject::RenderBackBehind(float x, float y, int32_t, uint32_t clothes, bool)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    const CL_Vec2<float> s = d->m_scale;
    // The opacity is clamped to 0..1 in Update, so the product fits a byte; 0.7 gives 178.
    const uint32_t glow = ItemColor::WithAlpha(clothes, static_cast<uint32_t>(GetState(d)->m_glowAlpha * 255.0f));
    // At scale 1 an avatar at (100, 200) gets its wings at (68, 168) and (132, 168). Each glow is
    // drawn straight after its wing so that it lies on top.
    const CL_Vec2<float> left{x - kWingsSpan * s.x, y - kWingsSpan * s.y};
    const CL_Vec2<float> right{x + kWingsSpan * s.x, y - kWingsSpan * s.y};
    DrawItemCell(*this, m_pSurface, kWingsCell, left, {.size = s, .alignment = 1, .color = clothes});
    DrawItemCell(*this, m_pSurface, kWingsGlowCell, left, {.size = s, .alignment = 1, .color = glow});
    DrawItemCell(*this, m_pSurface, kWingsCell, right, {.size = s, .alignment = 1, .color = clothes, .mirror = true});
    DrawItemCell(*this, m_pSurface, kWingsGlowCell, right, {.size = s, .alignment = 1, .color = glow, .mirror = true});
}

void LucidWingsRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    // Stored before the null test, so a null avatar also clears the member and Update and
    // RenderBackBehind then skip their work.
    m_pAvatarRenderData = d;
    if (!d)
        return;
    if (IsItemHidden(*d, kWingsHidden) || d->m_punchEffectId == kWingsHidingPunchEffect) {
        OnUnequip(d);
        return;
    }
    // The returned pointer is a temporary, so this reference relies on the avatar's data keeping
    // the state alive.
    State& state = *GetState(d);
    RunEmitterRows(kWingsEmitterRows, *d, state, EmitterOwnerFor(*d));
    ParticleManager* particles = ItemParticles();
    if (!particles)
        return;
    // The double jump's burst runs from the jump until the avatar lands.
    if (d->m_animState == kAnimAir && d->m_pNetAvatar && d->m_pNetAvatar->m_bItemJump)
        particles->SetEmitterActive(state.m_jumpEmitter, true, {}, EmitterOwnerFor(*d));
    else if (d->m_onGround)
        particles->SetEmitterActive(state.m_jumpEmitter, false, {});
    // This also runs when neither branch above did: in the air without the jump flag the emitter
    // keeps its state and is still moved.
    particles->ApplyEmitterVars(state.m_jumpEmitter, MakeAvatarEmitterBindingIfUnclaimed(*d, {}));
    // Comes after the avatar binding so that the seat position is the last one written.
    particles->ApplyEmitterVars(state.m_jumpEmitter,
                                [d, &state](ParticleEmitterVars& vars) { WingsAtSeat(vars, *d, state); });
}

void LucidWingsRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (!d)
        return;
    State& state = *GetState(d);
    StopEmitterRows(kWingsEmitterRows, state);
    // The rows don't include the jump emitter, so it needs its own stop.
    if (ParticleManager* particles = ItemParticles())
        particles->SetEmitterActive(state.m_jumpEmitter, false, {});
}
