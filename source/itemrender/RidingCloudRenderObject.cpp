#include "itemrender/RidingCloudRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemRecordSetup.h"
#include "items/ItemInfo.h"
#include "source/particles/EmitterBindings.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"

#include <cmath>

namespace {

// ---- The cloud ----

constexpr int32_t kCloudItem = 11168;
constexpr float kCloudDrop = 4.0f;
constexpr float kCloudDriftSpeed = 0.1f;
constexpr CL_Vec2<float> kCloudPuffOffset{10.0f, -4.0f};
constexpr HideTerms kCloudHideTest =
    kHideDisguised | kHideDying | kHidePlainForm | kHideBodyHiddenByFeet | kHideDeviceShirt;

// ---- The vehicle ----

// The objects that no layer pass may pick carry this id.
constexpr int32_t kNoLayerItem = -1;
constexpr uint16_t kLongVehicle = 10720;
constexpr float kVehicleWaitMs = 3000.0f;
constexpr float kVehicleWindowMs = 300.0f;
constexpr float kLongVehicleExhaust = 4.0f;

void RestartVehicleWait(AvatarRenderData& d, float now)
{
    d.m_ridableRvTick1 = now + kVehicleWaitMs;
    d.m_ridableRvTick2 = now + kVehicleWaitMs + kVehicleWindowMs;
}

// ---- The gorilla ----

constexpr uint32_t kGorillaPunchEffect = 126;
constexpr CL_Vec2<float> kGorillaFist{12.0f, 0.0f};
constexpr float kGorillaFlashSeconds = 0.4f;
constexpr CL_Vec2<int> kGorillaFlashCell{20, 27};
constexpr CL_Vec2<int> kGorillaHitCell{11, 4};

}  // namespace

// ---- The cloud ----

RidingCloudRenderObject::RidingCloudRenderObject() : GenericAvatarRenderObject(kSlotFeet, kCloudItem)
{
    InitFromItemData(*this, {.frames = true, .flags = true, .period = true});
    GenericAvatarRenderObject::Init();
}

std::shared_ptr<RidingCloudRenderObject::State> RidingCloudRenderObject::GetState(AvatarRenderData* d) const
{
    return d->GetOrCreateState<State>(m_itemId);
}

void RidingCloudRenderObject::RenderFeet(float x, float y, int32_t, float, uint32_t, uint32_t clothes, bool, bool)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || !m_pItemInfo || (d->GetWornObjectFlags() & kWornFlagNoLegShift) != 0 || d->IsInvisible())
        return;
    const ItemCell* frame = CurrentCell();
    if (!frame)
        return;
    // The walk's feet offsets do not move the cloud: the worn objects' lift is taken out again.
    const CL_Vec2<float> o = d->SumRenderObjectOffsets();
    const CL_Vec2<float> at{x - d->m_scale.x * o.x, y - d->m_scale.y * o.y + kCloudDrop * d->m_scale.y};
    const CellDraw how{.size = m_scale, .alignment = 2, .color = clothes, .mirror = d->m_facingLeft != 0};
    const int32_t row = 2 * m_pItemInfo->textureY;
    DrawItemCell(*this, m_pSurface, {frame->x, row}, at, how);
    DrawItemCell(*this, m_pSurface, {frame->x, row + 1}, at, how);
}

void RidingCloudRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    // The cloud puffs only once it has been drawn.
    if (!d || !m_pAvatarRenderer)
        return;
    m_pAvatarRenderData = d;
    ParticleManager* particles = ItemParticles();
    if (!particles)
        return;
    const bool suppressed = IsItemHidden(*d, kCloudHideTest);
    State& state = *GetState(d);
    particles->SetEmitterActive(state.m_emitter, !suppressed && std::fabs(d->m_velocity.x) > kCloudDriftSpeed, {}, EmitterOwnerFor(*d));
    const CL_Vec2<float> offset{d->m_facingLeft ? -kCloudPuffOffset.x : kCloudPuffOffset.x,
                                kCloudPuffOffset.y * d->m_scale.y};
    particles->ApplyEmitterVars(state.m_emitter, MakeAvatarEmitterBinding(*d, offset));
}

void RidingCloudRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (!d)
        return;
    if (ParticleManager* particles = ItemParticles())
        particles->SetEmitterActive(GetState(d)->m_emitter, false, {});
}

void RidingCloudRenderObject::OnEquipped(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (d)
        OnUnequip(d);
}

// ---- The vehicle ----

RidableRvRenderObject::RidableRvRenderObject() : GenericAvatarRenderObject(kSlotFeet, kNoLayerItem) { Init(); }

void RidableRvRenderObject::Init()
{
    GenericAvatarRenderObject::Init();
    m_clothingSlot = kSlotFeet;
}

void RidableRvRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    m_pAvatarRenderData = d;
    if (!d)
        return;
    const float now = static_cast<float>(ItemClock::Now());
    if (d->m_animState == kAnimDying || IsPlainForm(*d) || d->m_isSeated || d->IsSleepingOnListedItem()) {
        RestartVehicleWait(*d, now);
        return;
    }
    const bool standing = d->m_velocity.x == 0.0f && d->m_velocity.y == 0.0f;
    if (standing && d->m_ridableRvTick1 > now)
        return;
    if (!standing)
        RestartVehicleWait(*d, now);
    ParticleEmitter& exhaust = GetParticles();
    if (exhaust.m_bActive)
        return;
    if (now > d->m_ridableRvTick2) {
        // The window was missed: the next puff waits a whole period.
        RestartVehicleWait(*d, now);
        return;
    }
    const float side = d->m_facingLeft ? 1.0f : -1.0f;
    exhaust.Setup(kExhaustEffect, {}, side, false);
    exhaust.m_vars.m_offset =
        d->GetClothes(true)[kSlotFeet] == kLongVehicle ? CL_Vec2<float>{kLongVehicleExhaust * side, 0.0f}
                                                       : CL_Vec2<float>{};
}

void RidableRvRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (d)
        StopEmitter(GetParticles());
}

// ---- The gorilla ----

RidingGorillaRenderObject::RidingGorillaRenderObject() : CustomAnimatedRenderObject(kSlotFeet, kNoLayerItem)
{
    Init();
}

void RidingGorillaRenderObject::Init() { ResetDrawOptions(); }

bool RidingGorillaRenderObject::IsCustomAnimationVisible()
{
    return m_pAvatarRenderData && !IsPlainForm(*m_pAvatarRenderData);
}

void RidingGorillaRenderObject::Update()
{
    CustomAnimatedRenderObject::Update();
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || !IsCustomAnimationVisible() || d->m_animState != kAnimPunch || d->m_punchEffectId != kGorillaPunchEffect)
        return;
    float& t = d->m_neptunesChariotValue;
    if (t < kGorillaFlashSeconds) {
        t += ItemClock::DeltaSeconds();
        return;
    }
    if (ParticleEmitter* flash = StartBurst(EmitterOwnerFor(*d), kFlashEffect, LocalToScreen(kGorillaFist.x, kGorillaFist.y), 0.0f)) {
        flash->m_vars.m_cell = kGorillaFlashCell;
        flash->m_vars.m_targetPos = d->m_targetPos;
    }
    if (ParticleEmitter* hit = StartBurst(EmitterOwnerFor(*d), kFlashHitEffect, d->m_targetPos, 0.0f))
        hit->m_vars.m_cell = kGorillaHitCell;
    t = 0.0f;
}
