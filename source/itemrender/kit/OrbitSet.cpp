/*
 * Makes one sprite appear to circle the avatar. Update takes the next orbit value and stores the
 * avatar's anchor in the piece's transform; the two render passes read both, so Update has to run
 * before them. Comparing the orbit value with the previous one decides which pass draws. Nothing
 * loads, moves or draws until the server's protocol is high enough.
 */
#include "itemrender/kit/OrbitSet.h"

#include "avatar/AvatarHost.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/NetAvatar.h"
#include "itemrender/kit/ItemClock.h"
#include "itemrender/kit/ItemColors.h"
#include "itemrender/kit/ItemDraw.h"
#include "itemrender/kit/ItemSheets.h"
#include "world/Tile.h"

namespace {

constexpr int32_t kLastProtocolWithoutOrbitSets = 32;
constexpr uint16_t kOrbitLowSeatItem = 1604;
constexpr float kLowSeatLift = 4.0f;
constexpr float kSeatLift = 8.0f;

}  // namespace

// The comparison is strict: protocol 32 is still refused and 33 is the first to pass.
bool OrbitSetsServed() { return GetAvatarHost().GetServerProtocol() > kLastProtocolWithoutOrbitSets; }

void UpdateOrbitAnchor(AvatarRenderObject& piece)
{
    const AvatarRenderData* d = piece.m_pAvatarRenderData;
    if (!d)
        return;
    // Only the render offset is scaled: position 100, offset 8 and scale 2 give 116.
    const CL_Vec2<float> anchor{d->m_pos.x + d->m_renderOffset.x * piece.m_scale.x,
                                d->m_pos.y + d->m_renderOffset.y * piece.m_scale.y};
    piece.m_transform = BuildSpriteTransform(anchor, {1.0f, 1.0f}, 0.0f);
}

// Elements 6 and 7 hold the translation that UpdateOrbitAnchor stored.
CL_Vec2<float> OrbitAnchor(const AvatarRenderObject& piece) { return {piece.m_transform[6], piece.m_transform[7]}; }

void AdvanceOrbit(float& orbit, float& prevOrbit, uint32_t periodMs)
{
    const float s = ItemClock::PulseGame(periodMs);
    // An unchanged sample must not overwrite prevOrbit. After 0.45 falls to 0.40, a second 0.40
    // keeps 0.45 as the previous value; otherwise both would be equal and the piece would jump to
    // the front.
    if (s != orbit) {
        prevOrbit = orbit;
        orbit = s;
    }
}

// An empty result tells the caller to draw nothing; without a networked avatar or a tile the point
// comes back unchanged.
std::optional<CL_Vec2<float>> PlaceOnSeat(const AvatarRenderData& d, CL_Vec2<float> p)
{
    const Tile* tile = d.m_pNetAvatar ? GetTileUnderAvatar(*d.m_pNetAvatar) : nullptr;
    if (!tile)
        return p;
    if (d.IsSleepingOnListedItem())
        return std::nullopt;
    if (d.m_isSeated) {
        p.y -= tile->GetVisibleForeground() == kOrbitLowSeatItem ? kLowSeatLift : kSeatLift;
        // Sideways the piece snaps to the tile's centre, while its height stays relative to the
        // avatar.
        p.x = tile->GetCenterPos().x;
    }
    return p;
}

OrbitingPieceRenderObject::OrbitingPieceRenderObject(int32_t itemId, const char* sheet, const OrbitLook& look,
                                                     float prevOrbit)
    : m_prevOrbit(prevOrbit), m_servedItemId(itemId), m_sheetFile(sheet), m_look(look)
{
    LoadWhenServed();
}

void OrbitingPieceRenderObject::LoadWhenServed()
{
    // A loaded sheet ends the work here, so Update can call this each time; a piece built before
    // the protocol was known gets its sheet and item id later.
    if (m_pSurface || !OrbitSetsServed())
        return;
    m_pSurface = LoadItemSheet(m_sheetFile);
    m_itemId = m_servedItemId;
}

void OrbitingPieceRenderObject::Update()
{
    if (!OrbitSetsServed())
        return;
    LoadWhenServed();
    AdvanceOrbit(m_orbit, m_prevOrbit, m_look.periodMs);
    UpdateOrbitAnchor(*this);
}

void OrbitingPieceRenderObject::RenderBehind(float, float, uint32_t tint)
{
    if (OrbitSetsServed() && m_orbit < m_prevOrbit)
        DrawHalf(false, tint);
}

void OrbitingPieceRenderObject::RenderFront(float, float, uint32_t tint)
{
    // Equality belongs to this pass and the strict test to RenderBehind, so a given pair of values
    // is drawn by exactly one of them.
    if (OrbitSetsServed() && m_orbit >= m_prevOrbit)
        DrawHalf(true, tint);
}

void OrbitingPieceRenderObject::DrawHalf(bool front, uint32_t tint)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    const float sx = m_scale.x;
    const float sy = m_scale.y;
    const CL_Vec2<float> anchor = OrbitAnchor(*this);
    const std::optional<CL_Vec2<float>> p = PlaceOnSeat(*d, {anchor.x, anchor.y - m_look.lift * sy});
    if (!p || !ItemColor::PassShowsEffects(tint))
        return;
    const float s = m_orbit;
    // Depth is greatest at s = 0 and vanishes at 1 and -1, so the size does not jump where the
    // piece changes sides. With an unscaled depth of 0.2 and scale 1, the middle gives 1.2 in
    // front and 0.8 behind, before sizeFactor.
    const float depth = (1.0f - s * s) * m_look.depth * (m_look.depthScaled ? sx : 1.0f) * (front ? 1.0f : -1.0f);
    const OrbitSprite sprite = Sprite();
    DrawItemCell(*this, m_pSurface, sprite.cell, {p->x + s * m_look.radius * sx, p->y},
                 {.size = {(depth + sx) * m_look.sizeFactor, (depth + sy) * m_look.sizeFactor},
                  .alignment = m_look.alignment,
                  .color = sprite.color,
                  .rotation = sprite.rotation});
}
