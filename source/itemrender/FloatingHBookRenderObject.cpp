/*
 * Floats an animated sprite beside the avatar and keeps a particle trail on it. Update picks the
 * frame, RenderFront draws it and UpdateEffects runs the trail, and the last two both take their
 * place from GetBookPosition so that sprite and particles agree. The chest pass is left empty in
 * the header, so the drawing happens in the front layer alone.
 */
#include "itemrender/FloatingHBookRenderObject.h"

#include "avatar/AvatarGeometry.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "avatar/NetAvatar.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/ItemRecordSetup.h"
#include "items/ItemInfo.h"
#include "source/particles/ParticleEmitter.h"
#include "world/Tile.h"

#include "engine/util/MathUtils.h"

namespace {

constexpr int32_t kBookTrailEffect = 269;
constexpr uint32_t kBookRaisedFlag = 0x8;

}  // namespace

FloatingHBookRenderObject::FloatingHBookRenderObject()
{
    m_itemId = 8954;
    m_clothingSlot = kSlotChest;
    m_pItemInfo = FindAvatarItem(m_itemId);
}

void FloatingHBookRenderObject::Init()
{
    InitFromItemData(*this, {.frames = true, .flags = true, .period = true});
    GenericAvatarRenderObject::Init();
}

void FloatingHBookRenderObject::Update()
{
    if (!m_pSurface)
        Init();
    if (!(m_flags & kGenericAnimateFrames))
        return;
    // The count is taken from the frame list when still zero; an empty list leaves it zero, and
    // the return below keeps it out of the modulo.
    if (m_frameCount == 0)
        m_frameCount = static_cast<uint32_t>(m_frames.size());
    if (m_frameCount == 0 || !m_pAvatarRenderData)
        return;
    // The avatar's seed shifts the frame so that avatars with different seeds are not in step:
    // with eight frames, seed 3 and ten elapsed periods, the frame is 13 % 8 = 5.
    const uint32_t phase = static_cast<uint32_t>(m_pAvatarRenderData->m_animPhaseSeed);
    m_frame = static_cast<int32_t>((phase + ItemClock::Now() / NonZeroPeriod(m_framePeriod)) % m_frameCount);
}

CL_Vec2<float> FloatingHBookRenderObject::GetBookPosition(float x, float y) const
{
    // The record is used without a test, so callers must have checked it, as RenderFront and
    // UpdateEffects do.
    const AvatarRenderData& d = *m_pAvatarRenderData;
    if (d.m_isSeated && d.m_pNetAvatar) {
        // On a seat the tile's anchor replaces the x and y passed in; if no tile is found they are
        // kept.
        if (const Tile* tile = GetTileUnderAvatar(*d.m_pNetAvatar)) {
            const CL_Vec2<float> seat = ComputeTileAnchoredPosition(d.m_rect, d.m_scale, d.m_facingLeft != 0, true,
                                                                    tile->GetVisibleForeground(), 10.0f, 8.0f, 2.0f,
                                                                    10.0f);
            x = seat.x;
            y = seat.y;
        }
    }
    if (m_flags & kBookRaisedFlag)
        y -= 32.0f * m_scale.y;
    const uint32_t phase = static_cast<uint32_t>(d.m_animPhaseSeed);
    // Different offsets, 2800 here and 2000 for the height, keep the sideways and vertical motions
    // from running in step.
    const float sway = ItemClock::PulseSystem(phase + 2800) * 2.0f;
    // With no sway and scale 1 this gives x - 20 facing left and x + 20 facing right. The sway
    // itself is subtracted in both cases and does not mirror.
    x -= (d.m_facingLeft ? sway + 20.0f : sway - 20.0f) * m_scale.x;
    y -= (ItemClock::PulseSystem(phase + 2000) * 4.0f + 17.0f) * m_scale.y;
    return {x, y};
}

void FloatingHBookRenderObject::RenderFront(float x, float y, uint32_t tint)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    // A tint of zero passes and the book is drawn; a nonzero tint must be opaque.
    if (!d || d->m_animState == kAnimSleep || (tint != 0 && !ItemColor::IsOpaque(tint)))
        return;
    if (const ItemCell* cell = CurrentCell())
        DrawItemCell(*this, m_pSurface, *cell, GetBookPosition(x, y),
                     {.size = m_scale, .alignment = 1, .color = m_color, .mirror = d->m_facingLeft != 0});
}

void FloatingHBookRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    m_pAvatarRenderData = d;
    if (!d)
        return;
    ParticleEmitter& trail = GetParticles();
    if (IsItemHidden(*d, kHideDying | kHideSleeping | kHidePlainForm)) {
        if (trail.m_bActive)
            OnUnequip(d);
        return;
    }
    const CL_Vec2<float> at = d->m_pos + d->m_renderOffset;
    const CL_Vec2<float> book = GetBookPosition(at.x, at.y);
    // Setup runs only on an inactive emitter, so a running trail is not restarted; after that it
    // is moved through m_effectPos.
    if (!trail.m_bActive)
        trail.Setup(kBookTrailEffect, book, 0.0f, false);
    m_effectPos = book;
    trail.m_vars.m_scale = m_scale;
}

void FloatingHBookRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    // The effect is checked first so that an emitter running something else is left alone.
    if (d && IsRunningEffect(GetParticles(), kBookTrailEffect))
        StopEmitter(GetParticles());
}
