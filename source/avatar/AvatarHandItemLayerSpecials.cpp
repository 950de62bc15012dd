// Hand items with drawings of their own in the hand-item layer: the spinning, pivoted and yo-yo
// items held behind the arm, the cycling, wand, staff and other items in front of it, and the
// fishing rod's line and float.
#include "avatar/AvatarRenderer.h"

#include "avatar/AvatarGeometry.h"
#include "avatar/AvatarHandItemGeometry.h"
#include "avatar/AvatarHost.h"
#include "avatar/AvatarItemLook.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/NetAvatar.h"
#include "items/ItemInfo.h"
#include "items/ItemPredicates.h"
#include "source/particles/ParticleWorld.h"
#include "world/Tile.h"
#include "world/WorldTileMap.h"

#include "engine/core/Angle.h"
#include "engine/renderer/RenderUtils.h"
#include "engine/util/MathUtils.h"

#include <cmath>

namespace {

float SystemPulse(uint32_t period) { return SinPulse(period, GetAvatarHost().GetSystemTick()); }

// The wand sheet that some extra items give wands 3124 and 9356.
SurfaceAnim* WandSheet() { return LoadAvatarSheet("game/player_handitem6.hxtex", 32, 32, false); }

CL_Vec2<float> ToScreen(CL_Vec2<float> world) { return GetGameParticleWorld().WorldToScreen(world); }

}  // namespace

// Item 6308 hangs from the shoulder: seated it is carried out along the arm, standing it stays at
// the shoulder turned with it.
void AvatarRenderer::DrawPivotedHandItem(const ItemInfo& item, SurfaceAnim* sheet, float angle, CL_Vec2<float> size,
                                         uint32_t color, bool facingLeft)
{
    const AvatarRenderData& d = *m_pAvatarRenderData;
    const float r = (facingLeft ? -1.0f : 1.0f) * angle;
    if (d.m_isSeated) {
        const float b = ArmRadians(r);
        const float k = facingLeft ? 23.0f : 9.0f;
        const CL_Vec2<float> at = d.m_armPivot + CL_Vec2<float>{k * size.x * std::cos(b),
                                                                  k * size.y * std::sin(b) + (facingLeft ? 0.0f : -9.0f) * size.y};
        DrawFrame(sheet, item.textureX, item.textureY, at, size, 1, color, r, {0.0f, 1.0f}, false);
        return;
    }
    const float radians = r * kHandPi / 180.0f;
    const float side = facingLeft ? -2.0f : 2.0f;
    const CL_Vec2<float> at =
        d.m_armPivot + CL_Vec2<float>{side * size.x * std::cos(radians), side * size.y * std::sin(radians)};
    DrawFrame(sheet, item.textureX, item.textureY, at, size, 5, color, r, {0.0f, 1.0f}, facingLeft);
}

// Item 2890 bobs and turns once every 2 s beside a standing avatar, else it sits at the arm's end.
void AvatarRenderer::DrawSpinningHandItem(float x, float y, float angle, const ItemInfo& item, CL_Vec2<float> size,
                                          uint32_t color, bool facingLeft)
{
    const AvatarRenderData& d = *m_pAvatarRenderData;
    const float f = facingLeft ? 1.0f : 0.0f;
    const float dir = 1.0f - 2.0f * f;
    CL_Vec2<float> at;
    float rotation;
    if (!d.m_isSeated && d.m_animState <= 1) {
        at = {x + 6.0f - 12.0f * f, y - 12.0f + 8.0f * ToUnitRange(SystemPulse(400))};
        // The tick times 360 wraps as an unsigned word, as the turn always has.
        rotation = static_cast<float>(GetAvatarHost().GetSystemTick() * 360u) / 2000.0f;
    } else {
        at = ArmTip(d.m_armPivot, m_scale, ArmRadians(dir * d.m_frontArmAngle));
        rotation = dir * angle;
    }
    DrawFrame(GetAvatarItemSheet(&item), item.textureX, item.textureY, at, size, 1, color, rotation, {}, false);
}

// Item 4278 plays on a string from the hand while the avatar stands, walks or dances; otherwise (and
// in a tinted copy) it is held at the arm's end.
void AvatarRenderer::DrawYoYo(float x, float y, const ItemInfo& item, CL_Vec2<float> size, uint32_t color,
                              bool facingLeft, uint32_t tint)
{
    const AvatarRenderData& d = *m_pAvatarRenderData;
    const float dir = facingLeft ? -1.0f : 1.0f;
    const CL_Vec2<float> tip = ArmTip(d.m_armPivot, m_scale, ArmRadians(dir * d.m_frontArmAngle));
    CL_Vec2<float> at = tip;
    int32_t column = 0;
    if (tint == 0 && !d.m_isSeated && (d.m_animState < 2 || d.IsDanceEmote(true, true))) {
        const uint32_t now = GetAvatarHost().GetNowTick();
        if (d.m_animState == 8) {
            at = {x + 24.0f * SinPulse(800, now + 400), y - 12.0f + 24.0f * SystemPulse(800)};
        } else if (d.IsDabbing() && (d.m_armFlapParam == 1 || d.m_armFlapParam == 3)) {
            // The tick counts backwards facing right; as an unsigned word it wraps.
            const uint32_t phase = (facingLeft ? now : 0u - now) + 400;
            at = {x + (facingLeft ? 10.0f : -10.0f) + 24.0f * SinPulse(800, phase), y - 12.0f + 24.0f * SystemPulse(800)};
        } else {
            at = {x + 6.0f * SystemPulse(1600), y - 12.0f + 16.0f * ToUnitRange(SystemPulse(800))};
        }
        const CL_Vec2<float> from = ToScreen(tip);
        const CL_Vec2<float> to = ToScreen(at);
        DrawLine(0xEBEBEBFF, from.x, from.y, to.x, to.y, 2.0f);
        column = static_cast<int32_t>((now / 100) % 2);
    }
    DrawFrame(GetAvatarItemSheet(&item), item.textureX + column, item.textureY, at, size, 1, color, 0.0f, {},
              facingLeft);
}

// Item 7392 circles the hand, showing its second pair of cells on the far side.
void AvatarRenderer::DrawCycledHandItem(SurfaceAnim* sheet, const ItemInfo& item, CL_Vec2<float> pivot,
                                        CL_Vec2<float> size, uint32_t color, float along)
{
    const float swing = SystemPulse(3000);
    const CL_Vec2<float> at = pivot + CL_Vec2<float>{(15.0f * swing + 8.0f * std::cos(along)) * m_scale.x,
                                                     (15.0f * SystemPulse(2753) + 8.0f * std::sin(along) - 8.0f) * m_scale.y};
    const uint32_t period = item.animInterval > 0 ? static_cast<uint32_t>(item.animInterval) : 200;
    const int32_t column = swing > 0.0f ? static_cast<int32_t>((GetAvatarHost().GetNowTick() / period) % 4) + 4 : 0;
    DrawFrame(sheet, item.textureX + column, item.textureY, at, size, 1, color);
}

// Wands 3124 and 9356 wave beside the hand; some extra items give them cells of the wand sheet, and
// some of those a second cell behind.
void AvatarRenderer::DrawWandCells(const ItemInfo& item, int32_t n, CL_Vec2<float> size, uint32_t color, bool facingLeft)
{
    const AvatarRenderData& d = *m_pAvatarRenderData;
    const float along = ArmRadians((facingLeft ? -1.0f : 1.0f) * d.m_frontArmAngle);
    const CL_Vec2<float> pivot = d.m_armPivot;
    SurfaceAnim* sheet = GetAvatarItemSheet(&item);
    int32_t column = item.textureX + n;
    int32_t row = item.textureY;
    const int32_t i = static_cast<int32_t>((GetAvatarHost().GetSystemTick() / 160) % 2);
    const uint32_t extra = d.m_extraItemId;
    if (extra == 7168 || extra == 7170) {
        sheet = WandSheet();
        column = i;
        row = 6;
    } else if (extra == 7172 || extra == 7174 || extra == 9212) {
        sheet = WandSheet();
        const CL_Vec2<float> back =
            pivot + CL_Vec2<float>{(4.0f * SystemPulse(2753) + 8.0f * std::sin(along) - 3.0f) * m_scale.x,
                                   -(4.0f * SystemPulse(3000) + 8.0f * std::cos(along) - 4.0f) * m_scale.y};
        DrawFrame(sheet, i, 6, back, size, 1, color);
        column = i + 2;
        row = 6;
    }
    CL_Vec2<float> at = pivot + CL_Vec2<float>{(4.0f * SystemPulse(3000) + 8.0f * std::cos(along)) * m_scale.x,
                                               (4.0f * SystemPulse(2753) + 8.0f * std::sin(along) - 3.0f) * m_scale.y};
    if (item.id == 9356)
        at.x += facingLeft ? -20.0f : 14.0f;
    DrawFrame(sheet, column, row, at, size, 1, color);
    const int32_t kind = GetItemVisualKind(&item);
    if (kind == 19 || kind == 45 || item.id == 6756)
        DrawFrame(sheet, column + 1, row, at, size, 1, LayerColor::PulseAlpha(&item, color, GetAvatarHost().GetNowTick()));
}

bool AvatarRenderer::DrawOwnHeldItem(const ItemInfo& item, int32_t n, float x, float y, CL_Vec2<float> size,
                                     uint32_t color, bool facingLeft, HeldItemPose& pose)
{
    const AvatarRenderData& d = *m_pAvatarRenderData;
    const int32_t hand = item.id;
    const float dir = facingLeft ? -1.0f : 1.0f;
    const float rotation = dir * d.m_frontArmAngle;
    const float along = ArmRadians(rotation);
    SurfaceAnim* sheet = GetAvatarItemSheet(&item);
    const CL_Vec2<float> pivotOffset{0.0f, 1.0f};
    if (hand == 7392) {
        DrawCycledHandItem(sheet, item, d.m_armPivot, size, color, along);
        return true;
    }
    if (hand == 10694) {
        pose = {{x - 4.0f * dir * m_scale.x, y - 23.0f * m_scale.y}, 1, 0.0f};
        DrawFrame(GetAvatarItemExtraSheet(&item, 32, 32), 14, 3, pose.at, size, 1, color, 0.0f, {}, facingLeft);
        return true;
    }
    if (hand == 3124 || hand == 9356) {
        DrawWandCells(item, n, size, color, facingLeft);
        return true;
    }
    if (IsRenderListItemC(hand)) {
        const CL_Vec2<float> at = d.GetFrontArmPoint(d.m_scale, -12.0f, 0.0f);
        DrawFrame(sheet, item.textureX + n, item.textureY, at, size, 5, color, rotation, pivotOffset, facingLeft);
        return true;
    }
    if ((hand == 1020 || hand == 7034 || hand == 9424) && d.m_jumpState != 0 && d.m_velocity.y >= 0.0f) {
        DrawFrame(sheet, item.textureX + n + 1, item.textureY, ArmTip(d.m_armPivot, m_scale, along), size, 1, color,
                  0.0f, pivotOffset, facingLeft);
        return true;
    }
    if (hand == 2592) {
        const float r = rotation * kHandPi / 180.0f;
        const float k = facingLeft ? -17.0f : 17.0f;
        const CL_Vec2<float> at = d.m_armPivot +
                                  CL_Vec2<float>{3.0f * size.x * std::cos(along), 3.0f * size.y * std::sin(along)} +
                                  CL_Vec2<float>{k * size.x * std::cos(r), k * size.y * std::sin(r)};
        DrawFrame(m_pLkat, 0, 0, at, size, 1, color, rotation, {}, facingLeft);
        return true;
    }
    if (hand == 7646 && d.m_animState == 4 && d.m_punchEffectId == 106 && !(d.m_ownerStateFlags & 0x10000)) {
        const CL_Vec2<float> at =
            ComputeRotatedArmOffset({x, y}, {}, facingLeft, d.m_frontArmAngle, m_scale, true, 14.0f, 15.0f, -7.0f, -14.0f);
        pose.rotation = facingLeft ? rotation - 90.0f : rotation + 90.0f;
        DrawFrame(sheet, item.textureX + n + 2, item.textureY, at, size, 5, color, pose.rotation, pivotOffset,
                  facingLeft);
        return true;
    }
    if (IsLegExtendingItem(hand)) {
        if (!d.m_legsExtended)
            DrawFrame(sheet, item.textureX + n, item.textureY, ComputeBodyAnchor(x, y, m_scale, facingLeft), size, 5,
                      color, rotation, pivotOffset, facingLeft);
        return true;
    }
    return false;
}

// Item 9620 swings from the far hand in a dance: its point follows the back arm around the shoulder.
CL_Vec2<float> AvatarRenderer::SwungHandItemPoint(float x, float y, bool facingLeft) const
{
    const AvatarRenderData& d = *m_pAvatarRenderData;
    const float f = facingLeft ? 1.0f : 0.0f;
    const CL_Vec2<float> shoulder{x + 7.0f * m_scale.x - 14.0f * m_scale.x * f, y - 20.0f * m_scale.y};
    CL_Vec2<float> at{shoulder.x, shoulder.y + 8.0f * m_scale.y};
    at.RotateAround(shoulder, Angle((1.0f - 2.0f * f) * d.m_backArmAngle, kAngleDegrees));
    const float side = facingLeft ? -1.0f : 1.0f;
    if (m_scale.y > 1.0f)
        at += CL_Vec2<float>{-2.0f * side, 6.0f};
    else if (m_scale.y < 1.0f)
        at += CL_Vec2<float>{2.0f * side, 0.0f};
    return at;
}

// A fishing rod's line from its tip to the float bobbing a tile ahead of the avatar (nearer while
// the cast is still going out). A copy drawn as a shadow (`tint` 128) shows them as a shadow too.
void AvatarRenderer::DrawFishingLine(CL_Vec2<float> size, bool facingLeft, uint32_t tint)
{
    const AvatarRenderData& d = *m_pAvatarRenderData;
    WorldTileMap* map = GetAvatarHost().GetTileMap();
    const Tile* water = map ? map->GetTileAtPixel({(d.m_rect.left + d.m_rect.right) * 0.5f,
                                                   (d.m_rect.top + d.m_rect.bottom) * 0.5f})
                            : nullptr;
    if (!water)
        return;
    CL_Vec2<float> tip = d.GetHandPosition(true, 12.0f);
    CL_Vec2<float> bob = water->GetCenterPos();
    bob.x += facingLeft ? -32.0f : 32.0f;
    const Tile* under = d.m_pNetAvatar ? GetTileUnderAvatar(*d.m_pNetAvatar) : nullptr;
    const bool wading = d.GetClothes(true)[3] == 6996 && under && (under->m_flags & 0x400);
    bob.y += wading ? -7.0f : 25.0f;
    bob += CL_Vec2<float>{7.0f * SystemPulse(5000), 3.0f * SystemPulse(3500)};
    if (d.m_castProgress < 0.5f) {
        const float c = d.m_castProgress;
        bob = tip * (1.0f - 2.0f * c) + bob * (2.0f * c);
    }
    uint32_t floatColor = 0xFFFFFFFF;
    if (tint == 128) {
        tip += CL_Vec2<float>{-4.0f, 4.0f};
        bob += CL_Vec2<float>{-4.0f, 4.0f};
        floatColor = 128;
    }
    DrawFrame(GetAvatarHost().GetParticleSheet(), SystemPulse(600) > 0.0f ? 4 : 3, 8, bob, size, 1, floatColor,
              10.0f * SystemPulse(2000), {0.5f, 0.0f}, facingLeft);
    const CL_Vec2<float> from = ToScreen(tip);
    const CL_Vec2<float> to = ToScreen(bob);
    DrawLine(tint == 0 ? 0xCDDDDFFF : floatColor, from.x, from.y, to.x, to.y, 2.0f);
}
