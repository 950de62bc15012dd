// The default bodies of the render-object operations that need the avatar's record or the item
// database; see AvatarRenderObject.h.
#include "avatar/AvatarRenderObject.h"

#include "avatar/AvatarGeometry.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/NetAvatar.h"
#include "items/ItemInfoManager.h"
#include "items/ItemsAccess.h"
#include "world/Tile.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace {

// How a seat item moves the seated anchor: x by (xPerFacing x facing + xOffset), y by dy.
struct SeatedAnchorRow {
    // The visible foreground item this row applies to. GetSeatedAnchor compares it with the item
    // of the tile under the avatar.
    int32_t seat;
    // Facing counts as 1 when the avatar faces left and 0 when it faces right, so this term only
    // acts on left-facing avatars. Row 652 has 12 here and -6 in xOffset, which gives -6 facing
    // right and 12 - 6 = +6 facing left.
    float xPerFacing;
    float xOffset;
    float dy;
};

// Searched from the front, so the first row with a matching seat wins, and a seat without a row
// leaves the anchor as computed. In the rows with a sideways shift (652, 10896 and 1600) xOffset
// is minus half of xPerFacing, which makes the shift mirror with the facing: 6, 3 and 5 units
// either way.
constexpr SeatedAnchorRow kSeatedAnchorRows[] = {
    {652, 12, -6, 0},  {218, 0, 0, 1},   {2068, 0, 0, 1},  {4448, 0, 0, 1},  {7738, 0, 0, 1},   {8966, 0, 0, 1},
    {9128, 0, 0, 1},   {11056, 0, 0, -7}, {9196, 0, 0, 5}, {10896, 6, -3, 8}, {6324, 0, 0, 6},  {4418, 0, 0, 2},
    {6162, 0, 0, 2},   {6164, 0, 0, 2},  {6206, 0, 0, 2},  {1600, 10, -5, 2},
};

}  // namespace

// Sets the item id, the record pointer and the slot. It does not set m_pAvatarRenderData, which
// stays null until a caller or a hook stores the avatar to serve.
AvatarRenderObject::AvatarRenderObject(int32_t clothingSlot, int32_t itemId)
    : m_clothingSlot(clothingSlot), m_itemId(itemId)
{
    // Without an item manager the record pointer stays null, as it may for an id the manager does
    // not know, so code that reads m_pItemInfo has to allow for null.
    const ItemInfoManager* items = GetItemInfoManager();
    m_pItemInfo = items ? items->GetItem(itemId) : nullptr;
    // Only the marker value is replaced. Any other slot is kept unchecked, and GetParticles does
    // the range check when the slot is first used as an index.
    if (m_clothingSlot == kSlotFromItemRecord)
        m_clothingSlot = m_pItemInfo ? m_pItemInfo->bodyPart : 0;
}

// The layer hooks draw nothing by default; the names of the arguments are in the header.
void AvatarRenderObject::RenderSeatedPose(float, float, uint32_t, int32_t) {}
void AvatarRenderObject::RenderBackBehind(float, float, int32_t, uint32_t, bool) {}
void AvatarRenderObject::RenderBackFront(float, float, int32_t, uint32_t, bool) {}
void AvatarRenderObject::RenderHandItemBack(float, float, uint32_t, uint32_t, int32_t, float, bool) {}
void AvatarRenderObject::RenderFeet(float, float, int32_t, float, uint32_t, uint32_t, bool, bool) {}
void AvatarRenderObject::RenderFeetExtra(float, float, int32_t, float, uint32_t, uint32_t, bool) {}
void AvatarRenderObject::RenderPants(float, float, int32_t, uint32_t, uint32_t, bool, int32_t) {}
void AvatarRenderObject::RenderShirt(float, float, int32_t, uint32_t, uint32_t, bool) {}
void AvatarRenderObject::RenderChest(float, float, int32_t, uint32_t, bool, bool, bool) {}
void AvatarRenderObject::RenderFace(float, float, int32_t, uint32_t, bool) {}
void AvatarRenderObject::RenderHair(float, float, int32_t, uint32_t, bool) {}
void AvatarRenderObject::RenderHat(float, float, int32_t, uint32_t, bool) {}
void AvatarRenderObject::RenderHandItem(float, float, float, int32_t, uint32_t, uint32_t, bool, uint32_t) {}
void AvatarRenderObject::RenderUnderAvatar(float, float, uint32_t) {}
void AvatarRenderObject::RenderBehind(float, float, uint32_t) {}
void AvatarRenderObject::RenderFront(float, float, uint32_t) {}

// The base leaves the `handled` argument untouched, so an item without its own override keeps the
// default punch sound.
void AvatarRenderObject::OnPunch(AvatarRenderData* d, Tile*, CL_Vec2<float>, CL_Rect<float>, uint32_t, bool&)
{
    // An override that does not call this base has to store the avatar itself before using
    // GetParticles or GetSeatedAnchor, since both read this pointer.
    m_pAvatarRenderData = d;
}

// A seated avatar, or one asleep on a listed bed, is drawn from its seat point rather than its
// render offset; on seat item 1604 and on beds the seat point is the tile's centre.
CL_Vec2<float> AvatarRenderObject::GetRenderOffset(AvatarRenderData& d)
{
    // The avatar's own offset is returned unchanged unless it sits or sleeps. In those cases the
    // value is replaced, not added to.
    CL_Vec2<float> r = d.m_renderOffset;
    const bool sleeping = d.IsSleepingOnListedItem();
    if (!d.m_isSeated && !sleeping)
        return r;
    // Subtracting the position turns a world draw position into an offset from the avatar, the
    // same kind of value as m_renderOffset.
    r = d.m_layerDrawPos[1] - d.m_pos;
    if (d.m_anchorTileItem == 1604 || sleeping) {
        // Here x is measured from the hand anchor, not from m_pos. A tile centre at 336 with the
        // hand anchor at 320 gives 16. When no tile is found, x keeps the seat point's value from
        // above.
        if (const Tile* tile = d.GetTileAtCenter())
            r.x = tile->GetCenterPos().x - d.m_handAnchor.x;
        // Applied whether or not a tile was found, so the height does not depend on the lookup.
        r.y -= 4.0f;
    }
    return r;
}

CL_Vec2<float> DefaultAnchorPosition(const AvatarRenderData& d)
{
    // A missing network avatar is treated like standing: the tile lookup takes a reference, so the
    // pointer is tested first and the plain position is the result.
    const Tile* seat = d.m_isSeated && d.m_pNetAvatar ? GetTileUnderAvatar(*d.m_pNetAvatar) : nullptr;
    if (!seat)
        return d.m_pos;
    // The seat's visible foreground item goes into the computation, so the resulting point can
    // depend on which seat it is and not just on the avatar's box, scale and facing.
    return ComputeTileAnchoredPosition(d.m_rect, d.m_scale, d.m_facingLeft != 0, true, seat->GetVisibleForeground(),
                                       10.0f, 8.0f, 2.0f, 10.0f);
}

CL_Vec2<float> AvatarRenderObject::GetAnchorPosition(AvatarRenderData* d)
{
    // Works only from the argument. It neither reads nor changes the served avatar, and a null
    // record gives the zero vector.
    return d ? DefaultAnchorPosition(*d) : CL_Vec2<float>{};
}

// Builds the anchor in three steps: snap the centre of the avatar's box to the 32-unit grid, add
// fixed offsets that depend on facing and scale, then apply the seat's table row. It does not test
// whether the avatar is seated, and it uses this object's m_scale, so the caller must have set
// both the avatar and the pass scale.
CL_Vec2<float> AvatarRenderObject::GetSeatedAnchor() const
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return {};
    const CL_Rect<float>& r = d->m_rect;
    const float f = d->m_facingLeft ? 1.0f : 0.0f;
    // 0.03125 is 1/32, so this finds the tile column of the box centre and returns to world units
    // at the column's edge. A box from x 100 to 120 has its centre at 110; 110 / 32 is 3.4375,
    // truncated to 3, which gives 96. The truncation goes toward zero, so a slightly negative
    // centre lands on 0 and not on -32.
    const float cx = std::trunc((r.left + r.right) * 0.5f * 0.03125f) * 32.0f;
    // The same snap for the row, plus half the box height. A box from y 200 to 230 has its centre
    // at 215, which snaps to 192 and ends at 192 + 15 = 207.
    const float cy = std::trunc((r.top + r.bottom) * 0.5f * 0.03125f) * 32.0f + (r.bottom - r.top) * 0.5f;
    // The sideways offset is 10 facing right and 2 facing left, times the pass scale; the net 8
    // added to y is not scaled. For the box above at scale 1 this gives x = 96 + 10 + 10 = 116
    // facing right or 108 facing left, and y = 207 + 8 = 215.
    CL_Vec2<float> anchor{cx + (r.right - r.left) * 0.5f + (10.0f - 8.0f * f) * m_scale.x, cy - 2.0f + 10.0f};
    const Tile* seat = d->m_pNetAvatar ? GetTileUnderAvatar(*d->m_pNetAvatar) : nullptr;
    // With no tile the item is 0, which no row lists, so the anchor is then returned without a
    // seat adjustment.
    const int32_t seatItem = seat ? seat->GetVisibleForeground() : 0;
    const auto row = std::find_if(std::begin(kSeatedAnchorRows), std::end(kSeatedAnchorRows),
                                  [seatItem](const SeatedAnchorRow& candidate) { return candidate.seat == seatItem; });
    if (row != std::end(kSeatedAnchorRows)) {
        // The table values are added unscaled. On seat 1600 the x shift is -5 facing right and 10
        // - 5 = +5 facing left.
        anchor.x += row->xPerFacing * f + row->xOffset;
        anchor.y += row->dy;
    }
    return anchor;
}

// Adds to the avatar's offset on each call and never resets it. The offset has to be started
// afresh elsewhere before the worn objects add theirs, otherwise the shifts pile up.
void AvatarRenderObject::ApplyOffset()
{
    if (!m_pAvatarRenderData)
        return;
    // Scaled by the avatar's own m_scale, not by this object's m_scale, so the result does not
    // depend on the pass scale last stored here.
    const CL_Vec2<float> offset = GetOffset() * m_pAvatarRenderData->m_scale;
    if (offset.Length() > 0.0f)
        m_pAvatarRenderData->m_renderOffset += offset;
}

// Forwards to the overload that takes the avatar, so an item normally overrides just that one and
// ApplyOffset picks it up. In C++, a class that declares one of the two overloads hides the other
// name for calls made through the derived type.
CL_Vec2<float> AvatarRenderObject::GetOffset()
{
    return m_pAvatarRenderData ? GetOffset(m_pAvatarRenderData) : CL_Vec2<float>{};
}

// Gives access to the emitter stored in the avatar's record, not a copy. The reference is valid
// only as long as that record, and after another avatar is stored in m_pAvatarRenderData the same
// call gives that avatar's emitter. Fetch it again for each use.
ParticleEmitter& AvatarRenderObject::GetParticles()
{
    // Writes through the dummy go nowhere: no avatar ever holds it.
    static ParticleEmitter dummyEmitter;
    // Tested before the slot, because the emitters live in the record. Every call without an
    // avatar writes an error line, so code that runs each frame should store the avatar first.
    if (!m_pAvatarRenderData) {
        LogError("AvatarRenderObject::GetParticles() m_pAvatarRenderData is invalid.");
        return dummyEmitter;
    }
    // The valid range is 0 to kClothingSlots - 1. The sign is tested before the cast, since a
    // negative slot would otherwise turn into a huge unsigned index.
    if (m_clothingSlot < 0 || static_cast<size_t>(m_clothingSlot) >= kClothingSlots) {
        LogError("AvatarRenderObject::GetParticles() item %d has no clothing slot %d", m_itemId, m_clothingSlot);
        return dummyEmitter;
    }
    return m_pAvatarRenderData->m_clothingParticles[static_cast<size_t>(m_clothingSlot)];
}

// Tells an effect started by this item from one that another item started in the same slot: the
// emitter must be active and also carry this object's m_effectType. It goes through GetParticles,
// so without a served avatar it logs an error and reads the dummy.
bool AvatarRenderObject::IsOwnEmitterRunning()
{
    const ParticleEmitter& emitter = GetParticles();
    return emitter.m_bActive && emitter.m_vars.m_effectType == m_effectType;
}

EmitterOwner AvatarRenderObject::EmitterOwnerFor(const AvatarRenderData& d) const
{
    // The owner is looked up by this object's item id in the avatar passed in, so it does not
    // depend on which avatar was served last.
    return d.m_itemEmitters.OwnerFor(m_itemId);
}

// Scale is applied before the turn, so each scale factor follows its own sprite axis. Elements 6
// and 7 hold the position. With scale (2, 3) and 90 degrees the first six elements come out close
// to 0, -3, 0, 2, 0, 0.
std::array<float, 9> BuildSpriteTransform(CL_Vec2<float> position, CL_Vec2<float> scale, float angleDegrees)
{
    const float a = angleDegrees * 3.1415927f / 180.0f;
    const float c = std::cos(a);
    const float s = std::sin(a);
    return {scale.x * c, -(scale.y * s), 0.0f, scale.x * s, scale.y * c, 0.0f, position.x, position.y, 1.0f};
}

float GetTransformRotationDegrees(const std::array<float, 9>& transform)
{
    // Elements 1 and 4 both carry scale.y as a factor, so dividing by their length removes its
    // size, and scale.x plays no part. Built with 30 degrees and scale.y 2 they are -1 and 1.732,
    // the length is 2 and the result is -30. A negative scale.y moves the result by half a turn:
    // with -2 it is 150.
    const float s = transform[1];
    const float c = transform[4];
    const float l = std::sqrt(s * s + c * c);
    // A sprite with zero vertical scale has no readable angle. Returning 0 here avoids dividing
    // zero by zero, which would spread NaN into whatever uses the angle.
    if (l == 0.0f)
        return 0.0f;
    return std::atan2(s / l, c / l) * 180.0f / 3.1415927f;
}
