/*
 * Draws a cone over the generic back hand item, and a bell, the arm and the held item for the
 * front hand. Both paths use AlongArm to shift the cone or the held item one scaled pixel along
 * the arm, and both draw nothing without an avatar.
 */
#include "itemrender/IceCreamSalesmanRenderObject.h"

#include "avatar/AvatarItemLook.h"
#include "avatar/AvatarRenderData.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "items/ItemInfo.h"

#include "engine/util/MathUtils.h"

#include <cmath>

namespace {

constexpr ItemCell kConeCell{24, 4};
constexpr ItemCell kBellCell{26, 4};
constexpr ItemCell kBellRingingCell{27, 4};

// The vector (0, sy) turned by `degrees`: one scaled pixel along an arm at that angle.
CL_Vec2<float> AlongArm(float sy, float degrees)
{
    // At 0 degrees the result is (0, sy), straight down as screen y grows downwards; at 90 degrees
    // it is (-sy, 0).
    const float a = degrees * 3.1415927f / 180.0f;
    return {-sy * std::sin(a), sy * std::cos(a)};
}

}  // namespace

IceCreamSalesmanRenderObject::IceCreamSalesmanRenderObject() : GenericAvatarRenderObject(kSlotHand, 11052) { Init(); }

void IceCreamSalesmanRenderObject::Init()
{
    GenericAvatarRenderObject::Init();
    m_pSheetSurface = GetAvatarItemSheet(m_pItemInfo);
    m_handLayerAlways = 1;
}

void IceCreamSalesmanRenderObject::RenderHandItemBack(float x, float y, uint32_t skin, uint32_t clothes, int32_t item,
                                                      float angle, bool facingLeft)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    GenericAvatarRenderObject::RenderHandItemBack(x, y, skin, clothes, item, angle, facingLeft);
    // Facing left takes 16 off the 8, so at scale 1 the cone's base x is x - 8 instead of x + 8,
    // and its rotation changes sign too.
    const float f = facingLeft ? 1.0f : 0.0f;
    const CL_Vec2<float> o = AlongArm(d->m_scale.y, angle);
    DrawItemCell(*this, m_pSheetSurface, kConeCell,
                 {x + 8.0f * m_scale.x - 16.0f * m_scale.x * f + o.x, y - 14.0f * m_scale.y + o.y},
                 {.size = m_scale, .alignment = 5, .color = clothes, .rotation = (1.0f - 2.0f * f) * angle,
                  .pivot = {0.0f, 1.0f}, .mirror = facingLeft});
}

void IceCreamSalesmanRenderObject::RenderHandItem(float x, float y, float angle, int32_t item, uint32_t skin,
                                                  uint32_t clothes, bool facingLeft, uint32_t tint)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    // The bell's side, scale and mirroring come from the avatar record; the facingLeft argument
    // serves only the arm calls.
    const float s = d->m_facingLeft ? -1.0f : 1.0f;
    const CL_Vec2<float> scale = d->m_scale;
    const bool suppressed = IsPlainForm(*d);
    // The bell rings only during a punch, and a plain form keeps the still cell.
    const ItemCell bell = d->m_animState == kAnimPunch && !suppressed ? kBellRingingCell : kBellCell;
    DrawItemCell(*this, m_pSheetSurface, bell, {x + 2.0f * scale.x * s, y - 25.0f * scale.y},
                 {.size = scale, .alignment = 5, .color = tint != 0 ? tint : clothes, .rotation = s,
                  .pivot = {0.0f, 1.0f}, .mirror = d->m_facingLeft != 0});
    // The arm goes over the bell and is drawn even for a plain form, which then skips the held
    // item.
    DrawArm(x, y, angle, skin, clothes, facingLeft);
    if (suppressed)
        return;
    const CL_Vec2<float> o = AlongArm(scale.y, angle);
    DrawArmForItem(x + o.x, y + o.y, angle, item, facingLeft, tint, 5);
}
