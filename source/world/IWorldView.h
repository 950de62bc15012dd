// What the world model asks of the world renderer and its particle manager: the tiles it shows
// with another item, the effects bound to tiles, in-world ad placements, particle effects and
// emitters, item sheets, and drawing one sprite frame through the world camera. It exists while a
// world renderer does (GetWorldView is null otherwise).
#pragma once

#include "engine/core/CL_Vec2.h"

#include <cstdint>

class RobotList;
class RobotShotList;
class SurfaceAnim;
class Tile;

class IWorldView {
public:
    virtual ~IWorldView() = default;

    // Whether the renderer shows its own item in the tile's empty foreground.
    virtual bool IsTileOverridden(const Tile* tile) const = 0;
    // The effect bound to the tile at (x, y): a background 3004 or a foreground item with one.
    virtual void AddTileEffect(int32_t x, int32_t y) = 0;
    virtual void DropTileEffect(int32_t x, int32_t y) = 0;
    // Rebuilds the renderer's in-world ad placements from the world's ad-surface tiles.
    virtual void RefreshAdPlacements() = 0;
    // Spawns a particle effect at the point with its four values (two floats, two integers).
    virtual void SpawnEffect(int32_t effect, CL_Vec2<float> position, float a, float b, int32_t c, int32_t d) = 0;
    // Starts an emitter; its slot, or -1 when none could be started.
    virtual int32_t StartEmitter(int32_t type, CL_Vec2<float> position, int32_t setupValue) = 0;
    // Moves every live particle of effect 197 that carries `tag`, and its origin, by (dx, dy).
    virtual void MoveTaggedParticles(int32_t tag, float dx, float dy) = 0;
    // Draws one frame of a surface through the world camera; nothing for a null surface.
    virtual void DrawSurfaceFrame(SurfaceAnim* surface, int32_t frameX, int32_t frameY, CL_Vec2<float> position,
                                  CL_Vec2<float> scale, uint32_t alignment, uint32_t color, float rotation,
                                  bool flipX) = 0;
    // The sheet of an item, loaded on first use; null when it cannot be loaded.
    virtual SurfaceAnim* GetItemSurface(int32_t itemId) = 0;
    // The shared particle sheet.
    virtual SurfaceAnim* GetParticleSurface() = 0;
    // A fish's full weight in lb (200 for items without an entry).
    virtual int32_t GetFishMaxWeight(int32_t itemId) const = 0;
    // The renderer's robots, told when command tiles are placed and removed; null when it has none.
    virtual RobotList* GetRobotList() = 0;
    // The shots the robots fired that are still flying; null when it has none.
    virtual RobotShotList* GetRobotShots() = 0;
};
