/*
 * Poses the wearer's arms and draws a blaster in two passes, a solid cell and then a glow cell
 * whose alpha follows a clock pulse. Update writes the arm angles into the avatar's render data
 * and RenderHandItem reads the front one back as the blaster's turn, so the pose has to be set
 * before the drawing. Both passes share the object's frame list and frame index, which are
 * overwritten before each draw.
 */
#include "itemrender/LilBramPeepsBlasterRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "items/ItemInfo.h"

#include "engine/util/MathUtils.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr ItemCell kBlasterCell{7, 3};
constexpr ItemCell kBlasterGlowCell{7, 2};
constexpr uint32_t kBlasterDefaultPeriodMs = 200;

// Writes entry 0 without a check, so the list must not be empty; RenderHandItem returns early when
// it is.
void HoldCell(std::vector<CL_Vec2<int32_t>>& frames, int32_t& frame, ItemCell cell)
{
    frames[0] = cell;
    frame = 0;
}

}  // namespace

LilBramPeepsBlasterRenderObject::LilBramPeepsBlasterRenderObject() : GenericAvatarRenderObject(kSlotHand, 10724)
{
    GenericAvatarRenderObject::Init();
    // A negative interval is stored as 0, and RenderHandItem reads 0 as a call for the 200 ms
    // default.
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
        // On the ground the walking arm swings between -70 and -140 degrees; in the air it keeps
        // the -70 set above.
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
        // At scale 1, a left-facing punch at (100, 50) draws the blaster at (104, 42), unmirrored.
        at = {x + 4.0f * d->m_scale.x * (facingLeft ? 1.0f : -1.0f), y - 8.0f * d->m_scale.y};
        mirror = !facingLeft;
    }
    HoldCell(m_frames, m_frame, kBlasterCell);
    DrawArmForItem(at.x, at.y, turn, item, mirror, tint, 5);
    // A colour word that is positive as a signed number and translucent ends the drawing here.
    if (static_cast<int32_t>(clothes) > 0 && (clothes & 0xFF) <= 224 && !d->m_drawnAsPet)
        return;
    const uint32_t period = m_framePeriod != 0 ? m_framePeriod : kBlasterDefaultPeriodMs;
    // Rounding up turns a half pulse, 127.5, into 128, and keeps any pulse above zero at an alpha
    // of at least 1.
    const auto alpha = static_cast<uint32_t>(std::ceil(ToUnitRange(ItemClock::PulseSystem(period)) * 255.0f));
    HoldCell(m_frames, m_frame, kBlasterGlowCell);
    DrawArmForItem(at.x, at.y, turn, item, mirror, ItemColor::WhiteWithAlpha(alpha), 5);
    // The arm takes the caller's point and angle, not the shifted ones, so a punch moves the
    // blaster alone.
    DrawArm(x, y, angle, skin, clothes, facingLeft);
}
