// Positions on and around an avatar; see AvatarGeometry.h.
#include "avatar/AvatarGeometry.h"

#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarSeatTables.h"
#include "world/Tile.h"

#include "engine/util/MathUtils.h"

#include <array>
#include <cmath>

namespace {

// A float copy, so that dividing by it keeps the fraction and the rounding is left to the explicit
// trunc.
constexpr float kAvatarTileSize = static_cast<float>(kTileSize);
constexpr int32_t kScaleTileItem = 6296;
// Scales of the scale tile: growing in even columns, shrinking in odd ones.
constexpr std::array<float, 6> kScaleTileEvenColumn = {1.25f, 1.3f, 1.35f, 1.4f, 1.45f, 1.5f};
// The lengths of the two tables, 6 and 4, are repeated as the divisors in GetPlayerTileScale and
// must change together with them.
constexpr std::array<float, 4> kScaleTileOddColumn = {0.5f, 0.55f, 0.6f, 0.65f};

// The top-left of the tile cell that holds `v`, truncated towards zero as the avatar code does.
float AvatarTileCellStart(float v) { return std::trunc(v / kAvatarTileSize) * kAvatarTileSize; }

// For distances added on one side only: the term counts facing left and vanishes facing right.
float FacingLeftFactor(bool facingLeft) { return facingLeft ? 1.0f : 0.0f; }

// For distances that mirror about the avatar, as opposed to the 0 or 1 factor above.
float AvatarMirrorSign(bool facingLeft) { return facingLeft ? -1.0f : 1.0f; }

}  // namespace

// Changes x and y in place. An item without a row leaves them as they were, so callers need no
// test of their own.
void ApplySeatItemOffset(float& x, float& y, int32_t item, bool facingLeft)
{
    const SeatOffsetRow* row = FindSeatOffsetRow(kSeatPositionCorrections, item);
    if (!row)
        return;
    // Each facing has its own x correction in the table instead of a change of sign; y is shared
    // by both.
    x += facingLeft ? row->xFacingLeft : row->xFacingRight;
    y += row->y;
}

CL_Vec2<float> ComputeSeatPosition(const CL_Rect<float>& r, bool facingLeft, int32_t item)
{
    const CL_Vec2<float> centre = r.GetCenter();
    // The cell start plus half the box, not the tile's centre. With 32-pixel tiles a box from 100
    // to 120 gives 96 + 10 + 10 = 116 facing right and 108 facing left.
    float x = std::floor(AvatarTileCellStart(centre.x) + (r.right - r.left) / 2) + 10 - 8 * FacingLeftFactor(facingLeft);
    float y = std::floor(AvatarTileCellStart(centre.y) + (r.bottom - r.top) / 2) + 8;
    ApplySeatItemOffset(x, y, item, facingLeft);
    return {x, y};
}

CL_Vec2<float> ComputeTileAnchoredPosition(const CL_Rect<float>& r, CL_Vec2<float> scale, bool facingLeft,
                                           bool applySeatOffset, int32_t item, float offsetX, float stepX,
                                           float liftY, float dropY)
{
    const CL_Vec2<float> centre = r.GetCenter();
    const float gx = AvatarTileCellStart(centre.x);
    const float gy = AvatarTileCellStart(centre.y) + (r.bottom - r.top) / 2;
    // The horizontal shift grows with the scale, while liftY and dropY below are plain pixels.
    // With offsetX 10 and stepX 8, facing right adds 10 and facing left 2, times the scale.
    float x = std::floor((r.right - r.left) / 2 + gx) + (offsetX - FacingLeftFactor(facingLeft) * stepX) * scale.x;
    float y = std::floor(gy) - liftY + dropY;
    if (applySeatOffset)
        ApplySeatItemOffset(x, y, item, facingLeft);
    return {x, y};
}

// Unlike the two methods above it does not floor, so the anchor can lie between pixels. At scale 1
// with no offset it adds 2 facing right or 10 facing left, and 13 downwards.
CL_Vec2<float> ComputeGridAnchor(const CL_Rect<float>& r, CL_Vec2<float> offset, CL_Vec2<float> scale,
                                 bool facingLeft)
{
    const CL_Vec2<float> centre = r.GetCenter();
    return {AvatarTileCellStart(centre.x) + (r.right - r.left) / 2 + (8 * FacingLeftFactor(facingLeft) + offset.x + 2) * scale.x,
            AvatarTileCellStart(centre.y) + (r.bottom - r.top) / 2 + (offset.y + 13) * scale.y};
}

CL_Vec2<float> ComputeBodyAnchor(float x, float y, CL_Vec2<float> scale, bool facingLeft)
{
    // The second term is twice the first, so the shift is -7 facing right and +7 facing left,
    // times the scale.
    return {x - 7 * scale.x + 14 * scale.x * FacingLeftFactor(facingLeft), y - 14 * scale.y};
}

CL_Vec2<float> ComputeMirroredPoint(CL_Vec2<float> base, bool facingLeft, float dx, float dy, CL_Vec2<float> offset,
                                    CL_Vec2<float> scale)
{
    // Only dx is mirrored; the offset keeps its direction. With dx 5, offset 1 and scale 2, x
    // moves by 12 facing right and by -8 facing left.
    return {(AvatarMirrorSign(facingLeft) * dx + offset.x) * scale.x + base.x, (dy + offset.y) * scale.y + base.y};
}

CL_Vec2<float> ComputeRotatedArmOffsetEx(CL_Vec2<float> base, CL_Vec2<float> offset, bool facingLeft, float angle,
                                         CL_Vec2<float> scale, bool rotate, float along, float across,
                                         bool swapScale, float offsetX, float offsetY)
{
    const float s = AvatarMirrorSign(facingLeft);
    float y = (offsetY + offset.y) * scale.y + base.y;
    float x = (s * offsetX + offset.x) * scale.x + base.x;
    // Without rotation the pivot itself is the answer, and along, across and the angle have no
    // effect.
    if (!rotate)
        return {x, y};
    // The added 90 degrees make angle 0 point straight down, as y grows downwards: along 8 then
    // moves y by 8.
    const float a = WrapDegrees(s * angle + 90) * kAvatarDegreesToRadians;
    // The direction across the arm lies 90 degrees to one side facing right and to the other
    // facing left. At angle 0, across 2 adds 2 to x facing right and takes off 2 facing left.
    const float a2 = WrapDegrees(WrapDegrees(s * angle + 90) + 180 * FacingLeftFactor(facingLeft) - 90) * kAvatarDegreesToRadians;
    // swapScale trades the scale axes in two of the four terms, so it matters only when scale.x
    // and scale.y differ.
    x += std::cos(a) * (swapScale ? scale.y : scale.x) * along + std::cos(a2) * scale.x * across;
    y += std::sin(a) * scale.y * along + std::sin(a2) * (swapScale ? scale.x : scale.y) * across;
    return {x, y};
}

CL_Vec2<float> ComputeRotatedArmOffset(CL_Vec2<float> base, CL_Vec2<float> offset, bool facingLeft, float angle,
                                       CL_Vec2<float> scale, bool rotate, float along, float across, float offsetX,
                                       float offsetY)
{
    return ComputeRotatedArmOffsetEx(base, offset, facingLeft, angle, scale, rotate, along, across, false, offsetX,
                                     offsetY);
}

CL_Vec2<float> ComputeRotatedArmOffsetDefault(CL_Vec2<float> base, CL_Vec2<float> offset, bool facingLeft,
                                              float angle, CL_Vec2<float> scale)
{
    // At angle 0, scale 1 and no offset, facing right, the pivot (-7, -14) plus 8 along the arm
    // gives (-7, -6) from the base.
    return ComputeRotatedArmOffsetEx(base, offset, facingLeft, angle, scale, true, 8, 0, true, -7, -14);
}

CL_Vec2<float> ComputeItemArmPoint(const AvatarRenderData* data, CL_Vec2<float> position, bool facingLeft,
                                   CL_Vec2<float> scale, bool extend, float angle, float distance)
{
    if (!data)
        return {};
    CL_Vec2<float> p = ComputeRotatedArmOffsetEx(position, {}, facingLeft, 0, scale, false, 0, 0, false, 10, -11);
    if (extend) {
        const float a = angle * kAvatarDegreesToRadians;
        // The angle is used as given, not mirrored for the facing, so callers must pass the final
        // direction. Both axes use scale.x, which keeps the reach equal in all directions.
        p += CL_Vec2<float>(std::cos(a), std::sin(a)) * (distance * scale.x);
    }
    return p;
}

CL_Vec2<float> GetLightningUmbrellaTip(const AvatarRenderData* data)
{
    if (!data)
        return {};
    const bool left = data->m_facingLeft != 0;
    const float f = AvatarMirrorSign(left);
    const CL_Vec2<float> s = data->m_scale;
    CL_Vec2<float> base = data->m_pos;
    // Falls back to m_pos when the avatar isn't seated or has no tile at its centre. When seated,
    // the base comes from the tile cell with the seat's correction.
    if (const Tile* seat = data->m_isSeated ? data->GetTileAtCenter() : nullptr)
        base = ComputeTileAnchoredPosition(data->m_rect, s, left, true, seat->GetVisibleForeground(), 10, 8, 2, 10);
    base.y -= 4;
    const CL_Vec2<float> shoulder(base.x + (f * -7 + data->m_renderOffset.x) * s.x,
                                  base.y + (-12 + data->m_renderOffset.y) * s.y);
    // Taking off 90 makes an arm angle of 90 point level. At 180, facing right at scale 1, the tip
    // lies at (-3, -39) from the shoulder: 42 up, less the 3 of the last term.
    const float g = (std::fabs(data->m_frontArmAngle) - 90) * kAvatarDegreesToRadians;
    return {shoulder.x + f * std::cos(g) * 42 * s.y - 3 * f * std::sin(g) * s.x,
            shoulder.y - 42 * std::sin(g) * s.y + 3 * std::sin(g) * s.y};
}

bool GetPlayerTileScale(const Tile* tile, int32_t userId, CL_Vec2<float>& scale)
{
    // On false `scale` is untouched, so the caller's value stays in force.
    if (!tile || tile->GetVisibleForeground() != kScaleTileItem)
        return false;
    const int32_t column = tile->m_x;
    // The index stays in the table for a negative user id too.
    const float v = column % 2 == 0
                        ? kScaleTileEvenColumn[static_cast<size_t>(PositiveModulo(column + userId, 6))]
                        : kScaleTileOddColumn[static_cast<size_t>(PositiveModulo(column + userId, 4))];
    scale = {v, v};
    return true;
}

float WrapIntoFullTurn(float degrees)
{
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0)
        wrapped += 360.0f;
    // A tiny negative angle plus 360 can round to exactly 360 in float; returning 0 then keeps the
    // result below 360.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

float ArcDistanceDegrees(float a, float b)
{
    // Works on angles that aren't wrapped. For 350 and 10 the difference of 340 is more than half
    // a turn, so the result is 20.
    const float d = std::fmod(std::fabs(a - b), 360.0f);
    return d > 180 ? 360 - d : d;
}
