// Particle routines that punches, the punch arm and the tile-break hook share: an arrow shot, two
// splat shots with their fan of sparks, the shot fan itself and the sparks of a broken tile. They
// spawn into the world's particle manager and do nothing outside a world.
#pragma once

#include "engine/core/CL_Rect.h"
#include "engine/core/CL_Vec2.h"

#include <cstdint>

class NetAvatar;
class Tile;

// An arrow from the foot of `rect` toward `target`, with the owner's punch sound; nothing without
// an owner.
void SpawnArrowShot(const CL_Rect<float>& rect, const CL_Vec2<float>& target, bool facingLeft, NetAvatar* owner);
// A splat from the avatar (or its seat on `tile`) toward `target`, raising the front arm; nothing
// without an owner or a tile. A and B differ in their effects.
void SpawnSplatShotA(const CL_Rect<float>& rect, const CL_Vec2<float>& target, const CL_Vec2<float>& scale,
                     float& frontArmAngle, bool facingLeft, bool seated, Tile* tile, NetAvatar* owner);
void SpawnSplatShotB(const CL_Rect<float>& rect, const CL_Vec2<float>& target, const CL_Vec2<float>& scale,
                     float& frontArmAngle, bool facingLeft, bool seated, Tile* tile, NetAvatar* owner);
// Five sparks fanned within 15 degrees of the line from `from` to `to`, then the main shot.
void SpawnShotBurst(const CL_Vec2<float>& from, const CL_Vec2<float>& to, float reach, const CL_Vec2<float>& scale,
                    int32_t sparkType, int32_t mainType);
// A beam from `source` that ends 20 x `factor` ahead of the avatar of `rect` (the way it faces), 12
// pixels above its feet.
void SpawnBeamToAvatar(const CL_Vec2<float>& source, const CL_Rect<float>& rect, float factor, bool facingLeft);
// `count` sparks around `point` within the half sizes, then one puff at the point.
void SpawnBreakSparks(const CL_Vec2<float>& point, float halfWidth, float halfHeight, int32_t count);
