/*
 * Starts crumb emitters while the avatar punches and moves them along with it until they end.
 * RenderChest records where the chest was drawn, SpawnCrumbs starts new emitters there, and
 * MoveCrumbs updates the live ones and forgets the rest. The position, the handles and the next
 * spawn time are kept in a record per avatar, so one object can serve several wearers.
 */
#include "itemrender/AllYouCanEatBibRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "avatar/NetAvatar.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/IntervalTimer.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemSounds.h"
#include "source/particles/EmitterBindings.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"
#include "world/Tile.h"

#include "engine/renderer/SurfaceAnim.h"
#include "engine/util/MathUtils.h"

namespace {

constexpr int32_t kBibCrumbs = 539;
constexpr CL_Vec2<float> kBibCrumbOffset{0.0f, -14.0f};

}  // namespace

AllYouCanEatBibRenderObject::AllYouCanEatBibRenderObject() : GenericAvatarRenderObject(kSlotChest, 10260)
{
    GenericAvatarRenderObject::Init();
}

// Creates the record on first use, so d must not be null. The first access also sets the current
// avatar's effect point to the position of d, and m_noted keeps that from happening again.
AllYouCanEatBibRenderObject::AvatarRecord& AllYouCanEatBibRenderObject::GetRecord(AvatarRenderData* d)
{
    AvatarRecord& record = *d->GetOrCreateState<AvatarRecord>(m_itemId);
    if (!record.m_noted) {
        record.m_noted = true;
        if (m_pAvatarRenderData)
            m_pAvatarRenderData->m_effectPoint = d->m_pos;
    }
    return record;
}

// Only makes sure that the record exists; an avatar in plain form is skipped.
void AllYouCanEatBibRenderObject::Update()
{
    if (m_pAvatarRenderData && !IsPlainForm(*m_pAvatarRenderData))
        GetRecord(m_pAvatarRenderData);
}

void AllYouCanEatBibRenderObject::RenderChest(float x, float y, int32_t item, uint32_t clothes, bool facingLeft,
                                              bool pose, bool firstPass)
{
    GenericAvatarRenderObject::RenderChest(x, y, item, clothes, facingLeft, pose, firstPass);
    // Stored on each chest drawing, because the effect update is not given the drawing position.
    if (m_pAvatarRenderData)
        GetRecord(m_pAvatarRenderData).m_drawPos = {x, y};
}

void AllYouCanEatBibRenderObject::UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000,
                                                bool tick50)
{
    if (!d || !m_pAvatarRenderer)
        return;
    GenericAvatarRenderObject::UpdateEffects(d, tick300, tick100, tick2000, tick50);
    if (IsItemHidden(*d, kCommonHideTest)) {
        OnUnequip(d);
        return;
    }
    SpawnCrumbs();
}

void AllYouCanEatBibRenderObject::SpawnCrumbs()
{
    AvatarRenderData& d = *m_pAvatarRenderData;
    AvatarRecord& record = GetRecord(&d);
    const uint32_t now = ItemClock::Now();
    // Both conditions gate new emitters only. MoveCrumbs below runs regardless, so crumbs from a
    // finished punch keep following the avatar.
    if (d.m_animState == kAnimPunch && now >= record.m_nextSpawnTick) {
        record.m_crumbEmitters.push_back(
            StartItemEmitter(EmitterOwnerFor(d), kBibCrumbs, record.m_drawPos + d.m_renderOffset, 0.0f));
        // A new random delay after each spawn: at tick 10000 the next one is due between 10200 and
        // 10599.
        record.m_nextSpawnTick = NextJitteredTick(now, 0, 200, 600);
    }
    MoveCrumbs();
}

void AllYouCanEatBibRenderObject::MoveCrumbs()
{
    AvatarRenderData& d = *m_pAvatarRenderData;
    AvatarRecord& record = GetRecord(&d);
    // A seated avatar uses the last drawn chest position in place of its own position; the render
    // offset is added in both cases.
    const CL_Vec2<float> target = (d.m_isSeated ? record.m_drawPos : d.m_pos) + d.m_renderOffset;
    // Each handle is looked up again on every pass. One whose emitter is gone or inactive is
    // erased, which keeps the list from growing during long punching.
    std::erase_if(record.m_crumbEmitters, [&target](const EmitterHandle& handle) {
        ParticleEmitter* crumbs = TrackedEmitter(handle);
        if (!crumbs || !crumbs->m_bActive)
            return true;
        crumbs->m_vars.m_pos = target;
        crumbs->m_vars.m_offset = kBibCrumbOffset;
        return false;
    });
}

// Also runs on equipping and on updates while the bib is hidden. The handles stay in the list
// after the stop; a later MoveCrumbs drops those whose emitters have ended.
void AllYouCanEatBibRenderObject::OnUnequip(AvatarRenderData* d)
{
    if (!d)
        return;
    m_pAvatarRenderData = d;
    for (EmitterHandle& crumbs : GetRecord(d).m_crumbEmitters)
        StopTrackedEmitter(crumbs);
}
