/*
 * Animates a held item and pulls particles into its mouth while the wearer punches. RenderHandItem
 * does the timing itself: it advances the suction clock in the per-avatar state, lets
 * StartSuctionEmitter launch two effects on their own timers, then sets m_frame and leaves the
 * drawing to the base class.
 */
#include "itemrender/TurkeySuckerRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderTypes.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/IntervalTimer.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemEmitters.h"
#include "source/particles/ParticleEmitter.h"

#include <iterator>

namespace {

constexpr CL_Vec2<int32_t> kSuckerCells[] = {{9, 26}, {10, 26}, {11, 26}, {12, 26}};
constexpr uint32_t kSuckerPunch = 177;
constexpr float kSuckerInterval = 0.1f;
constexpr int32_t kSuckerEmitterA = 544;
constexpr int32_t kSuckerEmitterB = 545;
// Four cells at this length make a loop of 0.8 seconds.
constexpr float kSuckerCellSeconds = 0.2f;
constexpr float kSuckerMouthLift = 14.0f;
constexpr float kSuckerReach = 128.0f;

}  // namespace

TurkeySuckerRenderObject::TurkeySuckerRenderObject()
    : CustomAnimatedRenderObject(kSlotHand, 10292), m_suckFrames(std::begin(kSuckerCells), std::end(kSuckerCells))
{
    // The base class draws from m_frames, so the suction cells are copied there.
    m_frames = m_suckFrames;
}

std::shared_ptr<TurkeySuckerRenderObject::State> TurkeySuckerRenderObject::GetState(AvatarRenderData* d) const
{
    return d->GetOrCreateState<State>(m_itemId);
}

bool TurkeySuckerRenderObject::IsCustomAnimationVisible()
{
    return m_pAvatarRenderData && !IsPlainForm(*m_pAvatarRenderData);
}

void TurkeySuckerRenderObject::RenderHandItem(float x, float y, float angle, int32_t item, uint32_t skin,
                                              uint32_t clothes, bool facingLeft, uint32_t tint)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    // The test for an empty list also protects the modulo below from dividing by zero.
    if (!d || !m_pAvatarRenderer || !IsCustomAnimationVisible() || m_frames.empty())
        return;
    State& s = *GetState(d);
    if (d->m_animState == kAnimPunch) {
        // The shadow's dark pass draws the same cell and moves nothing on.
        if (ItemColor::OrWhite(clothes) & 0xFFFFFF00) {
            s.m_suctionClock += ItemClock::DeltaSeconds();
            // Each effect needs its own timer; on a shared one, the first start would use up the
            // interval of the second.
            StartSuctionEmitter(*d, kSuckerInterval, kSuckerEmitterA, s.m_suctionTimerA);
            StartSuctionEmitter(*d, kSuckerInterval, kSuckerEmitterB, s.m_suctionTimerB);
        }
    } else {
        // Every punch therefore begins again at the first cell.
        s.m_suctionClock = 0.0f;
    }
    // 0.5 s gives cell 2; 0.9 s gives 4 % 4 = cell 0.
    m_frame = static_cast<int32_t>(static_cast<size_t>(s.m_suctionClock / kSuckerCellSeconds) % m_frames.size());
    GenericAvatarRenderObject::RenderHandItem(x, y, angle, item, skin, clothes, facingLeft, tint);
}

void TurkeySuckerRenderObject::StartSuctionEmitter(AvatarRenderData& d, float interval, int32_t effectType,
                                                   float& timer)
{
    // The effect test comes first, so the timer stands still during other punches.
    if (d.m_punchEffectId != kSuckerPunch || !StepInterval(timer, interval, ItemClock::DeltaSeconds()))
        return;
    const CL_Vec2<float> mouth = LocalToScreen(d.m_renderOffset.x, d.m_renderOffset.y - kSuckerMouthLift);
    CL_Vec2<float> from = d.m_targetPos;
    const CL_Vec2<float> way = from - mouth;
    const float length = way.Length();
    // A target 256 pixels away is pulled in to the halfway point. The division is reached only for
    // lengths above 128, never zero.
    if (length > kSuckerReach)
        from = mouth + way * (kSuckerReach / length);
    // The burst can fail to start. Aiming its particles at the mouth is what makes them fly
    // inward.
    if (ParticleEmitter* emitter = StartBurst(EmitterOwnerFor(d), effectType, from, 0.0f))
        emitter->m_vars.m_targetPos = mouth;
}
