// Positions on and around an avatar that item render objects, the renderer and the animation code
// share: seat points, tile-anchored points, arm points. All in world pixels, y downwards; angles in
// degrees, turned into radians with 3.14159 / 180.
#pragma once

#include "engine/core/CL_Rect.h"
#include "engine/core/CL_Vec2.h"

#include <cstdint>

class AvatarRenderData;
class Tile;

// Degrees to radians with the constant the avatar code uses.
inline constexpr float kAvatarDegreesToRadians = 3.14159f / 180.0f;

// An angle in degrees wrapped into [0, 360), however far outside it lies.
float WrapIntoFullTurn(float degrees);
// How far apart two angles in degrees are along the shorter arc, 0..180.
float ArcDistanceDegrees(float a, float b);

// The point at which an avatar sits on the seat tile of rectangle `r` holding `item`.
CL_Vec2<float> ComputeSeatPosition(const CL_Rect<float>& r, bool facingLeft, int32_t item);
// The per-item corrections of ComputeSeatPosition, applied to a given point.
void ApplySeatItemOffset(float& x, float& y, int32_t item, bool facingLeft);
CL_Vec2<float> ComputeTileAnchoredPosition(const CL_Rect<float>& r, CL_Vec2<float> scale, bool facingLeft,
                                           bool applySeatOffset, int32_t item, float offsetX, float stepX,
                                           float liftY, float dropY);
CL_Vec2<float> ComputeGridAnchor(const CL_Rect<float>& r, CL_Vec2<float> offset, CL_Vec2<float> scale,
                                 bool facingLeft);
CL_Vec2<float> ComputeBodyAnchor(float x, float y, CL_Vec2<float> scale, bool facingLeft);
CL_Vec2<float> ComputeMirroredPoint(CL_Vec2<float> base, bool facingLeft, float dx, float dy, CL_Vec2<float> offset,
                                    CL_Vec2<float> scale);
// A point on an arm turned by `angle`: `along` the arm and `across` it from the shoulder at
// (offsetX mirrored, offsetY); `swapScale` exchanges the scale components of the two directions.
CL_Vec2<float> ComputeRotatedArmOffsetEx(CL_Vec2<float> base, CL_Vec2<float> offset, bool facingLeft, float angle,
                                         CL_Vec2<float> scale, bool rotate, float along, float across,
                                         bool swapScale, float offsetX, float offsetY);
CL_Vec2<float> ComputeRotatedArmOffset(CL_Vec2<float> base, CL_Vec2<float> offset, bool facingLeft, float angle,
                                       CL_Vec2<float> scale, bool rotate, float along, float across, float offsetX,
                                       float offsetY);
CL_Vec2<float> ComputeRotatedArmOffsetDefault(CL_Vec2<float> base, CL_Vec2<float> offset, bool facingLeft,
                                              float angle, CL_Vec2<float> scale);
// The arm point that items aiming from the arm start at: (10, -11) from `position` (mirrored by the
// facing, at `scale`); with `extend`, moved `distance`·scale.x further along `angle`. (0, 0) without
// an avatar.
CL_Vec2<float> ComputeItemArmPoint(const AvatarRenderData* data, CL_Vec2<float> position, bool facingLeft,
                                   CL_Vec2<float> scale, bool extend, float angle, float distance);
// The tip of the lightning umbrella the avatar holds: 42 pixels along the front arm from the
// shoulder, which follows the seat anchor while the avatar sits on a tile. (0, 0) without an avatar.
CL_Vec2<float> GetLightningUmbrellaTip(const AvatarRenderData* data);

// The scale that a scale tile (item 6296) gives the player with `userId` standing on it; false for
// any other tile.
bool GetPlayerTileScale(const Tile* tile, int32_t userId, CL_Vec2<float>& scale);
