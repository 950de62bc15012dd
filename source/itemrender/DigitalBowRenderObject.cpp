/*
 * Turns a punch that carries the shot's punch effect into an aimed arrow. OnPunch poses both arms,
 * moves the avatar's arrow emitter to the bow tip and plays the sound, and HandlePunchEffect then
 * eases the back arm towards zero. Both leave other punch effects alone.
 */
#include "itemrender/DigitalBowRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "items/ItemInfo.h"
#include "itemrender/kit/BowAim.h"
#include "itemrender/kit/ItemRecordSetup.h"
#include "itemrender/kit/ItemSounds.h"
#include "source/particles/EmitterBindings.h"
#include "source/particles/ParticleManager.h"
#include "itemrender/kit/ItemEmitters.h"

#include "engine/util/MathUtils.h"

namespace {

constexpr float kDigitalBowBackArmReturnPerSecond = 450.0f;

}  // namespace

DigitalBowRenderObject::DigitalBowRenderObject() : GenericAvatarRenderObject(kSlotHand, 11438)
{
    if (m_pItemInfo)
        m_flags = m_pItemInfo->renderFlags;
    DigitalBowRenderObject::Init();
}

std::shared_ptr<DigitalBowRenderObject::State> DigitalBowRenderObject::GetState(AvatarRenderData* d) const
{
    return d->GetOrCreateState<State>(m_itemId);
}

void DigitalBowRenderObject::Init()
{
    GenericAvatarRenderObject::Init();
    if (!m_pItemInfo)
        return;
    SetFrames(m_pItemInfo->frameList);
    // The frames were set from the item's list just above, so the shared setup is told to skip
    // them.
    InitFromItemData(*this, {.frames = false, .period = true});
}

void DigitalBowRenderObject::OnPunch(AvatarRenderData* d, Tile*, CL_Vec2<float> target, CL_Rect<float>,
                                     uint32_t punchEffect, bool& handled)
{
    m_pAvatarRenderData = d;
    if (!d || punchEffect != kShotPunchEffect)
        return;
    // A measured angle of 120 degrees becomes an arm angle of 30, and facing left flips it to -30.
    float arm = WrapDegrees(AngleBetweenPointsDeg(target, GetBowTip(*this)) - 90.0f);
    if (d->m_facingLeft)
        arm = -arm;
    d->m_backArmAngle = d->m_frontArmAngle = arm;
    // The tip follows the arm it was just turned to.
    const CL_Vec2<float> tip = GetBowTip(*this);
    if (ParticleManager* particles = ItemParticles()) {
        EmitterHandle& arrow = GetState(d)->m_arrowEmitter;
        particles->SetEmitterActive(arrow, true, {}, EmitterOwnerFor(*d));
        // The avatar's binding goes in first, so that the shot's own target, burst size and tip
        // position below have the last word.
        particles->ApplyEmitterVars(arrow, MakeAvatarEmitterBinding(*d, {}));
        const CL_Vec2<float> aim = d->m_targetPos;
        particles->ApplyEmitterVars(arrow, [aim, tip](ParticleEmitterVars& vars) {
            vars.m_targetPos = aim;
            vars.m_particlesPerBurst = 1;
            vars.m_pos = tip;
        });
    }
    PlayAvatarSound(*d, "audio/arrow_thwip.wav");
    handled = true;
}

bool DigitalBowRenderObject::HandlePunchEffect(AvatarRenderData* d, int32_t punchEffect, int32_t)
{
    m_pAvatarRenderData = d;
    if (!d || punchEffect != static_cast<int32_t>(kShotPunchEffect))
        return false;
    // The step scales with frame time: at 0.02 s a frame the arm turns 9 degrees, so it needs
    // about 0.2 s from 90. The front arm is not touched here.
    TurnAngleTowards(&d->m_backArmAngle, 0.0f, d->m_frameDelta * kDigitalBowBackArmReturnPerSecond);
    return true;
}
