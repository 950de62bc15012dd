/*
 * Draws a helm that follows half of the avatar's head bob and keeps one particle effect near the
 * head. RenderHat looks up the cell and the sheet by the item id it is given, while UpdateEffects
 * works from the avatar's data alone. The two use different scales, the renderer's for the helm
 * and the avatar data's for the effect, so a change to one does not move the other.
 */
#include "itemrender/HeartthrobHelmRenderObject.h"

#include "avatar/AvatarGeometry.h"
#include "avatar/AvatarItemLook.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "avatar/NetAvatar.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "itemrender/kit/SeatAnchor.h"
#include "items/ItemInfo.h"
#include "items/ItemInfoManager.h"
#include "items/ItemsAccess.h"
#include "source/particles/ParticleEmitter.h"

#include "engine/util/MathUtils.h"

namespace {

constexpr float kHelmEffectDirection = -30.0f;
constexpr int32_t kHelmItemEffect = 323;

}  // namespace

HeartthrobHelmRenderObject::HeartthrobHelmRenderObject(int32_t itemId) : GenericAvatarRenderObject(kSlotHat, itemId)
{
}

void HeartthrobHelmRenderObject::RenderHat(float x, float y, int32_t item, uint32_t clothes, bool facingLeft)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    const ItemInfoManager* items = GetItemInfoManager();
    const ItemInfo* record = items ? items->GetItemOrFallback(item) : nullptr;
    SurfaceAnim* sheet = GetAvatarItemSheet(FindAvatarItem(item));
    // The draw needs each of these lookups, so a single missing one leaves the helm undrawn.
    if (!d || !record || !sheet || !m_pAvatarRenderer)
        return;
    const CL_Vec2<float> scale = m_pAvatarRenderer->m_scale;
    // At scale 1 a vertical bob of 4 puts the helm at y - 14: 16 pixels up, then 2 down.
    const CL_Vec2<float> at{x + d->m_headBob.x * 0.5f * scale.x, y - 16.0f * scale.y + d->m_headBob.y * 0.5f * scale.y};
    DrawItemCell(*this, sheet, {record->textureX, record->textureY}, at,
                 {.size = scale, .alignment = 2, .color = clothes, .mirror = facingLeft});
}

void HeartthrobHelmRenderObject::UpdateEffects(AvatarRenderData* d, bool, bool, bool, bool)
{
    m_pAvatarRenderData = d;
    if (!d)
        return;
    const CL_Vec2<float> s = d->m_scale;
    // The effect point lies 30 scaled pixels above the avatar's position and 1 behind it, and
    // includes the body's draw offset so that it moves with the drawn body.
    const CL_Vec2<float> at{d->m_pos.x + d->m_renderOffset.x + (d->m_facingLeft ? 1.0f : -1.0f) * s.x +
                                d->m_bodyDrawOffset.x,
                            d->m_pos.y + d->m_renderOffset.y - 30.0f * s.y + d->m_bodyDrawOffset.y};
    KeepSlotEffect(*this, kHelmItemEffect, at, kHelmEffectDirection);
}

void HeartthrobHelmRenderObject::OnUnequip(AvatarRenderData* d) { StopSlotEffectUnlessWornShown(*this, d); }
