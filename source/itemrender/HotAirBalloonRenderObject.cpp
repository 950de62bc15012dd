/*
 * Draws the balloon in two passes that share the avatar's sway: RenderFeet puts down the two
 * basket halves and the envelope, RenderBehind the flame and the ropes. The flame's timing lives
 * on the avatar record and moves on only when RenderBehind reaches FlameOpacity. GetRopeEnds works
 * out world points, which are turned into screen points just before the lines are drawn.
 */
#include "itemrender/HotAirBalloonRenderObject.h"

#include "avatar/AvatarHost.h"
#include "avatar/AvatarRenderData.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemSheets.h"
#include "world/WorldCamera.h"

#include "engine/renderer/RenderUtils.h"

#include <algorithm>
#include <optional>

namespace {

constexpr int32_t kBalloonItem = 10666;
constexpr uint32_t kBalloonFlickerMs = 200;
constexpr float kBalloonEnvelopeLift = 40.0f;
constexpr float kBalloonBasketHalf = 16.0f;
constexpr float kBalloonBasketDrop = 2.0f;
constexpr float kBalloonBehindDrop = 24.0f;
constexpr float kBalloonFlameFadeMs = 1000.0f;
constexpr uint32_t kBalloonRopeColor = 0xD7D7D7FF;
constexpr uint16_t kBalloonHidingFaces[] = {4260, 4288};
constexpr uint32_t kBalloonShipModeBit = 0x1000;

// Any one of these terms hides the flame and the ropes. RenderFeet does not ask, so the basket and
// envelope are not governed by it.
bool BalloonHiddenBehind(const AvatarRenderData& d)
{
    const uint16_t* shown = d.GetClothes(true);
    return IsPlainForm(d) || d.m_isSeated || d.IsSleepingOnListedItem() ||
           (d.GetWornObjectFlags() & kWornFlagNoLegShift) || shown[kSlotShirt] == kDeviceShirt ||
           std::find(std::begin(kBalloonHidingFaces), std::end(kBalloonHidingFaces), shown[kSlotFace]) !=
               std::end(kBalloonHidingFaces) ||
           (d.m_stateFlags2 & kBalloonShipModeBit);
}

}  // namespace

HotAirBalloonRenderObject::HotAirBalloonRenderObject() { Init(); }

void HotAirBalloonRenderObject::Init()
{
    m_itemId = kBalloonItem;
    m_clothingSlot = kSlotFeet;
    m_pSurface = LoadItemSheet("game/player_feet_monthly1.hxtex");
    m_balloonSurface = LoadItemSheet("game/particles_large2.hxtex");
}

void HotAirBalloonRenderObject::RenderFeet(float x, float y, int32_t, float, uint32_t, uint32_t clothes,
                                           bool facingLeft, bool)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    const CellDraw how{.size = m_scale, .alignment = 2, .color = clothes, .mirror = facingLeft};
    // Facing right at scale 1, the first basket half sits at x - 16 and the second at x + 16;
    // facing left they swap sides, since each half is also mirrored.
    const float f = (facingLeft ? 1.0f : -1.0f) * kBalloonBasketHalf * m_scale.x;
    const float basketY = y + kBalloonBasketDrop * m_scale.y;
    DrawItemCell(*this, m_pSurface, m_basketCell, {x + f, basketY}, how);
    DrawItemCell(*this, m_pSurface, {m_basketCell.x, m_basketCell.y + 1}, {x - f, basketY}, how);
    // Only horizontal motion flickers, swapping the two cells every 200 ms; otherwise the first
    // cell stays.
    const ItemCell envelope = d->m_velocity.x != 0.0f
                                  ? m_envelopeFrames[CycleIndex(ItemClock::Now(), kBalloonFlickerMs, 2)]
                                  : m_envelopeFrames[0];
    DrawItemCell(*this, m_balloonSurface, envelope,
                 {x + d->m_feetSway * m_scale.x, y - kBalloonEnvelopeLift * m_scale.y}, how);
}

std::optional<float> HotAirBalloonRenderObject::FlameOpacity(AvatarRenderData& d) const
{
    const uint32_t now = ItemClock::Now();
    const bool burning = d.m_velocity.y != 0.0f;
    // The start tick is written only when the motion changes, so the fade counts from that moment:
    // 250 ms after the motion starts gives 0.25, and 250 ms after it stops gives 0.75.
    if (burning != (d.m_hotAirBalloonFlag != 0)) {
        d.m_hotAirBalloonFlag = burning ? 1 : 0;
        d.m_hotAirBalloonValue1 = static_cast<int32_t>(now);
    }
    // Subtracting as unsigned keeps the elapsed time right when the clock wraps past its 32-bit
    // end.
    const float since = static_cast<float>(now - static_cast<uint32_t>(d.m_hotAirBalloonValue1));
    const float fade = std::min(1.0f, since / kBalloonFlameFadeMs);
    if (burning)
        return fade;
    // Once the fade-out has run its second, no flame is left to draw.
    if (fade >= 1.0f)
        return std::nullopt;
    return 1.0f - fade;
}

std::array<CL_Vec2<float>, 2> HotAirBalloonRenderObject::GetRopeEnds(size_t rope, float x, float y) const
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || rope >= m_ropeTops.size())
        return {};
    const float dir = d->m_facingLeft ? -1.0f : 1.0f;
    const CL_Vec2<float> s = d->m_scale;
    const float base = y + kBalloonBehindDrop * s.y;
    const CL_Vec2<float>& bottom = m_ropeBottoms[rope];
    const CL_Vec2<float>& top = m_ropeTops[rope];
    // At scale 1, facing right and without sway, rope 0 at (100, 200) has its base at 224 and runs
    // from (90, 220) to (84, 178). A sway of 5 moves only the top, to x 89, and is not mirrored
    // with the facing.
    return {CL_Vec2<float>{x + bottom.x * s.x * dir, base + bottom.y * s.y},
            CL_Vec2<float>{x + dir * top.x * s.x + s.x * d->m_feetSway, base + top.y * s.y}};
}

void HotAirBalloonRenderObject::RenderBehind(float x, float y, uint32_t tint)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    // Tinted passes draw nothing here and leave the flame's fade untouched.
    if (!d || BalloonHiddenBehind(*d) || tint != 0)
        return;
    if (const std::optional<float> opacity = FlameOpacity(*d)) {
        const float base = y + kBalloonBehindDrop * m_scale.y;
        DrawItemCell(*this, m_balloonSurface, m_flameCell,
                     {x + d->m_feetSway * m_scale.x, base - kBalloonEnvelopeLift * m_scale.y},
                     {.size = m_scale,
                      .alignment = 2,
                      .color = ItemColor::WithAlpha(0xFFFFFFFF, static_cast<uint32_t>(255.0f * *opacity)),
                      .mirror = d->m_facingLeft != 0});
    }
    // Only the ropes need the camera here; without one the flame has already been drawn.
    const WorldCamera* camera = GetAvatarHost().GetCamera();
    if (!camera)
        return;
    for (size_t rope = 0; rope < m_ropeTops.size(); ++rope) {
        const std::array<CL_Vec2<float>, 2> ends = GetRopeEnds(rope, x, y);
        const CL_Vec2<float> from = camera->WorldToScreen(ends[0]);
        const CL_Vec2<float> to = camera->WorldToScreen(ends[1]);
        DrawLine(kBalloonRopeColor, from.x, from.y, to.x, to.y);
    }
}
