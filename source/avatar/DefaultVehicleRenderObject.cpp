// The ridden vehicle's drawing and feet effect; see DefaultVehicleRenderObject.h.
#include "avatar/DefaultVehicleRenderObject.h"

#include "avatar/AvatarHost.h"
#include "avatar/AvatarItemLook.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderer.h"
#include "items/ItemInfo.h"
#include "source/particles/ParticleEmitter.h"
#include "world/Tile.h"
#include "world/WorldCamera.h"
#include "world/WorldTileMap.h"

#include "engine/renderer/RenderUtils.h"
#include "engine/util/ColorUtils.h"

#include <cmath>

namespace {

// Index into the avatar's m_clothingParticles. UpdateEffects starts and steers this emitter and
// OnUnequip stops it, so both must use the same slot.
constexpr size_t kVehicleFeetEmitter = 3;

// Steps once every 200 ticks and wraps: tick 1000 with 3 frames gives 5 % 3 = 2. `frames` must not
// be 0.
int32_t PhaseOf(uint32_t tick, uint32_t frames) { return static_cast<int32_t>((tick / 200) % frames); }

}  // namespace

// Besides the vehicle's own setup this picks the sheet for the cars it pulls, if it has cars and a
// car item. DrawCars later combines that sheet with the cell from CarCell, so a new car item may
// need a case in both places.
void DefaultVehicleRenderObject::Init()
{
    GenericAvatarRenderObject::Init();
    if (!m_hasCars || m_carItemId == 0)
        return;
    const ItemInfo* car = FindAvatarItem(m_carItemId);
    const int32_t kind = GetItemVisualKind(car);
    // If the record names no extra file, item 7430 falls through to the choice by visual kind
    // below.
    if (m_carItemId == 2224)
        m_pCarSurface = LoadAvatarSheet("game/petrain2.hxtex", 6, 1, true);
    else if (m_carItemId == 7430 && car && !car->extraFile.empty())
        m_pCarSurface = GetAvatarItemExtraSheet(car, 32, 32);
    else if (!car || (kind != 6 && kind != 7))
        m_pCarSurface = GetAvatarItemSheet(car);
    else
        m_pCarSurface = GetAvatarItemExtraSheet(car, 32, 32);
}

// Draws from back to front: cars, leash, legs, then the vehicle body, which therefore covers
// whatever it overlaps. The car positions are computed once here and shared by the cars and the
// leash, so the lines meet the cars.
void DefaultVehicleRenderObject::RenderFeet(float x, float y, int32_t item, float, uint32_t skin,
                                            uint32_t clothes, bool facingLeft, bool)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    // The override replaces opaque colours only; a translucent pass keeps its own colour and
    // alpha.
    const bool overridden = d->m_colorOverrideActive && LayerColor::IsOpaque(clothes);
    const uint32_t color = overridden ? d->m_colorOverride : clothes;
    // Cars and leash only in an opaque pass: shadows show the vehicle alone.
    if (m_hasCars && m_pCarSurface && LayerColor::IsOpaque(color)) {
        std::vector<CL_Vec2<float>> positions;
        ComputeCarPositions(x, y, m_bodyOffset, facingLeft, positions, 6.0f, false);
        DrawCars(positions, clothes, facingLeft);
        DrawLeash(positions, x, y, color, facingLeft);
    }
    if (m_drawLegs)
        DrawLegs(x, y, item, skin, facingLeft);
    DrawVehicleBody(x, y, m_bodyOffset.x, m_bodyOffset.x, 0.0f, facingLeft, color);
}

// Deliberately empty: it replaces the base class's front drawing, since RenderFeet already draws
// the vehicle.
void DefaultVehicleRenderObject::RenderFront(float, float, uint32_t)
{
}

// Appends one position per car, ahead of the avatar in its facing direction. With spacing 20, a
// lateral step of 6, scale 1 and no offset, cars 0 to 3 sit at 20, 26, 40 and 46; with `alternate`
// each pair swaps to 26, 20, 46, 40.
void DefaultVehicleRenderObject::ComputeCarPositions(float x, float y, CL_Vec2<float> offset, bool facingLeft,
                                                     std::vector<CL_Vec2<float>>& positions, float lateralStep,
                                                     bool alternate)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    WorldTileMap* map = GetAvatarHost().GetTileMap();
    for (int32_t i = 0; i < m_carCount; ++i) {
        const int32_t k = alternate ? 1 - i % 2 : i % 2;
        const float dx = (static_cast<float>(k) * lateralStep + static_cast<float>(i / 2) * m_carSpacing + m_carSpacing) *
                             m_scale.x +
                         offset.x * m_scale.x;
        CL_Vec2<float> car{facingLeft ? x - dx : x + dx, y + m_scale.y * offset.y};
        if (d->m_velocity.y != 0.0f || !d->m_onGround) {
            // The lean grows with the distance from the vehicle: at a lean of -4 and scale 1 the
            // first car shifts by -4 and the third by -12.
            car.y += static_cast<float>(i + 1) * d->m_verticalLean * m_scale.y;
            // A falling train settles on the solid tiles it reaches, at most three tiles deep.
            for (int attempt = 0; attempt < 3 && map && d->m_velocity.y > 0.0f; ++attempt) {
                const Tile* tile = map->GetTileAtPixel(car);
                if (!tile || !tile->HasSolidCollision())
                    break;
                // Moves the car to 17 pixels above the tile's centre. The next attempt tests the
                // tile at that new point, so a car that sank into stacked solid tiles climbs them
                // one by one.
                car.y = tile->GetCenterPos().y - 17.0f;
            }
        }
        positions.push_back(car);
    }
}

// Dereferences the render data without a check, so callers test it first, as DrawCars does. A
// missing car record gives cell (0, 0) where the record's cell would be used.
CL_Vec2<int32_t> DefaultVehicleRenderObject::CarCell() const
{
    const AvatarRenderData& d = *m_pAvatarRenderData;
    const ItemInfo* car = FindAvatarItem(m_carItemId);
    const int32_t tx = car ? car->textureX : 0;
    // Each record row spans two rows of the sheet: textureY 3 means rows 6 and 7.
    const int32_t ty = car ? 2 * car->textureY : 0;
    const AvatarHost& host = GetAvatarHost();
    const uint32_t t = host.GetSystemTick();
    const bool moving = d.m_velocity.x != 0.0f;
    const bool punching = d.m_animState == 4;
    switch (m_carItemId) {
    case 2224:
        return {moving ? PhaseOf(t, 3) : 0, 0};
    case 7430: {
        // Later tests override earlier ones: standing alternates columns 0 and 1, moving cycles 3
        // to 5, and in the air the column is 6 while rising and 7 otherwise.
        CL_Vec2<int32_t> cell{PhaseOf(t, 2), 0};
        if (!moving && punching)
            cell = {0, 1};
        if (moving)
            cell.x = PhaseOf(t, 3) + 3;
        if (!d.m_onGround)
            cell.x = d.m_velocity.y >= 0.0f ? 7 : 6;
        return cell;
    }
    case 7674:
        // Here the first match wins, so a punch shows even in the air. It alternates columns 0 and
        // 5, while moving on the ground alternates 1 and 2.
        if (punching)
            return {PhaseOf(host.GetNowTick(), 2) * 5, 0};
        if (!d.m_onGround)
            return {d.m_velocity.y < 0.0f ? 4 : 3, 0};
        return {moving ? 1 + PhaseOf(t, 2) : 0, 0};
    case 6194:
        return {tx + (moving ? PhaseOf(t, 2) : 0), ty};
    default:
        return {tx, ty};
    }
}

void DefaultVehicleRenderObject::DrawCars(const std::vector<CL_Vec2<float>>& positions, uint32_t color, bool facingLeft)
{
    if (!m_pAvatarRenderData || !m_pAvatarRenderer || !m_drawCars)
        return;
    const CL_Vec2<int32_t> cell = CarCell();
    for (size_t i = 0; i < positions.size(); ++i) {
        // Every other car a shade darker, so a train reads as separate cars.
        const uint32_t carColor = positions.size() >= 2 && i % 2 == 0 ? CombineColors(color, 0x808080FF, 1.0f) : color;
        const CL_Vec2<float> at = positions[i];
        m_pAvatarRenderer->DrawFrame(m_pCarSurface, cell.x, cell.y, at, m_scale, 2, carColor, 0.0f, {}, facingLeft);
        // This car is two cells wide: the second comes from the row below and sits 32 scaled
        // pixels further in the facing direction.
        if (m_carItemId == 6194)
            m_pAvatarRenderer->DrawFrame(m_pCarSurface, cell.x, cell.y + 1,
                                         {at.x + (facingLeft ? -32.0f : 32.0f) * m_scale.x, at.y}, m_scale, 2, carColor,
                                         0.0f, {}, facingLeft);
    }
}

// Draws one line per car as a chain: from the vehicle to the first car, then from each car to the
// next. Three cars give three lines. Animation state 6 hides it.
void DefaultVehicleRenderObject::DrawLeash(const std::vector<CL_Vec2<float>>& positions, float x, float y,
                                           uint32_t color, bool facingLeft)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    const WorldCamera* camera = GetAvatarHost().GetCamera();
    if (!d || !m_drawLeash || d->m_animState == 6 || !camera)
        return;
    const float side = facingLeft ? -1.0f : 1.0f;
    // The first line starts at the vehicle, so its body offset is added; the later ones start at a
    // car, where the leash anchor alone applies.
    const CL_Vec2<float> first{side * (m_bodyOffset.x + m_leashAnchor.x) * m_scale.x,
                               (m_bodyOffset.y + m_leashAnchor.y) * m_scale.y};
    const CL_Vec2<float> each{side * m_leashAnchor.x * m_scale.x, m_leashAnchor.y * m_scale.y};
    const CL_Rect<float> view = camera->GetViewRect();
    const float viewWidth = view.right - view.left;
    // The test on the view width keeps an empty view from dividing by zero.
    const float width = viewWidth > 0.0f ? std::trunc(512.0f / viewWidth) * 3.0f * m_scale.y : 0.0f;
    const uint32_t leashColor = CombineColors(color, m_leashColor, 1.0f);
    CL_Vec2<float> previous{x, y};
    for (size_t i = 0; i < positions.size(); ++i) {
        // DrawLine works in screen coordinates, so both ends are converted from world positions
        // first.
        const CL_Vec2<float> from = camera->WorldToScreen(previous + (i == 0 ? first : each));
        const CL_Vec2<float> to = camera->WorldToScreen(positions[i] + each);
        DrawLine(leashColor, from.x, from.y, to.x, to.y, width);
        previous = positions[i];
    }
}

// The body is two cells from neighbouring rows, each with its own horizontal offset. The second is
// drawn over the first.
void DefaultVehicleRenderObject::DrawVehicleBody(float x, float y, float frontOffset, float backOffset, float yOffset,
                                                 bool facingLeft, uint32_t color)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || !m_pItemInfo || !m_pAvatarRenderer)
        return;
    const bool moving = d->m_velocity.x != 0.0f;
    int32_t column = m_pItemInfo->textureX;
    // Two vehicles alternate between their record's column and the next one while moving; standing
    // still shows the record's column.
    if (moving && m_itemId == 7654)
        column += PhaseOf(GetAvatarHost().GetNowTick(), 2);
    if (moving && m_itemId == 7908)
        column += PhaseOf(GetAvatarHost().GetSystemTick(), 2);
    const int32_t row = 2 * m_pItemInfo->textureY;
    const float side = facingLeft ? -1.0f : 1.0f;
    m_pAvatarRenderer->DrawFrame(m_pSurface, column, row, {x + m_scale.x * side * frontOffset, y + m_scale.y * yOffset},
                                 m_scale, 2, color, 0.0f, {}, facingLeft);
    m_pAvatarRenderer->DrawFrame(m_pSurface, column, row + 1, {x + m_scale.x * side * backOffset, y + m_scale.y * yOffset},
                                 m_scale, 2, color, 0.0f, {}, facingLeft);
}

// Draws legs for feet items 7432 and 7908 and nothing for others. The back leg goes first so that
// the front leg covers it.
void DefaultVehicleRenderObject::DrawLegs(float x, float y, int32_t feetItem, uint32_t color, bool facingLeft)
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || !m_pAvatarRenderer)
        return;
    float back = d->m_backLegOffset;
    float front = d->m_frontLegOffset;
    // A fixed offset of 0 means none is set, and the legs follow the avatar's animated offsets.
    // Otherwise both legs share the fixed value, if so configured only in animation state 1.
    if (m_fixedLegOffset != 0.0f && (!m_legsFixedOnlyWhenWalking || d->m_animState == 1))
        back = front = m_fixedLegOffset;
    const float sx = m_scale.x;
    if (feetItem == 7432) {
        SurfaceAnim* sheet = GetAvatarItemSheet(FindAvatarItem(7432));
        m_pAvatarRenderer->DrawFrame(sheet, 7, 3, {x, y + back * sx}, m_scale, 2, color, 0.0f, {}, facingLeft);
        m_pAvatarRenderer->DrawFrame(sheet, 7, 2, {x, y + front * sx}, m_scale, 2, color, 0.0f, {}, facingLeft);
    } else if (feetItem == 7908) {
        SurfaceAnim* sheet = GetAvatarItemSheet(FindAvatarItem(42));
        m_pAvatarRenderer->DrawFrame(sheet, 2, 0, {x, y + back * sx}, m_scale, 2, color, 0.0f, {}, facingLeft);
        m_pAvatarRenderer->DrawFrame(sheet, 2, 0, {facingLeft ? x - 10.0f : x + 10.0f, y + front * sx}, m_scale, 2,
                                     color, 0.0f, {}, facingLeft);
    }
}

// Keeps one particle emitter at the avatar's feet running while the effect applies. It is set up
// once and afterwards only steered, until it stops or its effect type differs.
void DefaultVehicleRenderObject::UpdateEffects(AvatarRenderData* d, bool tick300, bool tick100, bool tick2000,
                                               bool tick50)
{
    GenericAvatarRenderObject::UpdateEffects(d, tick300, tick100, tick2000, tick50);
    if (!d || (d->GetWornObjectFlags() & kWornFlagNoLegShift) || (d->m_ownerStateFlags & 0x10000) ||
        m_feetEffectType == 0)
        return;
    const bool moving = d->m_velocity.Length() > 0.0f;
    if (m_effectOnlyWhenMoving && !moving) {
        // Used here just to stop the emitter; the item stays worn, and the effect is set up again
        // once the avatar moves.
        OnUnequip(d);
        return;
    }
    ParticleEmitter& feet = d->m_clothingParticles[kVehicleFeetEmitter];
    const float angle = d->m_facingLeft ? 180.0f : 0.0f;
    // An emitter already active with the right type gets a new angle and target only, so Setup
    // does not run again on every update.
    if (feet.m_bActive && feet.m_vars.m_effectType == m_feetEffectType) {
        feet.m_vars.m_value = angle;
        feet.m_vars.m_targetPos = {0.0f, d->m_onGround ? 0.0f : d->m_verticalLean};
        return;
    }
    feet.Setup(m_feetEffectType, d->m_pos + d->m_renderOffset, angle, false);
    // Written after Setup, so that Setup cannot replace it.
    if (m_itemId == 7654)
        feet.m_vars.m_particlesPerBurst = 2;
}

// Also records `d` as the served avatar. A null `d` therefore clears the pointer, after which the
// drawing methods return early.
void DefaultVehicleRenderObject::OnUnequip(AvatarRenderData* d)
{
    m_pAvatarRenderData = d;
    if (d)
        d->m_clothingParticles[kVehicleFeetEmitter].Stop();
}
