/*
 * Aims the arm and, while the bow is drawn, starts a burst toward the target at a fixed interval.
 * The shot timer lives in the avatar's record, while the effect to fire is fixed per object by the
 * constructor.
 */
#include "itemrender/BowRenderObject.h"

#include "avatar/AvatarGeometry.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "avatar/NetAvatar.h"
#include "itemrender/kit/BowAim.h"
#include "itemrender/kit/IntervalTimer.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"
#include "world/Tile.h"

#include "engine/renderer/Surface.h"
#include "engine/util/ColorUtils.h"
#include "engine/util/MathUtils.h"

namespace {

constexpr ItemCell kBowCells[] = {{0, 3}, {1, 3}, {2, 3}, {3, 3}};
constexpr float kBowShotInterval = 0.25f;

}  // namespace

BowRenderObject::BowRenderObject(int32_t itemId, int32_t shotEffect)
    : GenericAvatarRenderObject(kSlotHand, itemId), m_shotEffect(shotEffect)
{
    GenericAvatarRenderObject::Init();
    m_flags |= kGenericAnimateFrames;
    m_frames.assign(std::begin(kBowCells), std::end(kBowCells));
}

void BowRenderObject::Update()
{
    if (m_pAvatarRenderData)
        GenericAvatarRenderObject::Update();
}

void BowRenderObject::UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000, bool tick50)
{
    GenericAvatarRenderObject::UpdateEffects(d, tick300, tick100, tick2000, tick50);
    if (!d)
        return;
    // Stands before the drawn test, so the arm is handled on calls that fire nothing too.
    AimBowArm(*this);
    if (!IsBowDrawn(*d)) {
        // Rewritten on every call while the bow is not drawn, so each new draw starts from the
        // same timer value, whatever the last one left.
        d->m_itemEffectTimer = kBowShotInterval;
        return;
    }
    const CL_Vec2<float> tip = GetBowTip(*this);
    if (!StepInterval(d->m_itemEffectTimer, kBowShotInterval, ItemClock::DeltaSeconds()))
        return;
    // The timer has already stepped, so a burst that fails to start is skipped, not retried at
    // once. The target is written here once per shot; later target moves affect later shots.
    if (ParticleEmitter* shot = StartBurst(EmitterOwnerFor(*d), m_shotEffect, tip, 0.0f)) {
        shot->m_vars.m_targetPos = d->m_targetPos;
        shot->m_vars.m_particlesPerBurst = 1;
    }
}
