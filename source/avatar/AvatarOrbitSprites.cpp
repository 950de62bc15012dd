// Sprites that circle an avatar (a sparkle for a few chest items, a particle for a glowing state),
// drawn in two halves around the avatar's own pass: behind it while their angle is above 180
// degrees, in front of it otherwise; and the pulsing cells of items whose glow fades in and out.
#include "avatar/AvatarRenderer.h"

#include "avatar/AvatarHost.h"
#include "avatar/AvatarItemLook.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/NetAvatar.h"
#include "items/ItemInfo.h"
#include "world/Tile.h"

#include "engine/renderer/SurfaceAnim.h"
#include "engine/util/MathUtils.h"
#include "items/ItemPredicates.h"

#include <cmath>

namespace {

constexpr float kOrbitRadians = 3.1415927f / 180.0f;

SurfaceAnim* FourthParticleSheet() { return LoadAvatarSheet("game/particles4.hxtex", 32, 32, false); }

// The game mode whose players wear star orbits, and the state bits that give them one: in that mode
// the first word's bit or the second word's; in any mode the first word's glowing-star bit.
constexpr int32_t kStarOrbitGameMode = 12;
constexpr uint32_t kStarOrbitStateBit = 0x800000;
constexpr uint32_t kStarOrbitState2Bit = 0x8;
constexpr uint32_t kGlowingStarStateBit = 0x2000000;

bool InStarOrbitMode() { return GetAvatarHost().GetGameMode() == kStarOrbitGameMode; }

bool HasStarOrbit(const NetAvatar& n)
{
    if (n.m_stateFlags & kGlowingStarStateBit)
        return true;
    return (n.m_stateFlags & kStarOrbitStateBit || n.m_stateFlags2 & kStarOrbitState2Bit) && InStarOrbitMode();
}

// Where an orbit is centred for a chest item: above the avatar's body, or over its seat or bed.
CL_Vec2<float> ChestOrbitCentre(const NetAvatar& n, const AvatarRenderData& d)
{
    CL_Vec2<float> p{d.m_pos.x + d.m_renderOffset.x, d.m_pos.y + d.m_renderOffset.y - 16.0f * d.m_bodyScale.y};
    const Tile* under = d.m_isSeated || d.m_animState == 9 ? GetTileUnderAvatar(n) : nullptr;
    if (!under)
        return p;
    const float tileCentreX = under->GetCenterPos().x;
    if (d.m_isSeated) {
        p.x = tileCentreX;
        p.y -= under->GetVisibleForeground() == 1604 ? 4.0f : 8.0f;
    } else {
        p.x = tileCentreX + (d.m_facingLeft ? 4.0f : -4.0f);
        p.y -= 8.0f;
    }
    return p;
}

}  // namespace

void AvatarRenderer::DrawOrbitSparkle(int32_t chestItem, float angle, float x, float y)
{
    SurfaceAnim* sheet = FourthParticleSheet();
    if (!sheet)
        return;
    const int32_t i = static_cast<int32_t>((GetAvatarHost().GetSystemTick() / 200) % 3);
    CL_Vec2<int32_t> cell;
    switch (chestItem) {
    case 9014: cell = {5 + i, 6}; break;
    case 9010: cell = {i, 7}; break;
    case 9012: cell = {i, 6}; break;
    case 9008: cell = {5 + i, 7}; break;
    default: break;
    }
    const float a = angle * kOrbitRadians;
    const float size = 0.2f * (std::sin(a) + 1.0f) + 0.3f;
    sheet->SetBlendingMode(1);
    DrawFrame(sheet, cell.x, cell.y,
              {20.0f * std::cos(a) + x, 6.0f * std::sin(a) + y + 6.0f * SinPulse(5300, GetAvatarHost().GetSystemTick())},
              m_scale * size, 1, 0xFFFFFFFF, 0.0f, {}, angle < 180.0f);
    sheet->SetBlendingMode(2);
}

void AvatarRenderer::DrawOrbitParticle(float angle, float x, float y, const NetAvatar* n)
{
    // The second state word's star of the orbit mode is a cell of its own sheet.
    const bool ownStar = n && (n->m_stateFlags2 & kStarOrbitState2Bit) && InStarOrbitMode();
    SurfaceAnim* sheet = ownStar ? FourthParticleSheet() : GetAvatarHost().GetParticleSheet();
    if (!sheet)
        return;
    const uint32_t tick = GetAvatarHost().GetSystemTick();
    const float a = angle * kOrbitRadians;
    const float size = 0.2f * (std::sin(a) + 1.0f) + 0.3f;
    const CL_Vec2<int32_t> cell = ownStar ? CL_Vec2<int32_t>{15, 0} : CL_Vec2<int32_t>{9, 7};
    DrawFrame(sheet, cell.x, cell.y, {24.0f * std::cos(a) + x, 6.0f * std::sin(a) + y + 16.0f * SinPulse(5300, tick)},
              m_scale * size, 1, 0xFFFFFFFF, static_cast<float>(tick % 1300) * 360.0f / 1300.0f);
}

// One half of the orbits of a networked avatar: `behind` draws the angles above 180 degrees.
void AvatarRenderer::DrawOrbitHalf(const NetAvatar& n, bool behind)
{
    const AvatarRenderData& d = n.m_renderData;
    const uint32_t tick = GetAvatarHost().GetSystemTick();
    const float angle = static_cast<float>(tick % 2000) * 360.0f / 2000.0f;
    if (HasStarOrbit(n) && (angle > 180.0f) == behind) {
        const CL_Vec2<float> centre = n.GetRect().GetCenter();
        DrawOrbitParticle(angle, centre.x, centre.y, &n);
    }
    const int32_t chest = d.GetClothes(true)[8];
    if ((chest == 9014 || chest == 9010 || chest == 9012 || chest == 9008) && (angle > 180.0f) == behind) {
        const CL_Vec2<float> centre = ChestOrbitCentre(n, d);
        DrawOrbitSparkle(chest, angle, centre.x, centre.y);
    }
}

void AvatarRenderer::DrawPulsingCell(const ItemInfo* item, SurfaceAnim* surface, int32_t column, int32_t row,
                                     CL_Vec2<float> position, CL_Vec2<float> size, uint32_t alignment, uint32_t color,
                                     float rotation, CL_Vec2<float> pivot, bool mirror)
{
    DrawPulsingCellScaled(item, surface, column, row, position, size, alignment, color, rotation, pivot, mirror, 255.0f);
}

void AvatarRenderer::DrawPulsingCellScaled(const ItemInfo* item, SurfaceAnim* surface, int32_t column, int32_t row,
                                           CL_Vec2<float> position, CL_Vec2<float> size, uint32_t alignment,
                                           uint32_t color, float rotation, CL_Vec2<float> pivot, bool mirror,
                                           float maxAlpha)
{
    // An item without a period of its own pulses every 2.5 s.
    const uint32_t period = item && item->animInterval > 0 ? static_cast<uint32_t>(item->animInterval) : 2500;
    const float s = SinPulse(period, GetAvatarHost().GetNowTick() + period / 13 * 10 + period / 10);
    const uint32_t alpha = static_cast<uint32_t>(static_cast<int32_t>((s + 1.0f) * 0.5f * maxAlpha)) & 0xFF;
    DrawFrame(surface, column, row, position, size, alignment, (color & 0xFFFFFF00) | alpha, rotation, pivot, mirror);
}

bool AvatarRenderer::UsesBackArmPunchPose() const
{
    const AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return false;
    if (d->m_animState == 5)
        return true;
    if (d->m_animState != 4)
        return false;
    const uint32_t effect = d->m_punchEffectId;
    if (effect == 0 || effect == 147 || (effect == 151 && d->GetClothes(false)[5] == 6028))
        return true;
    if ((d->m_ownerStateFlags & 0x10000) && effect != 72)
        return true;
    const int32_t feet = d->GetClothes(false)[3];
    return IsRenderListItemE(feet) && !d->IsBodyHiddenByFeetItem(false) && (effect == 139 || effect == 140);
}
