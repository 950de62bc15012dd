// Orbit sets: items worn together that dress the avatar in paired pieces (drawn in place of an
// ordinary clothing item in its layer) and one piece that circles the avatar, passing behind it in
// RenderBehind and in front of it in RenderFront by the phase of its orbit. The sets exist only on
// servers above protocol 32; below that every piece stays empty and does nothing.
//
// The orbit value is the sine of the game tick over the set's period, so it stops while the game
// is paused and every avatar's piece is at the same phase: it lives in the shared object, advanced
// by whichever wearer updates. The piece is behind while the value falls and in front while it
// rises or holds. Its size swells toward the near side: with s the value, d = (1 - s^2) x depth
// (x sx when the depth is scaled), negative behind; size ((d + sx) x k, (d + sy) x k).
//
// A set class derives its orbiting piece from OrbitingPieceRenderObject, giving its OrbitLook and
// the sprite of the moment (OrbitSprite); its paired pieces call UpdateOrbitAnchor in their Update
// and read their position from the anchor. A circling class with a drawing of its own uses the
// free functions (AdvanceOrbit, UpdateOrbitAnchor, PlaceOnSeat).
#pragma once

#include "avatar/AvatarRenderObject.h"
#include "itemrender/kit/FrameCycle.h"

#include "engine/core/CL_Vec2.h"

#include <cstdint>
#include <optional>

class AvatarRenderData;
class SurfaceAnim;

// The server speaks a protocol above 32, the first with the orbit sets.
bool OrbitSetsServed();

// The piece's m_transform becomes the avatar anchor: its position plus its render offset times the
// piece's pass scale. Nothing without a served avatar.
void UpdateOrbitAnchor(AvatarRenderObject& piece);

// The translation of `piece`'s m_transform.
CL_Vec2<float> OrbitAnchor(const AvatarRenderObject& piece);

// One orbit per `periodMs` of game time: when the sine of the game tick differs from `orbit`,
// `prevOrbit` keeps the old value and `orbit` takes the new one.
void AdvanceOrbit(float& orbit, float& prevOrbit, uint32_t periodMs);

// Where an orbiting sprite goes for avatar `d`, from point `p`: none while the avatar sleeps on a
// listed sleeping spot; on a seat tile, the tile's centre x and 4 pixels higher on seat item 1604,
// 8 on any other.
std::optional<CL_Vec2<float>> PlaceOnSeat(const AvatarRenderData& d, CL_Vec2<float> p);

// How a set's orbiting piece circles: raised by `lift` x sy above the anchor, reaching `radius` x
// sx to either side, swelling by `depth` between the far and near side, drawn at `sizeFactor`.
struct OrbitLook {
    uint32_t periodMs = 2000;
    float lift = 0.0f;
    float radius = 0.0f;
    float depth = 0.0f;
    bool depthScaled = true;
    float sizeFactor = 1.0f;
    uint32_t alignment = 2;
};

// What the orbiting piece shows at a moment.
struct OrbitSprite {
    ItemCell cell;
    uint32_t color = 0xFFFFFFFF;
    float rotation = 0.0f;
};

class OrbitingPieceRenderObject : public AvatarRenderObject {
public:
    // `sheet` is loaded (and `itemId` set) only while the orbit sets are served; `prevOrbit` is the
    // previous value the piece starts with.
    OrbitingPieceRenderObject(int32_t itemId, const char* sheet, const OrbitLook& look, float prevOrbit = 0.0f);

    // The orbit step, then the anchor.
    void Update() override;
    void RenderBehind(float x, float y, uint32_t tint) override;
    void RenderFront(float x, float y, uint32_t tint) override;

    float m_orbit = 0.0f;
    float m_prevOrbit = 0.0f;

protected:
    virtual OrbitSprite Sprite() const = 0;

private:
    // Loads the sheet and sets the item id once the sets are served, so that a registry built before
    // the server announced its protocol fills its pieces at their first update.
    void LoadWhenServed();
    void DrawHalf(bool front, uint32_t tint);

    int32_t m_servedItemId;
    const char* m_sheetFile;
    OrbitLook m_look;
};
