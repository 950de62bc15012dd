/*
 * Draws the two leg cells of a mount and keeps a trail emitter in step with the avatar's motion.
 * The constructor derives one cell list per animation state from a single base cell, and
 * RenderFeet picks a list by the state in the record that UpdateEffects stored. GetOffset gives
 * the rise, which RenderFeet takes back out of the leg height.
 */
#include "itemrender/CloudyHorseRenderObject.h"

#include "avatar/AvatarItemLook.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "avatar/NetAvatar.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "items/ItemInfo.h"
#include "source/particles/ParticleEmitter.h"

namespace {

constexpr float kHorseRise = 7.0f;

}  // namespace

CloudyHorseRenderObject::CloudyHorseRenderObject() : GenericAvatarRenderObject(kSlotFeet, 7100)
{
    GenericAvatarRenderObject::Init();
    m_effectType = kTrailEffect;
    if (!m_pItemInfo)
        return;
    if (m_frames.empty())
        m_frames.push_back({m_pItemInfo->textureX, m_pItemInfo->textureY});
    // Legs take two rows per item, so the row doubles: a cell {4, 3} becomes base {4, 6}, and the
    // front leg is drawn from row 7.
    m_frames[0].y *= 2;
    const ItemCell base = m_frames[0];
    m_stateFrames[kAnimStand] = {base, {base.x + 1, base.y}};
    m_stateFrames[kAnimWalk] = {{base.x + 1, base.y}, {base.x + 2, base.y}};
    m_stateFrames[kAnimAir] = {{base.x + 2, base.y}};
}

const std::vector<ItemCell>& CloudyHorseRenderObject::GetStateFrames(int32_t state) const
{
    // The sign is tested before the cast, since a negative state would turn into a huge index.
    const bool known = state >= 0 && static_cast<size_t>(state) < m_stateFrames.size();
    return m_stateFrames[known ? static_cast<size_t>(state) : static_cast<size_t>(kAnimStand)];
}

CL_Vec2<float> CloudyHorseRenderObject::GetOffset(AvatarRenderData* d)
{
    // Any one of these terms drops the rise to zero; a null record still gets it.
    if (d && (IsItemHidden(*d, kHideBodyHiddenByFeet | kHideSeated | kHidePlainForm | kHideSleepingOnBed)))
        return {};
    return {0.0f, -kHorseRise};
}

void CloudyHorseRenderObject::RenderFeet(float x, float y, int32_t, float legOffset, uint32_t,
                                         uint32_t clothes, bool facingLeft, bool)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || !m_pSurface || !m_pAvatarRenderer)
        return;
    const ItemCell* cell = CycledCell(GetStateFrames(d->m_animState), ItemClock::SystemTick(), m_framePeriod);
    if (!cell)
        return;
    const uint32_t color = ItemColor::Override(*d, clothes);
    const CL_Vec2<float> r = m_pAvatarRenderer->m_scale;
    // The sign flip swaps the legs with the facing: at scale 1 the back leg sits at x - 16 facing
    // right and x + 16 facing left.
    const float t = (facingLeft ? -16.0f : 16.0f) * r.x;
    const float k = -r.y * GetOffset().y;
    // At scale 1, with a leg offset of 2 and a rise of 7, lift is -2 - 2 + 7 = 3 pixels down.
    const float lift = -r.y * legOffset - legOffset + k;
    const CellDraw how{.size = m_scale, .color = color, .mirror = facingLeft};
    DrawItemCell(*this, m_pSurface, *cell, {x - t, y + 0.5f * r.x * d->m_backLegOffset + lift}, how);
    DrawItemCell(*this, m_pSurface, {cell->x, cell->y + 1}, {x + t, y + 0.5f * r.x * d->m_frontLegOffset + lift}, how);
}

void CloudyHorseRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    m_pAvatarRenderData = d;
    if (!d)
        return;
    if (IsPlainForm(*d) || (d->m_animState != kAnimWalk && d->m_animState != kAnimAir)) {
        if (IsOwnEmitterRunning())
            OnUnequip(d);
        return;
    }
    const float width = (d->m_rect.right - d->m_rect.left) * m_trailParamFactor;
    ParticleEmitter& trail = GetParticles();
    // A running trail only gets its new width; Setup is kept for starting it.
    if (IsRunningEffect(trail, kTrailEffect))
        trail.m_vars.m_value = width;
    else
        trail.Setup(kTrailEffect, d->m_pos + d->m_renderOffset, width, false);
}

void CloudyHorseRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (d)
        StopEmitter(GetParticles());
}
