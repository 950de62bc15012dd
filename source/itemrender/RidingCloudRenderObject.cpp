/*
 * Draws a mount in two stacked sheet rows and switches a puff emitter on and off with the avatar's
 * sideways speed. The emitter handle lives in a state object fetched through the avatar, so
 * avatars sharing this render object keep separate puffs. Equipping and unequipping both switch
 * that emitter off, and UpdateEffects alone turns it on.
 */
#include "itemrender/RidingCloudRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemRecordSetup.h"
#include "items/ItemInfo.h"
#include "source/particles/EmitterBindings.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"

#include <cmath>

namespace {

constexpr int32_t kCloudItem = 11168;
constexpr float kCloudDrop = 4.0f;
constexpr float kCloudDriftSpeed = 0.1f;
constexpr CL_Vec2<float> kCloudPuffOffset{10.0f, -4.0f};
constexpr HideTerms kCloudHideTest =
    kHideDisguised | kHideDying | kHidePlainForm | kHideBodyHiddenByFeet | kHideDeviceShirt;

}  // namespace

RidingCloudRenderObject::RidingCloudRenderObject() : GenericAvatarRenderObject(kSlotFeet, kCloudItem)
{
    InitFromItemData(*this, {.frames = true, .flags = true, .period = true});
    GenericAvatarRenderObject::Init();
}

// The state is looked up under this object's item id. Callers must pass a non-null avatar, since
// it is dereferenced at once.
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
    // With scale 1 and a summed offset of -4 in y, the cloud is drawn at y + 4 + 4, that is 8
    // below the passed y.
    const CL_Vec2<float> at{x - d->m_scale.x * o.x, y - d->m_scale.y * o.y + kCloudDrop * d->m_scale.y};
    const CellDraw how{.size = m_scale, .alignment = 2, .color = clothes, .mirror = d->m_facingLeft != 0};
    // Each item row takes two sheet rows: textureY 3 means rows 6 and 7. Both are drawn at the
    // same point.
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
    // The reference is used after the returned shared_ptr is gone, so the avatar has to keep the
    // state alive.
    State& state = *GetState(d);
    // A suppressed cloud does not return early, because this call is also what switches a running
    // emitter off. Only horizontal speed above 0.1 counts, so a straight fall or jump makes no
    // puffs.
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
    // A freshly equipped cloud starts with its emitter off, whatever an earlier wearing left in
    // the state.
    if (d)
        OnUnequip(d);
}
