#include "itemrender/IceCreamSalesmanRenderObject.h"

#include "avatar/AvatarItemLook.h"
#include "avatar/AvatarRenderData.h"
#include "items/ItemInfo.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"

#include "engine/util/MathUtils.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr ItemCell kConeCell{24, 4};
constexpr ItemCell kBellCell{26, 4};
constexpr ItemCell kBellRingingCell{27, 4};

constexpr ItemCell kBlasterCell{7, 3};
constexpr ItemCell kBlasterGlowCell{7, 2};
constexpr uint32_t kBlasterDefaultPeriodMs = 200;

// The vector (0, sy) turned by `degrees`: one scaled pixel along an arm at that angle.
CL_Vec2<float> AlongArm(float sy, float degrees)
{
    const float a = degrees * 3.1415927f / 180.0f;
    return {-sy * std::sin(a), sy * std::cos(a)};
}

void HoldCell(std::vector<CL_Vec2<int32_t>>& frames, int32_t& frame, ItemCell cell)
{
    frames[0] = cell;
    frame = 0;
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
    const float s = d->m_facingLeft ? -1.0f : 1.0f;
    const CL_Vec2<float> scale = d->m_scale;
    const bool suppressed = IsPlainForm(*d);
    const ItemCell bell = d->m_animState == kAnimPunch && !suppressed ? kBellRingingCell : kBellCell;
    DrawItemCell(*this, m_pSheetSurface, bell, {x + 2.0f * scale.x * s, y - 25.0f * scale.y},
                 {.size = scale, .alignment = 5, .color = tint != 0 ? tint : clothes, .rotation = s,
                  .pivot = {0.0f, 1.0f}, .mirror = d->m_facingLeft != 0});
    DrawArm(x, y, angle, skin, clothes, facingLeft);
    if (suppressed)
        return;
    const CL_Vec2<float> o = AlongArm(scale.y, angle);
    DrawArmForItem(x + o.x, y + o.y, angle, item, facingLeft, tint, 5);
}

JadeCrescentAxeRenderObject::JadeCrescentAxeRenderObject() : GenericAvatarRenderObject(kSlotHand, 7044)
{
    GenericAvatarRenderObject::Init();
    if (!m_pItemInfo)
        return;
    m_flags = m_pItemInfo->renderFlags;
    m_framePeriod = static_cast<uint32_t>(std::max(m_pItemInfo->animInterval, 0));
    m_frames.push_back({m_pItemInfo->textureX, m_pItemInfo->textureY});
    m_frames.push_back({m_pItemInfo->textureX + 1, m_pItemInfo->textureY});
}

LilBramPeepsBlasterRenderObject::LilBramPeepsBlasterRenderObject() : GenericAvatarRenderObject(kSlotHand, 10724)
{
    GenericAvatarRenderObject::Init();
    if (m_pItemInfo)
        m_framePeriod = static_cast<uint32_t>(std::max(m_pItemInfo->animInterval, 0));
}

void LilBramPeepsBlasterRenderObject::Update()
{
    GenericAvatarRenderObject::Update();
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || IsPlainForm(*d) || d->m_animState == kAnimHurt || d->m_animState > kAnimPlace)
        return;
    d->m_frontArmAngle = -70.0f;
    if (d->m_animState == kAnimPunch) {
        d->m_backArmAngle = -90.0f;
        d->m_frontArmAngle = -110.0f;
    } else if (d->m_onGround && std::fabs(d->m_velocity.x) > 0.1f) {
        d->m_frontArmAngle = Lerp(-70.0f, -140.0f, ToUnitRange(ItemClock::PulseGame(450)));
    }
}

void LilBramPeepsBlasterRenderObject::RenderHandItem(float x, float y, float angle, int32_t item, uint32_t skin,
                                                     uint32_t clothes, bool facingLeft, uint32_t tint)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    // The fixed cells replace the one entry the item's record gave; without the record, nothing.
    if (!d || m_frames.empty())
        return;
    float turn = d->m_frontArmAngle;
    CL_Vec2<float> at{x, y};
    bool mirror = facingLeft;
    if (d->m_animState == kAnimPunch) {
        // Held level, pointing away from the avatar's facing.
        turn = 0.0f;
        at = {x + 4.0f * d->m_scale.x * (facingLeft ? 1.0f : -1.0f), y - 8.0f * d->m_scale.y};
        mirror = !facingLeft;
    }
    HoldCell(m_frames, m_frame, kBlasterCell);
    DrawArmForItem(at.x, at.y, turn, item, mirror, tint, 5);
    // A colour word that is positive as a signed number and translucent ends the drawing here.
    if (static_cast<int32_t>(clothes) > 0 && (clothes & 0xFF) <= 224 && !d->m_drawnAsPet)
        return;
    const uint32_t period = m_framePeriod != 0 ? m_framePeriod : kBlasterDefaultPeriodMs;
    const auto alpha = static_cast<uint32_t>(std::ceil(ToUnitRange(ItemClock::PulseSystem(period)) * 255.0f));
    HoldCell(m_frames, m_frame, kBlasterGlowCell);
    DrawArmForItem(at.x, at.y, turn, item, mirror, ItemColor::WhiteWithAlpha(alpha), 5);
    DrawArm(x, y, angle, skin, clothes, facingLeft);
}
