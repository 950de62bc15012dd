/*
 * Swaps the hair cell and drives three particle emitters from the avatar's punch animation. Update
 * rewrites the single entry the inherited drawing uses, while UpdateEffects compares the animation
 * with the one it saw last to find the start of a punch. The emitter handles and that last
 * animation are kept per avatar and item in State, not in this object.
 */
#include "itemrender/AnimeHairRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "avatar/NetAvatar.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/IntervalTimer.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSounds.h"
#include "source/particles/EmitterBindings.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"
#include "world/Tile.h"

#include "engine/renderer/SurfaceAnim.h"
#include "engine/util/MathUtils.h"

namespace {

constexpr uint32_t kHairPeriodMs = 100;
constexpr int32_t kHairRenderModeTileFigure = 5;
constexpr ItemCell kHairRestCell{22, 7};
constexpr int32_t kHairPunchColumn = 23;

}  // namespace

AnimeHairRenderObject::AnimeHairRenderObject() : GenericAvatarRenderObject(kSlotHair, 11154)
{
    GenericAvatarRenderObject::Init();
    m_framePeriod = kHairPeriodMs;
}

// Looks the state up under the item id and creates it on first use. `d` is dereferenced unchecked,
// so callers test it for null first.
std::shared_ptr<AnimeHairRenderObject::State> AnimeHairRenderObject::GetState(AvatarRenderData* d) const
{
    return d->GetOrCreateState<State>(m_itemId);
}

void AnimeHairRenderObject::Update()
{
    if (!m_pSurface)
        GenericAvatarRenderObject::Init();
    if (m_frames.empty())
        m_frames.push_back(kHairRestCell);
    const bool tileFigure = m_pAvatarRenderer && m_pAvatarRenderer->IsRenderModeActive(kHairRenderModeTileFigure);
    const bool punching = m_pAvatarRenderData && m_pAvatarRenderData->m_animState == kAnimPunch;
    // The rest cell is written back on each update, so the punch cell vanishes as soon as the
    // punch ends or the tile-figure mode is on.
    m_frames[0] = kHairRestCell;
    if (!tileFigure && punching) {
        // The lowest bit of the period count picks the column: with a 100 ms period, 1250 ms gives
        // 12 and column 23, 1300 ms gives 13 and column 24.
        const int32_t flicker = static_cast<int32_t>((ItemClock::Now() / NonZeroPeriod(m_framePeriod)) & 1);
        m_frames[0] = {kHairPunchColumn + flicker, kHairRestCell.y};
    }
    m_frame = 0;
}

void AnimeHairRenderObject::UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000,
                                          bool tick50)
{
    GenericAvatarRenderObject::UpdateEffects(d, tick300, tick100, tick2000, tick50);
    ParticleManager* particles = ItemParticles();
    if (!d || !particles)
        return;
    State& state = *GetState(d);
    const bool punching = d->m_animState == kAnimPunch;
    // Must be worked out before m_lastAnimState is overwritten below, or a punch would never count
    // as new.
    state.m_punchStarted = punching && state.m_lastAnimState != kAnimPunch;
    state.m_lastAnimState = d->m_animState;
    const CL_Vec2<float> o = GetRenderOffset(*d);
    // The burst is started once per punch, while the two emitters below are switched on or off to
    // match the punch at each call.
    if (state.m_punchStarted)
        particles->StartEmitterForHandle(state.m_burstHandle, EmitterOwnerFor(*d));
    particles->ApplyEmitterVars(state.m_burstHandle, MakeAvatarEmitterBindingIfUnclaimed(*d, {o.x, o.y - 16.0f}));
    const CL_Vec2<float> high = GetRenderOffset(*d);
    particles->SetEmitterActive(state.m_punchHighHandle, punching, {}, EmitterOwnerFor(*d));
    particles->ApplyEmitterVars(state.m_punchHighHandle, MakeAvatarEmitterBinding(*d, {high.x, high.y - 22.0f}));
    particles->SetEmitterActive(state.m_punchHandle, punching, {}, EmitterOwnerFor(*d));
    particles->ApplyEmitterVars(state.m_punchHandle, MakeAvatarEmitterBinding(*d, {o.x, o.y - 16.0f}));
}

// Also runs on equipping, so all three emitters begin switched off. The record is stored before
// the null test, so a null `d` clears it.
void AnimeHairRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    ParticleManager* particles = ItemParticles();
    if (!d || !particles)
        return;
    State& state = *GetState(d);
    for (EmitterHandle* handle : {&state.m_burstHandle, &state.m_punchHighHandle, &state.m_punchHandle})
        particles->SetEmitterActive(*handle, false, {});
}
