// The front hand-item layer: the held item and the front arm. The layer is offered to the worn
// objects first; otherwise items held behind the arm, the arm, the stop rules of some punches, the
// held item in front of the arm with its pulse, and last the battle flag of the avatar's team.
#include "avatar/AvatarRenderer.h"

#include "avatar/AvatarGeometry.h"
#include "avatar/AvatarHost.h"
#include "avatar/AvatarItemLook.h"
#include "avatar/AvatarLayerHooks.h"
#include "avatar/NetAvatar.h"
#include "items/ItemInfo.h"
#include "items/ItemInfoManager.h"
#include "items/ItemsAccess.h"
#include "items/ItemPredicates.h"
#include "items/ItemVisualOptions.h"
#include "items/TeamGameState.h"

#include "engine/util/ColorUtils.h"
#include "engine/util/MathUtils.h"
#include "engine/util/RandomUtils.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kHandPi = 3.14159f;

// Hand items that keep their size when the avatar's /fp pose enlarges the arm.
bool KeepsSizeInPose15(int32_t hand)
{
    switch (hand) {
    case 1570: case 1710: case 1712: case 2890: case 4278: case 4644: case 6044: case 6308: case 7246: case 7996:
    case 10526:
        return true;
    default:
        return false;
    }
}

// Shields held behind the arm, turned with it.
bool IsShieldBehindArm(int32_t hand)
{
    return hand == 1570 || hand == 1710 || hand == 1712 || hand == 6044 || hand == 7246 || hand == 10526;
}

// An angle in degrees brought into [0, 360) by one turn either way.
float NormalizedDegrees(float a)
{
    if (a < 0.0f)
        a += 360.0f;
    if (a >= 360.0f)
        a -= 360.0f;
    return a;
}

// While punching with these effects the held item is not drawn in front of the arm.
bool HidesHeldItemWhilePunching(uint32_t effect, int32_t hand)
{
    switch (effect) {
    case 15: case 35: case 37: case 55: case 82: case 191: return true;
    case 53: return hand != 2906;
    case 60: return hand != 3214 && hand != 9194;
    case 105: return hand == 7650;
    case 146: return hand == 9342;
    default: return false;
    }
}

}  // namespace

void AvatarRenderer::DrawHandItemLayer(float x, float y, float angle, int32_t hand, uint32_t skin,
                                         uint32_t clothes, bool facingLeft, uint32_t tint)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || d->m_isDisguised || d->IsInvisible() || (d->m_ownerStateFlags & 0x8) || d->IsIdleCovered())
        return;
    if (d->m_animState == 16)
        RenderBackArmLayer(x, y, skin, clothes, hand, d->m_backArmAngle, facingLeft);
    if (hand == 3300)
        hand = 0;
    if (d->IsBodyHiddenByFeetItem(false))
        return;
    const float dir = facingLeft ? -1.0f : 1.0f;
    CL_Vec2<float> size = m_scale;
    if (d->m_animState == 15 && !d->m_isSeated) {
        if (!KeepsSizeInPose15(hand))
            size = size * 1.8f;
    } else if (d->m_animState == 16) {
        size = size * 1.5f;
    }
    if (d->m_animState == 19)
        y -= 4.0f * d->m_headBob.y;
    if (d->m_animState == 25) {
        x += dir * 2.0f * d->m_headBob.y;
        y += d->m_headBob.y;
    }
    const uint32_t color = hand == 9316 ? skin : LayerColor::Override(*d, clothes);
    const bool suppressed = (d->m_ownerStateFlags & 0x10000) != 0;
    const auto handObjects = [hand, suppressed](const AvatarRenderObject& object) {
        return hand != 0 && object.m_itemId == hand && (!suppressed || object.m_handLayerAlways);
    };
    const bool replaced =
        OfferLayerToWornObjects(*this, *d, LayerSkipRule::Replaces, 5, handObjects, [&](AvatarRenderObject& object) {
            if (object.ShouldDrawHandItem())
                object.RenderHandItem(x, y, angle, hand, skin, color, facingLeft, tint);
        });
    AvatarRenderObject* backHand = hand == 0 && d->GetClothes(true)[6] == 10424 ? GetAvatarHost().GetRenderObject(10424)
                                                                                  : nullptr;
    if (backHand) {
        backHand->m_pAvatarRenderData = d;
        backHand->m_pAvatarRenderer = this;
        backHand->m_scale = m_scale;
        backHand->RenderHandItem(x, y, angle, hand, skin, color, facingLeft, tint);
    }
    if (replaced || backHand) {
        DrawBattleFlag(x, y, size, facingLeft, tint);
        return;
    }
    if (DrawHandItemBehindArm(x, y, angle, hand, size, color, facingLeft))
        hand = 0;
    RenderFrontArm(x, y, skin, color, facingLeft, &size);
    if (suppressed && (hand == 10714 || hand == 11118))
        return;
    if (hand == 10442 || hand == 11240)
        return;
    if (d->m_animState == 4 && hand != 0 &&
        (HidesHeldItemWhilePunching(d->m_punchEffectId, hand) ||
         (d->m_punchEffectId == 111 && GetItemInfoManager()->GetItemVisualOptions(hand).hideItem)))
        return;
    DrawHeldItem(x, y, hand, size, color, facingLeft);
    DrawBattleFlag(x, y, size, facingLeft, tint);
}

// Items held behind the arm; true when the item needs no drawing in front of it.
bool AvatarRenderer::DrawHandItemBehindArm(float x, float y, float angle, int32_t hand, CL_Vec2<float> size,
                                           uint32_t color, bool facingLeft)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    const float f = facingLeft ? 1.0f : 0.0f;
    const float dir = 1.0f - 2.0f * f;
    const ItemInfo* item = FindAvatarItem(hand);
    const bool seatedArm = d->m_isSeated && d->m_animState != 12;
    if (hand == 9092 || hand == 9096 || hand == 9238 || hand == 9356) {
        if (d->m_pNetAvatar)
            d->m_frontArmAngle = 270.0f;
        return false;
    }
    if (!item)
        return false;
    SurfaceAnim* sheet = GetAvatarItemSheet(item);
    if (IsShieldBehindArm(hand)) {
        if (seatedArm)
            d->m_frontArmAngle = 330.0f;
        CL_Vec2<float> point = d->m_armPivot;
        if (hand == 10526 && m_scale.y > 1.0f)
            point.y -= 5.0f * m_scale.y;
        float held = angle;
        if (d->IsDanceEmote(true, true)) {
            point = {x - 7.0f * m_scale.x + 14.0f * m_scale.x * f, y - (hand == 7246 ? 2.0f : 12.0f) * m_scale.y};
            held = hand == 7246 ? 260.0f : 330.0f;
        }
        const float r = dir * held;
        const float b = NormalizedDegrees(NormalizedDegrees(r + 90.0f) + 180.0f * f - 90.0f) * kHandPi / 180.0f;
        point += CL_Vec2<float>{6.0f * m_scale.x * std::cos(b), 6.0f * m_scale.y * std::sin(b)};
        DrawFrame(sheet, item->textureX, item->textureY, point, size, 5, color, r, {}, facingLeft);
        return true;
    }
    if (hand == 7996) {
        if (seatedArm)
            d->m_frontArmAngle = 330.0f;
        DrawFrame(sheet, item->textureX, item->textureY, {facingLeft ? x + 3.0f : x - 3.0f, y - 20.0f}, size, 5, color,
                  0.0f, {}, facingLeft);
        return true;
    }
    const float rotation = dir * d->m_frontArmAngle;
    if (hand == 10442) {
        const CL_Vec2<float> handPoint = ComputeRotatedArmOffsetDefault({x, y}, {}, facingLeft, angle, m_scale);
        DrawFrame(sheet, item->textureX, item->textureY, handPoint, size, 1, color, rotation, {}, facingLeft);
        return false;
    }
    if (hand == 11240) {
        CL_Vec2<float> point{x - 7.0f * dir * size.x, y - 12.0f * size.y};
        const float a = rotation * 3.1415927f / 180.0f;
        point += CL_Vec2<float>{6.0f * dir * std::cos(a), 6.0f * dir * std::sin(a)};
        DrawFrame(sheet, item->textureX, item->textureY, point, size, 5, color, rotation, {}, facingLeft);
    }
    return false;
}

// The held item in front of the arm, in the item's animation and colours, then its pulse.
void AvatarRenderer::DrawHeldItem(float x, float y, int32_t hand, CL_Vec2<float> size, uint32_t color, bool facingLeft)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    const ItemInfo* item = hand != 0 ? FindAvatarItem(hand) : nullptr;
    if (!item)
        return;
    if (IsLegExtendingItem(hand) && d->m_legsExtended)
        return;
    const float f = facingLeft ? 1.0f : 0.0f;
    const float dir = 1.0f - 2.0f * f;
    const uint32_t systemTick = GetAvatarHost().GetSystemTick();
    const int32_t kind = GetItemVisualKind(item);
    const bool punching = d->m_animState == 4;
    const uint32_t period = NonZeroPeriod(static_cast<uint32_t>(GetItemSpeed(item)));
    int32_t n = 0;
    if (kind == 7 || (kind == 4 && item->animInterval <= 0))
        n = static_cast<int32_t>((systemTick / 200) % 2);
    else if (kind == 4)
        n = static_cast<int32_t>((systemTick / period) % 2);
    switch (hand) {
    case 1484: n += punching && RandomInt(2) == 0 ? 1 : 0; break;
    case 2204: n = (d->m_ownerStateFlags & 0x80000) ? 2 : n; break;
    case 7142: case 8360: n = kind == 7 ? 0 : n; break;
    case 7088: n = punching ? static_cast<int32_t>((systemTick / period) % 2) : n; break;
    case 9194:
        n += !punching || d->GetClothes(true)[1] == 5088 || (d->m_ownerStateFlags & 0x10000) ? 1 : 0;
        break;
    case 4778: case 8946: case 9396: case 10334: n = punching ? 1 : 0; break;
    case 9082: n = punching ? RandomRangeInt(1, 3) : 0; break;
    default: break;
    }
    CL_Vec2<float> at{x - 7.0f * m_scale.x + 14.0f * m_scale.x * f, y - 14.0f * m_scale.y};
    float rotation = dir * d->m_frontArmAngle;
    if (punching && (hand == 2756 || hand == 2802)) {
        at = {x + 8.0f * f - 4.0f - 7.0f * m_scale.x + 14.0f * m_scale.x * f, y - 12.0f - 14.0f * m_scale.y};
        rotation = 0.0f;
    }
    uint32_t itemColor = color;
    if (LayerColor::IsTwoColorKind(kind) && LayerColor::IsOpaque(color))
        itemColor = CombineColors(LayerColor::FirstColor(item), color, 1.0f);
    itemColor = LayerColor::Rainbow(item, itemColor);
    SurfaceAnim* sheet = GetAvatarItemSheet(item);
    DrawFrame(sheet, item->textureX + n, item->textureY, at, size, 5, itemColor, rotation, {0.0f, 1.0f}, facingLeft);
    if (LayerColor::IsTwoColorKind(kind) && LayerColor::IsOpaque(color))
        DrawFrame(sheet, item->textureX + n + 1, item->textureY, at, size, 5,
                  kind == 38 ? color : LayerColor::TwoColorOverlay(item, color), dir * d->m_frontArmAngle, {0.0f, 1.0f},
                  facingLeft);
    if (kind != 19 && kind != 45 && hand != 6756)
        return;
    // The pulse: the item's glow cell fading in and out over its period.
    const int32_t pulsePeriod = hand == 6756 ? 2500 : GetItemSpeed(item);
    const float s = SinPulse(static_cast<uint32_t>(pulsePeriod),
                             GetAvatarHost().GetNowTick() + static_cast<uint32_t>(pulsePeriod / 13 * 10 + pulsePeriod / 10));
    const float a = (s + 1.0f) * 0.5f;
    if (hand == 10052) {
        const uint32_t alpha = static_cast<uint32_t>(std::min(0.5f, a) * 255.0f);
        DrawFrame(sheet, item->textureX, item->textureY, at, size, 5, (color & 0xFF00FF00) | alpha, rotation,
                  {0.0f, 1.0f}, facingLeft);
        return;
    }
    DrawFrame(sheet, item->textureX + n + 1, item->textureY, at, size, 5,
              (color & 0xFFFFFF00) | (static_cast<uint32_t>(a * 255.0f) & 0xFF), rotation, {0.0f, 1.0f}, facingLeft);
}

// The flag of the avatar's side in a team battle, in the team's colour.
void AvatarRenderer::DrawBattleFlag(float x, float y, CL_Vec2<float> size, bool facingLeft, uint32_t tint)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    const NetAvatar* owner = d->m_pNetAvatar;
    if (!owner || owner->m_battleTeam >= 6)
        return;
    const uint8_t team = owner->m_battleTeam;
    const float f = facingLeft ? 1.0f : 0.0f;
    const float rotation = (1.0f - 2.0f * f) * d->m_frontArmAngle;
    CL_Vec2<float> at{x - 7.0f + 14.0f * f, y - 14.0f};
    uint32_t color = tint != 0 ? tint : team == 5 ? 0xFFFFFFFF : GetBattleTeamColor(team);
    if (team != 5) {
        DrawFrame(GetAvatarItemSheet(FindAvatarItem(1648)), 3, 1, at, size, 5, color, rotation, {0.0f, 1.0f},
                  facingLeft);
        return;
    }
    const ItemInfo* flag = FindAvatarItem(5996);
    if (!flag)
        return;
    at += CL_Vec2<float>{facingLeft ? -18.0f : 18.0f, -10.0f};
    DrawFrame(GetAvatarItemSheet(FindAvatarItem(5992)), flag->textureX, flag->textureY, at, size * 0.5f, 5, color,
              facingLeft ? rotation - 90.0f : rotation + 90.0f, {0.0f, 1.0f}, facingLeft);
}
