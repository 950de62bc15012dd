// A networked object that moves its rectangle through the tile grid one whole pixel at a time,
// asking at every pixel whether a tile stops it and carrying the fractions of a pixel to the next
// frame; it also offers the tiles it is about to touch to its own collision handlers.
#pragma once

#include "avatar/NetBase.h"

class Tile;
class WorldTileMap;

// One pixel step offered to BlocksHorizontalStep / BlocksVerticalStep.
struct StepCandidate {
    Tile* tile = nullptr;
    // Right (horizontal) or down (vertical).
    bool positive = false;
    // The rectangle's x after a horizontal step, or its current x truncated.
    int32_t x = 0;
    // The rectangle's y truncated for a horizontal step, or its y after a vertical step.
    int32_t y = 0;
};

class NetMoving : public NetBase {
public:
    NetMoving();

    virtual bool IsOnGround() const = 0;
    // True: go on offering the next tile of this axis. `a` and `b` are what the caller passed on.
    virtual bool CollideHorizontal(Tile* tile, float* a, float* b) = 0;
    virtual bool CollideVertical(Tile* tile, float* a, float* b) = 0;
    virtual bool BlocksHorizontalStep(const StepCandidate& candidate) const;
    virtual bool BlocksVerticalStep(const StepCandidate& candidate) const;

    // Moves by (dx, dy) pixels; sets *blockedX / *blockedY when a tile stopped that axis (never
    // clears them). `collisionID` is the user id for tiles solid only for some players. A move that
    // is not finite is refused with a log line.
    void MoveStepwise(float dx, float dy, int32_t collisionID, bool* blockedX, bool* blockedY);
    void MoveStepwise(float dx, float dy, int32_t collisionID);
    // Offers the tiles the rectangle would overlap after the move to the collision handlers,
    // without moving.
    void ProbeTiles(float dx, float dy, float* a, float* b);
    // The first tile solid for `collisionID` in the rectangle at (x, y) of this object's size.
    bool FindBlockingTile(float x, float y, Tile** tile, int32_t collisionID, bool skipType7) const;
    void ResetMoveRemainder() { m_moveRemainder = {}; }

    bool m_bCollisionEnabled = true;
    bool m_bFacingLeft = false;
    CL_Vec2<float> m_moveRemainder;

protected:
    // The current world's tile map, or null.
    static WorldTileMap* GetTileMap();
};
