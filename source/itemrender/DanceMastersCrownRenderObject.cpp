/*
 * Follows the avatar's dance state in two places: the hat drawing swaps the cell list, and the
 * effect update starts and stops a pair of emitters. One of the pair is the hat's own emitter, the
 * other a tracked one whose handle is kept in the avatar's record, so it can be found and stopped
 * on a later call. Equipping and unequipping end both through the same steps.
 */
#include "itemrender/DanceMastersCrownRenderObject.h"

#include "avatar/AvatarGeometry.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/NetAvatar.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemRecordSetup.h"
#include "itemrender/kit/ItemSounds.h"
#include "itemrender/kit/UmbrellaGlide.h"
#include "items/ItemInfo.h"
#include "source/particles/ParticleEmitter.h"
#include "source/particles/ParticleManager.h"

#include "engine/util/MathUtils.h"

namespace {

constexpr int32_t kDanceEffect = 70;
constexpr int32_t kDanceSpinEffect = 71;
constexpr uint32_t kWornFlagHidesFeet = 0x1;

}  // namespace

DanceMastersCrownRenderObject::DanceMastersCrownRenderObject()
{
    m_clothingSlot = kSlotHat;
    m_itemId = 6300;
    m_pItemInfo = FindAvatarItem(m_itemId);
    m_color = ItemColor::kWhite;
}

std::shared_ptr<DanceMastersCrownRenderObject::State> DanceMastersCrownRenderObject::GetState(
    AvatarRenderData* d) const
{
    return d->GetOrCreateState<State>(m_itemId);
}

void DanceMastersCrownRenderObject::Init()
{
    if (InitFromItemData(*this, {.frames = true, .secondFrames = true, .flags = true, .period = true})) {
        // The lists are copied only when the item record was read, so a failed read leaves them as
        // they were.
        m_normalFrames = m_frames;
        m_danceFrames = m_secondFrames;
    }
    GenericAvatarRenderObject::Init();
}

void DanceMastersCrownRenderObject::StartDanceEmitter(AvatarRenderData& d)
{
    // Stopping first keeps the list at one handle; replacing it directly would lose the old handle
    // with its emitter still running.
    StopDanceEmitter(d);
    d.m_danceMastersCrownList = {StartItemEmitter(EmitterOwnerFor(d), kDanceSpinEffect, d.m_pos, 0.0f)};
}

void DanceMastersCrownRenderObject::StopDanceEmitter(AvatarRenderData& d)
{
    // Each emitter is stopped before the list is cleared, since the handles are the only means
    // used here to reach them.
    for (EmitterHandle& spin : d.m_danceMastersCrownList)
        StopTrackedEmitter(spin);
    d.m_danceMastersCrownList.clear();
}

void DanceMastersCrownRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    m_pAvatarRenderData = d;
    if (!d || (d->GetWornObjectFlags() & kWornFlagHidesFeet) || IsPlainForm(*d))
        return;
    const bool dancing = d->m_animState == kAnimDance;
    ParticleEmitter& emitter = GetParticles();
    // A copy, not a reference, because starting or stopping the effect changes the list it comes
    // from.
    const EmitterHandle spinHandle =
        d->m_danceMastersCrownList.empty() ? EmitterHandle{} : d->m_danceMastersCrownList.front();
    // Taken when there is nothing new to start: either the dance effect already runs or the avatar
    // is not dancing. It ends both effects after a dance, and during one it only restarts the
    // tracked effect if that has died.
    if (IsRunningEffect(emitter, kDanceEffect) || !dancing) {
        if (!emitter.m_bActive)
            return;
        if (!dancing) {
            StopEmitter(emitter);
            StopDanceEmitter(*d);
            return;
        }
        const ParticleEmitter* spin = TrackedEmitter(spinHandle, kDanceSpinEffect);
        if (!spin || !spin->m_bActive)
            StartDanceEmitter(*d);
        return;
    }
    if (!emitter.m_bActive) {
        uint8_t& toggle = GetState(d)->m_danceSpinToggle;
        // The toggle lives in the avatar's state, so successive dances alternate: the first start
        // uses -30, the second 30, the third -30 again.
        emitter.Setup(kDanceEffect, d->m_pos, toggle == 0 ? -30.0f : 30.0f, false);
        toggle = toggle == 0 ? 1 : 0;
    }
    if (d->m_danceMastersCrownList.empty())
        StartDanceEmitter(*d);
}

void DanceMastersCrownRenderObject::OnEquipped(AvatarRenderData* d)
{
    if (!d)
        return;
    m_pAvatarRenderData = d;
    StopEmitter(GetParticles());
    StopDanceEmitter(*d);
}

void DanceMastersCrownRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    // Nothing is stopped while the crown is still among the worn clothes.
    if (d && d->GetClothes(true)[kSlotHat] != m_itemId)
        OnEquipped(d);
}

void DanceMastersCrownRenderObject::RenderHat(float x, float y, int32_t, uint32_t clothes, bool facingLeft)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    // Half of the head's bob is added to a point 16 above y: at scale 1, with y 100 and a bob of
    // 4, the crown is drawn at 100 - 16 + 2 = 86.
    const CL_Vec2<float> head{x + d->m_headBob.x * 0.5f * m_scale.x,
                              y - 16.0f * m_scale.y + d->m_headBob.y * 0.5f * m_scale.y};
    // The glow is left out for a partly transparent colour; 0 is let through as well as an opaque
    // one.
    if (clothes == 0 || ItemColor::IsOpaque(clothes)) {
        if (const ItemCell* glowCell = CellOrFirst(m_normalFrames, static_cast<size_t>(m_frame))) {
            const uint32_t glow = (m_flags & kGenericRainbow) ? CombineColors(m_color, GlowColor(), 1.0f) : GlowColor();
            DrawGlow(*glowCell, head, glow, facingLeft, 2);
        }
    }
    uint32_t color = (m_flags & kGenericRainbow) ? CombineColors(m_color, clothes, 1.0f) : clothes;
    color = ItemColor::Override(*d, color);
    const bool dancing = d->m_animState == kAnimDance;
    // Each list has its own frame counter, so the index must be switched along with the list.
    const ItemCell* cell = dancing ? CellOrFirst(m_danceFrames, static_cast<size_t>(m_secondFrame))
                                   : CellOrFirst(m_normalFrames, static_cast<size_t>(m_frame));
    if (cell)
        DrawCell(*cell, head, color, facingLeft);
}
