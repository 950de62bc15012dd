/*
 * Draws a mount as two cells side by side, picked by the avatar's animation state and the system
 * clock, and reports how far the rider is lifted. RenderFeet works on the avatar held in
 * m_pAvatarRenderData and undoes the lift for the mount itself, so a change to GetOffset moves
 * both rider and bull.
 */
#include "itemrender/RidingBullRenderObject.h"

#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "avatar/NetAvatar.h"
#include "itemrender/kit/FrameCycle.h"
#include "itemrender/kit/HideTerms.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemEmitters.h"
#include "source/particles/ParticleEmitter.h"

#include <algorithm>
#include <span>

namespace {

constexpr int32_t kBullItem = 6966;
// The lift of the rider while the bull carries it.
constexpr CL_Vec2<float> kBullLift{0.0f, -4.0f};
constexpr float kBullHalfWidth = 16.0f;

struct BullFrames {
    uint8_t animState;
    std::span<const ItemCell> cells;
};
constexpr ItemCell kBullStanding[] = {{5, 0}};
constexpr ItemCell kBullMoving[] = {{5, 0}, {6, 0}};
constexpr ItemCell kBullInAir[] = {{6, 0}};
constexpr ItemCell kBullPunching[] = {{7, 0}, {5, 0}};
// The standing row must stay first, because GetRidingBullFrames falls back to row 0 for states
// that are not listed. The spans only point at the arrays above, which must therefore have static
// lifetime.
constexpr BullFrames kBullFrames[] = {
    {0, kBullStanding}, {1, kBullMoving}, {kAnimAir, kBullInAir}, {kAnimPunch, kBullPunching}};

// The bull's cells for an animation state; a state without cells of its own stands.
std::span<const ItemCell> GetRidingBullFrames(uint8_t animState)
{
    const auto row = std::find_if(std::begin(kBullFrames), std::end(kBullFrames),
                                  [animState](const BullFrames& f) { return f.animState == animState; });
    return row != std::end(kBullFrames) ? row->cells : kBullFrames[0].cells;
}

// Falls back to a scale of 1 when no renderer is attached, so offsets can still be computed.
CL_Vec2<float> MountPassScale(const AvatarRenderObject& object)
{
    return object.m_pAvatarRenderer ? object.m_pAvatarRenderer->m_scale : CL_Vec2<float>{1.0f, 1.0f};
}

}  // namespace

RidingBullRenderObject::RidingBullRenderObject() : GenericAvatarRenderObject(kSlotFeet, kBullItem)
{
    GenericAvatarRenderObject::Init();
}

CL_Vec2<float> RidingBullRenderObject::GetOffset(AvatarRenderData* d)
{
    // These are the cases in which the rider is not carried and so gets no lift. A null avatar
    // skips the test and gets the full lift.
    if (d && (d->IsBodyHiddenByFeetItem(false) || d->m_isSeated || IsPlainForm(*d) || d->IsSleepingOnListedItem()))
        return {};
    return kBullLift;
}

void RidingBullRenderObject::RenderFeet(float x, float y, int32_t, float legOffset, uint32_t, uint32_t clothes,
                                        bool facingLeft, bool)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || !m_pSurface)
        return;
    const ItemCell* cell = CycledCell(GetRidingBullFrames(d->m_animState), ItemClock::SystemTick(), m_framePeriod);
    if (!cell)
        return;
    const uint32_t color = ItemColor::Override(*d, clothes);
    const CL_Vec2<float> rs = MountPassScale(*this);
    // At scale 1 and facing right h is -16, so the first half lands at x - 16 and the second at x
    // + 16. Facing left swaps the sides, matching the mirrored cells.
    const float h = rs.x * kBullHalfWidth * (facingLeft ? 1.0f : -1.0f);
    // The lift is negative, so subtracting it moves the bull down: at scale 1 a lift of -4 gives y
    // - legOffset + 4.
    const float ty = y - legOffset - rs.y * GetOffset().y;
    const CellDraw how{.size = m_scale, .alignment = 2, .color = color, .mirror = facingLeft};
    DrawItemCell(*this, m_pSurface, *cell, {x + h, ty}, how);
    DrawItemCell(*this, m_pSurface, {cell->x, cell->y + 1}, {x - h, ty}, how);
}
