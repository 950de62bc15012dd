/*
 * Draws a pair of boots on the avatar's feet and a thruster emitter behind it. Update notes in the
 * per-avatar State when the avatar came to a stand, and RenderFeet turns the time since then into
 * an idle column. UpdateEffects steers the emitter through the State's slot, and RenderBehind
 * draws the particles of that same slot. OnUnequip is the one teardown, used also when the item is
 * equipped or hidden, so a later UpdateEffects has to bring the thruster back.
 */
#include "itemrender/PineappleRocketVacuumRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "avatar/PetRenderData.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/PetCompanion.h"
#include "items/ItemInfo.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr int32_t kRocketThrusterEffect = 758;
constexpr float kRocketMovingSpeed = 0.1f;
constexpr uint32_t kRocketIdleAfterMs = 200;
constexpr std::array<int32_t, 4> kRocketIdleColumns{0, 1, 2, 3};
constexpr int32_t kRocketThrusterHiddenMode = 5;
constexpr HideTerms kRocketThrusterHideTest = kHideDisguised | kHideSeated | kHideDying | kHideSleeping | kHidePlainForm |
                                        kHideBodyHiddenByFeet | kHideDeviceShirt;

bool RocketMovesSideways(const AvatarRenderData& d) { return std::fabs(d.m_velocity.x) > kRocketMovingSpeed; }

}  // namespace

PineappleRocketVacuumRenderObject::PineappleRocketVacuumRenderObject() : GenericAvatarRenderObject(kSlotFeet, 10890)
{
    GenericAvatarRenderObject::Init();
    // A negative interval is raised to 0 before the cast, since -1 as unsigned would become a
    // period of over four billion ms. RenderFeet takes 0 as having no idle animation.
    if (m_pItemInfo)
        m_framePeriod = static_cast<uint32_t>(std::max(m_pItemInfo->animInterval, 0));
}

std::shared_ptr<PineappleRocketVacuumRenderObject::State> PineappleRocketVacuumRenderObject::GetState(
    AvatarRenderData* d) const
{
    return d->GetOrCreateState<State>(m_itemId);
}

void PineappleRocketVacuumRenderObject::Update()
{
    GenericAvatarRenderObject::Update();
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || (m_pAvatarRenderer && m_pAvatarRenderer->IsAnyRenderModeActive()))
        return;
    const std::shared_ptr<State> state = GetState(d);
    if (!state)
        return;
    // The tick is stamped once, on the first still Update; stamping it again on later ones would
    // keep restarting the idle wait. Only sideways speed counts, so falling straight down is
    // standing here.
    if (RocketMovesSideways(*d))
        state->standSinceTick = 0;
    else if (state->standSinceTick == 0)
        state->standSinceTick = ItemClock::Now();
}

bool PineappleRocketVacuumRenderObject::OnEquipNewItem(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (d) {
        // Clearing the tick makes the next still Update stamp a new one, so the idle wait starts
        // over with the new item.
        if (const std::shared_ptr<State> state = GetState(d))
            state->standSinceTick = 0;
    }
    return false;
}

void PineappleRocketVacuumRenderObject::UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000,
                                                      bool tick50)
{
    GenericAvatarRenderObject::UpdateEffects(d, tick300, tick100, tick2000, tick50);
    if (!d)
        return;
    const std::shared_ptr<State> state = GetState(d);
    if (!state)
        return;
    if (IsItemHidden(*d, kRocketThrusterHideTest)) {
        OnUnequip(d);
        return;
    }
    const bool left = d->m_facingLeft != 0;
    // At scale 1 the bracket is 1, so the lift is -5 facing right and -5.5 facing left; at scale
    // 1.5 it is 2.5, which gives -12.5 facing right.
    const float lift = ((m_scale.y - 1.0f) * 3.0f + 1.0f) * (left ? -5.5f : -5.0f);
    const CL_Vec2<float> offset = d->m_renderOffset + CL_Vec2<float>{left ? 25.0f : -25.0f, lift};
    if (ParticleEmitter* thruster =
            UpdateAvatarEmitter(*d, EmitterOwnerFor(*d), kRocketThrusterEffect, state->thrusterSlot, RocketMovesSideways(*d), offset)) {
        if (d->m_isSeated)
            thruster->m_vars.m_pos = d->m_handAnchor;
    }
}

void PineappleRocketVacuumRenderObject::RenderBehind(float, float, uint32_t)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    ParticleManager* particles = ItemParticles();
    if (!d || !particles || (m_pAvatarRenderer && m_pAvatarRenderer->IsRenderModeActive(kRocketThrusterHiddenMode)) ||
        d->m_drawnAsPet)
        return;
    if (const std::shared_ptr<State> state = GetState(d))
        DrawTrackedParticles(state->thrusterSlot, kRocketThrusterEffect);
}

void PineappleRocketVacuumRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (!d)
        return;
    // This emitter may be running some other effect, so it is stopped only while it runs the
    // thruster.
    ParticleEmitter& feet = GetParticles();
    if (IsRunningEffect(feet, kRocketThrusterEffect))
        StopEmitter(feet);
    if (const std::shared_ptr<State> state = GetState(d))
        StopTrackedEmitter(state->thrusterSlot);
}

void PineappleRocketVacuumRenderObject::OnEquipped(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (d)
        OnUnequip(d);
}

void PineappleRocketVacuumRenderObject::RenderFeet(float x, float y, int32_t, float, uint32_t,
                                                   uint32_t clothes, bool, bool)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || !m_pItemInfo)
        return;
    const std::shared_ptr<State> state = GetState(d);
    if (!state)
        return;
    const CL_Vec2<float> offsets = d->SumRenderObjectOffsets();
    x -= d->m_scale.x * offsets.x;
    y -= d->m_scale.y * offsets.y;
    d->m_acmeRocketValue3 = 1.0f;
    const bool left = d->m_facingLeft != 0;
    int32_t column = m_pItemInfo->textureX;
    // A punch wins over the idle cycle and shows the cell right of the record's own, moving or
    // not.
    if (d->m_animState == kAnimPunch) {
        column += 1;
    } else if (!RocketMovesSideways(*d)) {
        // The test against the wait keeps the unsigned subtraction below from wrapping: after 450
        // ms of standing the cycle is given 250.
        const uint32_t stood = ItemClock::Now() - state->standSinceTick;
        // A record without a period keeps its own picture instead of an idle animation.
        if (stood > kRocketIdleAfterMs && m_framePeriod != 0)
            column = kRocketIdleColumns[CycleIndex(stood - kRocketIdleAfterMs, m_framePeriod, kRocketIdleColumns.size())];
    }
    for (int32_t boot = 0; boot < 2; ++boot) {
        // Boot 0 stays on the trailing side: at scale 1 it goes 16 pixels left of x facing right,
        // and 16 pixels right of x facing left.
        const float side = (boot == 0 ? -1.0f : 1.0f) * (left ? -1.0f : 1.0f);
        // textureY counts pairs of rows, one row for each boot: a value of 3 reads rows 6 and 7.
        DrawItemCell(*this, m_pSurface, {column, boot + 2 * m_pItemInfo->textureY},
                     {x + side * 16.0f * m_scale.x, y + 4.0f},
                     {.size = m_scale, .alignment = 2, .color = clothes, .mirror = left});
    }
}
