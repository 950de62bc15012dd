/*
 * Draws a hand item as a base layer with a pulsing light layer over it. Update advances a clock in
 * the avatar's record and restarts it when punching begins or ends, or when the current pulse is
 * over. RenderHandItem reads that clock through the idle or the punch curve to get the light's
 * strength, so Update has to run for the light to move.
 */
#include "itemrender/AmbuLanceRenderObject.h"

#include "avatar/AvatarGeometry.h"
#include "avatar/AvatarItemLook.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "avatar/NetAvatar.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/MirroredPair.h"
#include "source/particles/EmitterBindings.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"

#include "engine/util/MathUtils.h"

namespace {

constexpr float kAmbulanceIdleRestart = 2.5f;
constexpr float kAmbulancePunchRestart = 0.2f;
constexpr ItemCell kAmbulanceCells[] = {{2, 15}, {3, 15}, {4, 15}, {5, 15}};

}  // namespace

AmbuLanceRenderObject::AmbuLanceRenderObject() : GenericAvatarRenderObject(kSlotHand, 11076) {}

void AmbuLanceRenderObject::Init()
{
    GenericAvatarRenderObject::Init();
    // The pairs are clock seconds and light strength: full from 1.0 to 2.0 and dark at 2.5. The
    // last key equals the idle restart time, so the loop closes in the dark; the punch curve ends
    // at its own restart time of 0.2 likewise. Change a key and its constant together.
    m_idleCurve = KeyframeCurve({{0.5f, 0.0f}, {1.0f, 1.0f}, {2.0f, 1.0f}, {2.5f, 0.0f}}, false);
    m_punchCurve = KeyframeCurve({{0.05f, 0.0f}, {0.10f, 1.0f}, {0.15f, 1.0f}, {0.20f, 0.0f}}, false);
    // Replaces whatever frames the base Init left. Cells 0 and 1 are the idle base and light, 2
    // and 3 the punching pair, as RenderHandItem indexes them.
    m_frames.assign(std::begin(kAmbulanceCells), std::end(kAmbulanceCells));
}

void AmbuLanceRenderObject::Update()
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    GenericAvatarRenderObject::Update();
    // While a render mode is active the clock and the remembered state stand still.
    if (m_pAvatarRenderer && m_pAvatarRenderer->IsAnyRenderModeActive())
        return;
    const uint8_t state = d->m_animState;
    float& clock = d->m_ambuLanceValue;
    clock += ItemClock::DeltaSeconds();
    // The flag still holds the state of the previous update; it must be compared before it is
    // overwritten below.
    const bool wasPunching = d->m_ambuLanceFlag == kAnimPunch;
    // A change into or out of punching restarts the clock at once, so an idle clock of 1.7 does
    // not run on into the punch curve. Without a change it restarts past 2.5 s idle or 0.2 s
    // punching.
    if (state == kAnimPunch ? (!wasPunching || clock > kAmbulancePunchRestart)
                            : (wasPunching || clock > kAmbulanceIdleRestart))
        clock = 0.0f;
    d->m_ambuLanceFlag = state;
}

void AmbuLanceRenderObject::RenderHandItem(float x, float y, float, int32_t item, uint32_t skin,
                                           uint32_t clothes, bool facingLeft, uint32_t tint)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    const uint32_t color = ItemColor::Override(*d, clothes);
    if (d->IsInvisible())
        return;
    const bool punching = d->m_animState == kAnimPunch;
    m_frame = punching ? 2 : 0;
    DrawArm(x, y, d->m_frontArmAngle, skin, color, facingLeft);
    DrawArmForItem(x, y, d->m_frontArmAngle, item, facingLeft, tint, 5);
    // With a tint that is neither 0 nor opaque only the base layer is drawn.
    if (tint != 0 && !ItemColor::IsOpaque(tint))
        return;
    m_frame = punching ? 3 : 1;
    const float light = EvaluateKeyframeCurve(punching ? m_punchCurve : m_idleCurve, d->m_ambuLanceValue, false);
    // The light uses the same arm angle as the base to stay lined up with it, and takes its alpha
    // from the curve.
    DrawArmForItem(x, y, d->m_frontArmAngle, item, facingLeft, ItemColor::WithAlphaShare(color, light), 5);
}
