// The avatar's own body: torso and legs, head with its expression, the built-in face item drawing and
// both arms with the shirt's sleeves. Positions come floored and scaled from the draw sequence.
#include "avatar/AvatarRenderer.h"

#include "avatar/AvatarHost.h"
#include "avatar/AvatarItemLook.h"
#include "avatar/AvatarItemSets.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderObject.h"
#include "avatar/AvatarSkinSheets.h"
#include "items/ItemInfo.h"
#include "items/ItemPredicates.h"

#include "engine/renderer/SurfaceAnim.h"
#include "engine/util/ColorUtils.h"
#include "engine/util/MathUtils.h"
#include "engine/util/RandomUtils.h"

#include <cmath>

namespace {

constexpr uint32_t kClothingSpecialsOff = 0x10000;

bool IsSuppressed(const AvatarRenderData& d) { return (d.m_ownerStateFlags & kClothingSpecialsOff) != 0; }

// Feet items that are ridden but still show the legs' row of the torso sheet.
bool KeepsStandingLegsRow(int32_t feet)
{
    switch (feet) {
    case 3074: case 4168: case 4628: case 4960: case 5022: case 5208: case 5212: case 6996: case 7994:
    case 5544: case 5576: case 5582: case 7118: case 7144: case 7518: case 7530: case 7756: case 7762:
    case 9056: case 8898: case 8900: case 8902: case 8904: case 9442: case 9650: case 10668:
        return true;
    default:
        return false;
    }
}

// Face items that give way to some expressions (the face already shows the item's part).
bool IsFaceItemHiddenByExpression(const AvatarRenderData& d, int32_t faceItem)
{
    const uint8_t o = static_cast<uint8_t>(d.m_faceExpression);
    const uint8_t e = static_cast<uint8_t>(d.m_faceFrame);
    switch (faceItem) {
    case 8458: return o == 15;
    case 8040: return IsFaceHiddenByExpressionA(o, e);
    case 7090: return o != 0 || e == 4 || e == 8 || e == 12 || e == 15;
    case 9312: case 9314: return IsFaceHiddenByExpressionB(o, e) || d.m_animState == 9;
    default: return false;
    }
}

uint32_t FadedColor(const AvatarRenderData& d, uint32_t color)
{
    if (!d.m_fading)
        return color;
    const uint32_t alpha = static_cast<uint32_t>(static_cast<float>(color & 0xFF) * d.m_fadeAlpha) & 0xFF;
    return (color & 0xFFFFFF00) | alpha;
}

}  // namespace

bool IsFaceHiddenByExpressionA(uint8_t overrideExpr, uint8_t expr)
{
    switch (expr) {
    case 1: case 2: case 5: case 10: case 11: case 13: case 14: case 18: case 19: case 22: case 26: case 27:
        return true;
    default: break;
    }
    switch (overrideExpr) {
    case 3: case 4: case 6: case 7: case 11: case 12: case 15: case 19: case 20: return true;
    default: return false;
    }
}

bool IsFaceHiddenByExpressionB(uint8_t overrideExpr, uint8_t expr)
{
    return overrideExpr != 0 || (expr >= 1 && expr <= 5) || expr == 8 || expr == 11 || expr == 12 || expr == 15 ||
           (expr >= 26 && expr <= 28);
}

bool AvatarRenderer::PlaceForHiddenBody(bool raise, float& y) const
{
    const AvatarRenderData& d = *m_pAvatarRenderData;
    if (!d.IsBodyHiddenByFeetItem(false))
        return true;
    if (d.m_transformAActive)
        return false;
    if (raise)
        y -= 3.0f * m_scale.y;
    return true;
}

void AvatarRenderer::RenderBodyLayer(float x, float y, uint32_t skin, bool facingLeft)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || d->m_isDisguised || !PlaceForHiddenBody(true, y))
        return;
    const bool hiddenByFeet = d->IsBodyHiddenByFeetItem(false);
    const uint16_t* clothes = d->GetClothes(true);
    const int32_t shirt = clothes[1];
    const int32_t pants = clothes[2];
    const int32_t feet = clothes[3];
    const bool suppressed = IsSuppressed(*d);
    AvatarRenderObject* feetObject = GetAvatarHost().GetRenderObject(feet);
    const bool ridden = IsRiddenFootwear(feet) || (feetObject && feetObject->ActsAsRiddenFootwear());
    const bool extendsLegs = IsLegExtendingFootwear(feet) || (feetObject && feetObject->ActsAsLegExtendingFootwear());

    const int32_t column = (shirt != 0 ? 1 : 0) + (pants != 0 ? 2 : 0);
    int32_t row = 0;
    if (ridden && !extendsLegs && !d->m_legsExtended && !suppressed && !KeepsStandingLegsRow(feet))
        row = 1;
    else if (pants == 3464 || pants == 6294 || pants == 6384 || pants == 9950 || feet == 8018 || feet == 9034)
        row = 1;
    const bool invisible = d->IsInvisible();
    if (!(d->m_ownerStateFlags & 0x20) && !invisible) {
        SurfaceAnim* sheet = ChooseBodySheet(*d, m_pPlayerHead, m_pPlayerHeadSno);
        DrawFrame(sheet, column, row, {x, y}, m_scale, 2, skin, 0.0f, {}, facingLeft);
    }

    const uint32_t wornFlags = d->GetWornObjectFlags();
    if (hiddenByFeet || (wornFlags & kWornFlagNoLegs) || invisible)
        return;
    if (!suppressed && (pants == 3464 || pants == 6294 || pants == 9950 || feet == 8018 || feet == 9034))
        return;
    if (!suppressed && ridden && feet != 3074 && feet != 9650) {
        const bool longLegs = extendsLegs && feet != 2574 && feet != 3230 && !(feet >= 8898 && feet <= 8904);
        if (!longLegs)
            return;
    }
    DrawBodyLegs(x, y, skin, facingLeft);
}

void AvatarRenderer::DrawBodyLegs(float x, float y, uint32_t skin, bool facingLeft)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    const uint16_t* clothes = d->GetClothes(true);
    const int32_t feet = clothes[3];
    const int32_t hand = clothes[5];
    const bool suppressed = IsSuppressed(*d);
    AvatarRenderObject* feetObject = GetAvatarHost().GetRenderObject(feet);
    const bool extendsLegs = IsLegExtendingFootwear(feet) || (feetObject && feetObject->ActsAsLegExtendingFootwear());
    float first = d->m_frontLegOffset + 2.0f;
    if (!suppressed && !d->m_legsExtended && (extendsLegs || feet == 3074 || IsLegExtendingItem(hand)))
        first += 1.0f;
    float second = d->m_backLegOffset + 2.0f;
    if (!suppressed && (IsLegExtendingFootwear(feet) || feet == 3074 || (IsLegExtendingItem(hand) && !d->m_legsExtended)))
        second += 1.0f;
    const float f = facingLeft ? 1.0f : 0.0f;
    if (first > 0.0f)
        DrawFrame(m_pPlayerExtraLeg, 0, 0, {x - 8.0f * m_scale.x + 8.0f * m_scale.x * f, y - 4.0f * m_scale.y},
                  {m_scale.x, m_scale.y * first}, 0, skin);
    if (second > 0.0f)
        DrawFrame(m_pPlayerExtraLeg, 1, 0, {x - 8.0f * m_scale.x * f, y - 4.0f * m_scale.y},
                  {m_scale.x, m_scale.y * second}, 0, skin);
}

void AvatarRenderer::RenderHeadLayer(float x, float y, uint32_t skin, uint32_t clothes, bool facingLeft,
                                     uint32_t tint)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || d->m_isDisguised || !PlaceForHiddenBody(d->m_animState != 9, y))
        return;
    const uint32_t systemTick = GetAvatarHost().GetSystemTick();
    int32_t e = d->m_faceFrame;
    bool secondSet = false;
    const int32_t face = d->GetClothes(true)[4];
    if (d->m_faceExpression != 0 && d->m_animState != 9) {
        int32_t expression = d->m_faceExpression;
        if (expression == 6 && systemTick % 300 < 100)
            expression = 7;
        const bool keep = d->m_faceFrame == 3 || d->m_faceFrame == 5;
        if (!keep && (expression < 25 || expression > 28)) {
            e = expression + 7;
        } else if (!keep) {
            e = expression - 25;
            secondSet = true;
        }
    } else if (d->m_animState != 9 && d->m_faceFrame != 5) {
        if (face == 1170)
            e = 23;
        else if (face == 1336)
            e = 24;
        else if (face == 2698)
            e = 7;
    }
    // Belching and hit shakes jitter the head; two punches lower it.
    if (d->m_animState == 21 || d->m_effectTimerB > 0.0f) {
        x += RandomRangeFloat(-1.0f, 1.0f);
        y += RandomRangeFloat(-1.0f, 1.0f);
    }
    const int32_t hand = d->GetClothes(true)[5];
    if (d->m_animState == 4 &&
        ((hand == 8950 && d->m_punchEffectId == 132) || (hand == 10626 && d->m_punchEffectId == 111)))
        y += 2.0f;
    const uint32_t wornFlags = d->GetWornObjectFlags();
    if ((d->m_ownerStateFlags & 0x10) || (wornFlags & kWornFlagNoHead) || (d->m_ownerStateFlags & 0x1000) || tint != 0)
        return;
    int32_t k = e;
    if (d->m_effectTimerB > 0.0f || (!IsSuppressed(*d) && (d->m_ownerStateFlags & 0x20000)))
        k = 11;
    else if (IsSuppressed(*d))
        k = 5;
    if (k < 0)
        k = 0;
    const int32_t column = k % 8;
    const int32_t row = k / 8;
    const CL_Vec2<float> pos{x + m_scale.x * d->m_headBob.x, y + m_scale.y * d->m_headBob.y};
    // Expression 30 rolls a copy of each feature round the head; expression 29 (a magnifier punch)
    // adds a lens.
    const float theta = (360.0f - 180.0f * d->m_animTime) * 3.14159f / 180.0f;
    const CL_Vec2<float> rolled{pos.x + (facingLeft ? -2.0f : 2.0f) * std::cos(theta) * m_scale.x,
                                pos.y + 2.0f * std::sin(theta) * m_scale.y};
    const bool lens = k == 29 && d->m_animState == 4 && hand == 10494 && d->m_punchEffectId == 186;
    const auto feature = [&](SurfaceAnim* sheet, uint32_t color, bool features) {
        DrawFrame(sheet, column, row, pos, m_scale, 2, color, 0.0f, {}, facingLeft);
        if (k == 30)
            DrawFrame(sheet, 7, row, rolled, m_scale, 2, color, 0.0f, {}, facingLeft);
        if (lens)
            DrawFrame(sheet, 5, 3, pos, m_scale, 2, skin, 0.0f, {}, facingLeft);
        if (lens && features)
            DrawFrame(sheet, 1, 3, pos, m_scale, 2, color, 0.0f, {}, facingLeft);
    };
    feature(secondSet ? m_pPlayerEyes3 : m_pPlayerEyes, FadedColor(*d, d->m_eyeColor), false);
    feature(secondSet ? m_pPlayerFace2 : m_pPlayerFace, FadedColor(*d, clothes), true);
    feature(secondSet ? m_pPlayerIris1 : m_pPlayerEyes2, FadedColor(*d, d->m_eyeLensColor), false);
    DrawFrame(secondSet ? m_pPlayerFace2 : m_pPlayerFace, column, row + 4, pos, m_scale, 2, skin, 0.0f, {},
              facingLeft);
    if (k == 0 && d->m_blinkTimer >= 1.0f)
        DrawFrame(m_pPlayerFace, 5, 3, pos, m_scale, 2, skin, 0.0f, {}, facingLeft);
}

void AvatarRenderer::RenderFaceLayer(float x, float y, int32_t faceItem, uint32_t clothes, bool facingLeft)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || d->m_isDisguised || faceItem == 0 || faceItem == 4288 || faceItem == 1170 || faceItem == 1336)
        return;
    if (d->GetWornObjectFlags() & kWornFlagWornBody)
        return;
    const ItemInfo* item = FindAvatarItem(faceItem);
    const int32_t kind = GetItemVisualKind(item);
    if (kind == 28 || IsFaceItemHiddenByExpression(*d, faceItem))
        return;
    if (!PlaceForHiddenBody(true, y))
        return;
    const uint32_t systemTick = GetAvatarHost().GetSystemTick();
    int32_t t = 0;
    if (kind == 4 || kind == 7 || kind == 24)
        t = static_cast<int32_t>((systemTick / 200) % 2);
    if (d->m_faceItemAltFrame && faceItem == 602)
        t += 1;
    if (d->m_faceItemAltFrame && faceItem == 9660)
        t -= 1;
    if (faceItem == 7300 && !facingLeft)
        t = 1;
    // A punch that pulls a face (expression 4) flickers the face item's third cell.
    const bool suppressed = IsSuppressed(*d);
    if (d->m_faceExpression == 4 && (d->m_punchEffectId == 10 || d->m_punchEffectId == 39) && !suppressed &&
        RandomInt(2) == 0)
        t = 2;
    CL_Vec2<float> pos{x + d->m_headBob.x, y + d->m_headBob.y};
    if (kind == 23 || kind == 24)
        pos.y -= 16.0f * m_scale.y;
    uint32_t color = kind == 14 ? m_skinColor : clothes;
    color = LayerColor::TwoColorBase(item, clothes, color);
    color = LayerColor::BodyForm(m_bodyForm, color);
    color = LayerColor::Override(*d, LayerColor::Rainbow(item, color));
    for (AvatarRenderObject* object : d->m_renderObjects) {
        if (object->m_itemId != faceItem)
            continue;
        object->m_pAvatarRenderData = d;
        object->m_pAvatarRenderer = this;
        object->RenderFace(pos.x, pos.y, faceItem, color, facingLeft);
        return;
    }
    DrawItemCell(item, t, pos, color, facingLeft);
    if (kind == 19 || kind == 45)
        DrawItemCell(item, t + 1, pos, LayerColor::PulseAlpha(item, color, GetAvatarHost().GetNowTick()), facingLeft);
    if (LayerColor::IsTwoColorKind(kind) && LayerColor::IsOpaque(clothes))
        DrawItemCell(item, t + 1, pos, LayerColor::BodyForm(m_bodyForm, LayerColor::TwoColorOverlay(item, clothes)),
                     facingLeft);
}

void AvatarRenderer::RenderHeadOverlays(float x, float y, uint32_t clothes, bool facingLeft)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || d->m_isDisguised || (d->IsBodyHiddenByFeetItem(false) && d->m_transformAActive))
        return;
    clothes = LayerColor::Override(*d, clothes);
    const CL_Vec2<float> head{x + d->m_headBob.x, y - 16.0f * m_scale.y + d->m_headBob.y};
    const ItemInfo* marks = FindAvatarItem(708);
    SurfaceAnim* markSheet = GetAvatarItemSheet(marks);
    if (d->m_ownerStateFlags & 0x40)
        DrawFrame(markSheet, 4, 1, head, m_scale, 2, clothes, 0.0f, {}, facingLeft);
    if (d->m_ownerStateFlags & 0x80)
        DrawFrame(markSheet, 5, 1, head, m_scale, 2, clothes, 0.0f, {}, facingLeft);
    if (d->m_ownerStateFlags & 0x2000) {
        // One pixel higher while the blink override shows its closed eyes.
        const bool blinking = d->m_faceExpression == 6 && GetAvatarHost().GetSystemTick() % 300 < 100;
        DrawFrame(m_pPlayerFace, 6, 0, {x + d->m_headBob.x, y + d->m_headBob.y - (blinking ? 1.0f : 0.0f)}, m_scale,
                  2, clothes, 0.0f, {}, facingLeft);
    }
    if (d->m_animState != 24)
        return;
    float h = 1.0f;
    if (d->m_animStep == 0 || d->m_animStep == 2)
        h = 1.0f - (d->m_backArmAngle - 270.0f) / 90.0f;
    if (h <= 0.0f || h > 1.0f)
        return;
    const float f = facingLeft ? 1.0f : 0.0f;
    DrawFrame(GetAvatarItemSheet(FindAvatarItem(4256)), 4, 3,
              {x + 8.0f * m_scale.x - 16.0f * m_scale.x * f, y + ((1.0f - h * m_scale.x) * 10.0f - 10.0f) * m_scale.y},
              {h * m_scale.x, h * m_scale.x}, 1, clothes, 0.0f, {}, facingLeft);
}

void AvatarRenderer::RenderBackArmLayer(float x, float y, uint32_t skin, uint32_t clothes, int32_t handItem,
                                        float angle, bool facingLeft)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || d->m_isDisguised || (d->m_ownerStateFlags & 0x8) || d->IsIdleCovered() ||
        d->IsBodyHiddenByFeetItem(false))
        return;
    if (d->m_pNetAvatar && !d->m_drawnAsPet)
        d->m_backArmPos = {x, y};
    if (handItem == 9316)
        clothes = skin;
    const bool suppressed = IsSuppressed(*d);
    const float side = facingLeft ? 1.0f : 0.0f;
    if (d->m_animState == 19)
        y -= 4.0f * d->m_headBob.y;
    if (d->m_animState == 25) {
        y += d->m_headBob.y;
        x -= (1.0f - 2.0f * side) * 2.0f * d->m_headBob.y;
    }
    if (d->m_animState == 27)
        x += SinPulse(400, static_cast<uint32_t>(1000.0f * d->m_animTime + 1000.0f));
    if (d->GetClothes(true)[3] == 10390 && d->m_animState != 4 && !d->m_isSeated && !suppressed)
        angle = 270.0f;
    bool replaced = false;
    for (AvatarRenderObject* object : d->m_renderObjects) {
        const bool offered = suppressed && !object->m_backArmLayerAlways
                                 ? object->m_itemId == 10952
                                 : object->m_itemId == handItem && handItem != 0 && handItem != 6756;
        if (!offered)
            continue;
        object->m_pAvatarRenderData = d;
        object->m_pAvatarRenderer = this;
        object->m_scale = m_scale;
        object->RenderHandItemBack(x, y, skin, clothes, handItem, angle, facingLeft);
        replaced = object->ReplacesDefaultLayer(5) || replaced;
    }
    if (replaced)
        return;
    const float h = d->m_animState == 16 ? 1.5f : 1.0f;
    const ItemInfo* hand = FindAvatarItem(handItem);
    const float f = facingLeft ? 1.0f : 0.0f;
    const float rotation = (1.0f - 2.0f * f) * angle;
    const bool bareHandedPunch =
        d->m_animState == 4 && (suppressed ? d->m_punchEffectId != 72 : d->m_punchEffectId == 0);
    const bool tucked = handItem >= 6866 && handItem <= 6878 && (d->m_animState == 26 || d->m_animState == 25);
    if (GetItemVisualKind(hand) == 30 && !bareHandedPunch && d->m_animState != 5 && !tucked) {
        const int32_t c = (handItem == 6382 || (handItem >= 6866 && handItem <= 6878)) ? 2 : 1;
        DrawFrame(GetAvatarItemSheet(hand), hand->textureX + c, hand->textureY,
                  {x + 7.0f * m_scale.x - 14.0f * m_scale.x * f, y - 20.0f * m_scale.y}, m_scale * h, 5, clothes,
                  rotation, {0.0f, 7.0f}, facingLeft);
    }
    if (!d->IsInvisible())
        DrawBackArm(x, y, skin, clothes, angle, facingLeft, h);
    if (GetItemVisualKind(hand) == 11)
        DrawFrame(GetAvatarItemSheet(hand), hand->textureX, hand->textureY,
                  {x + 8.0f * m_scale.x - 16.0f * m_scale.x * f, y - 14.0f * m_scale.y}, m_scale * h, 5, clothes,
                  rotation, {0.0f, 1.0f}, facingLeft);
    if (handItem == 3300 && hand)
        DrawHeldBalloon(x, y, *hand, clothes, facingLeft);
    if (handItem == 9620 && hand && d->m_animState != 8) {
        // The instrument rests on the back arm, turned with it about the shoulder.
        const float r = (1.0f - 2.0f * f) * d->m_backArmAngle;
        const CL_Vec2<float> shoulder{x + 7.0f * m_scale.x - 10.0f * m_scale.x * f - (facingLeft ? 0.0f : 4.0f * m_scale.x),
                                      y - 15.0f * m_scale.y};
        const float a = r * 3.1415927f / 180.0f;
        const CL_Vec2<float> along{-std::sin(a) * 8.0f * m_scale.y, std::cos(a) * 8.0f * m_scale.y};
        DrawFrame(GetAvatarItemSheet(hand), hand->textureX, hand->textureY, shoulder + along, m_scale * h, 5, skin, r,
                  {0.0f, 1.0f}, facingLeft);
    }
}

// Hand item 3300 floats from the back hand, bobbing while its holder dances or punches.
void AvatarRenderer::DrawHeldBalloon(float x, float y, const ItemInfo& item, uint32_t color, bool facingLeft)
{
    const AvatarRenderData& d = *m_pAvatarRenderData;
    const float f = facingLeft ? 1.0f : 0.0f;
    const bool dancing = d.IsDanceEmote(true, true) || d.m_animState == 12;
    CL_Vec2<float> at = dancing ? CL_Vec2<float>{x + 15.0f * m_scale.x, std::floor(d.m_pos.y / 32.0f) * 32.0f - 3.0f}
                                : CL_Vec2<float>{x + (8.0f - 16.0f * f) * m_scale.x, y - 20.0f * m_scale.y};
    CL_Vec2<float> size = m_scale;
    float rotation = 0.0f;
    if (d.m_animState == 8 || d.m_animState == 28 || d.m_animState == 4) {
        const uint32_t tick = GetAvatarHost().GetSystemTick();
        const float p = ToUnitRange(SinPulse(400, tick));
        size = size * (1.0f + 0.25f * p);
        at -= CL_Vec2<float>{2.0f * p, 2.0f * p};
        rotation = 6.0f * SinPulse(400, tick);
    }
    DrawFrame(GetAvatarItemSheet(&item), item.textureX, item.textureY, at, size, 1, color, rotation);
}

void AvatarRenderer::DrawBackArm(float x, float y, uint32_t skin, uint32_t clothes, float angle, bool facingLeft,
                                 float size)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    const float f = facingLeft ? 1.0f : 0.0f;
    const CL_Vec2<float> point{x + (8.0f - 16.0f * f) * m_scale.x, y - 14.0f * m_scale.y};
    const float rotation = (1.0f - 2.0f * f) * angle;
    const int32_t shirt = d->GetClothes(true)[1];
    const ItemInfo* shirtItem = FindAvatarItem(shirt);
    const int32_t style = shirtItem ? shirtItem->material : 1;
    const bool suppressed = IsSuppressed(*d);
    if (UsesBackArmPunchPose()) {
        const bool afterShot = d->m_punchEffectId == 0 && d->m_lastPunchEffect == 53;
        if (afterShot || d->IsInvisible())
            return;
        DrawFrame(m_pPlayerPunchArm, 9, 0, point, m_scale * d->m_armScale, 5, skin, angle, {0.0f, 1.0f}, facingLeft);
        if (style != 1 && (skin & 0xFF) >= 156) {
            const uint32_t sleeve = LayerColor::Override(*d, CombineColors(LayerColor::FirstColor(shirtItem),
                                                                            LayerColor::Rainbow(shirtItem, clothes), 1.0f));
            DrawFrame(m_pPlayerPunchArm, style, 0, point, m_scale * d->m_armScale, 5, sleeve, angle, {0.0f, 1.0f},
                      facingLeft);
            if (FrameHasSecondLayer(style))
                DrawFrame(m_pPlayerPunchArm, style + 1, 0, point, m_scale * d->m_armScale, 5,
                          LayerColor::Override(*d, LayerColor::TwoColorOverlay(shirtItem, clothes)), angle,
                          {0.0f, 1.0f}, facingLeft);
        }
        return;
    }
    if (d->IsInvisible())
        return;
    // Thumbs up (/yes), thumbs down (/no) and a pointing finger (/sassy) have arms of their own, in
    // the sleeve's colour for shirts whose sleeves reach the hand.
    const uint32_t poseColor = shirtItem && style == 2
                                   ? LayerColor::Rainbow(shirtItem, LayerColor::TwoColorOverlay(shirtItem, clothes))
                                   : skin;
    const uint8_t state = d->m_animState;
    if (state == 10 || state == 11) {
        DrawFrame(m_pPlayerArmThumbsUp, state == 10 ? 0 : 1, 0, point, m_scale * size, 5, poseColor, rotation,
                  state == 10 ? CL_Vec2<float>{2.0f * f - 1.0f, 1.0f} : CL_Vec2<float>{0.0f, 2.0f}, facingLeft);
    } else if (state == 27) {
        DrawFrame(m_pPlayerArmPointerUp, 0, 0, {point.x, y - 16.0f * m_scale.y}, m_scale * size, 5, poseColor,
                  rotation, {0.0f, 2.0f}, facingLeft);
    } else {
        SurfaceAnim* arm = d->m_bodySheetVariant == 1 && m_pPlayerArmSno ? m_pPlayerArmSno : m_pPlayerArm;
        const bool reversed = d->m_animState == 4 && d->m_punchEffectId == 24 && facingLeft;
        DrawFrame(arm, 0, 0, point, m_scale * size, 5, skin, reversed ? -rotation : rotation, {0.0f, 1.0f},
                  facingLeft);
    }
    const bool sleeveShown = LayerColor::IsOpaque(clothes) && shirt != 0 && shirtItem && style != 1 &&
                             !(shirt == 5088 && suppressed) && m_pPlayerSleeve;
    if (sleeveShown) {
        const int32_t columns = m_pPlayerSleeve->GetFramesX() > 0 ? m_pPlayerSleeve->GetFramesX() : 1;
        const uint32_t sleeve =
            LayerColor::Rainbow(shirtItem, CombineColors(LayerColor::FirstColor(shirtItem), clothes, 1.0f));
        DrawFrame(m_pPlayerSleeve, style % columns, style / columns, point, m_scale * size, 1, sleeve, rotation,
                  {0.0f, 1.0f}, facingLeft);
        if (FrameHasSecondLayer(style))
            DrawFrame(m_pPlayerSleeve, (style + 1) % columns, (style + 1) / columns, point, m_scale * size, 1,
                      LayerColor::TwoColorOverlay(shirtItem, clothes), rotation, {0.0f, 1.0f}, facingLeft);
    }
    if (d->m_animState == 4 && d->m_punchEffectId == 24 && !suppressed)
        DrawFrame(m_pPlayerPunchArm, 9, 0, point, m_scale * d->m_armScale, 5, 0x0000FF80, facingLeft ? -angle : angle,
                  {0.0f, 1.0f}, facingLeft);
}

void AvatarRenderer::RenderFrontArm(float x, float y, uint32_t skin, uint32_t clothes, bool facingLeft,
                                    const CL_Vec2<float>* scale)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d)
        return;
    const CL_Vec2<float> s = scale ? *scale : m_scale;
    const float f = facingLeft ? 1.0f : 0.0f;
    const CL_Vec2<float> point{x - 7.0f * s.x + 14.0f * s.x * f, y - 14.0f * s.y};
    const float rotation = (1.0f - 2.0f * f) * d->m_frontArmAngle;
    SurfaceAnim* arm = d->m_bodySheetVariant == 1 && m_pPlayerArmSno ? m_pPlayerArmSno : m_pPlayerArm;
    DrawFrame(arm, 0, 0, point, s, 5, skin, rotation, {0.0f, 1.0f}, facingLeft);
    const int32_t shirt = d->GetClothes(true)[1];
    const ItemInfo* shirtItem = FindAvatarItem(shirt);
    if (!LayerColor::IsOpaque(clothes) || shirt == 0 || !shirtItem || shirt == 9652 || shirtItem->material == 1 || !m_pPlayerSleeve)
        return;
    if (shirt == 5088 && IsSuppressed(*d))
        return;
    const int32_t columns = m_pPlayerSleeve->GetFramesX() > 0 ? m_pPlayerSleeve->GetFramesX() : 1;
    const int32_t style = shirtItem->material;
    const uint32_t sleeve = CombineColors(LayerColor::FirstColor(shirtItem), LayerColor::Rainbow(shirtItem, clothes), 1.0f);
    DrawFrame(m_pPlayerSleeve, style % columns, style / columns, point, s, 1, sleeve, rotation, {0.0f, 1.0f},
              facingLeft);
    if (FrameHasSecondLayer(style))
        DrawFrame(m_pPlayerSleeve, (style + 1) % columns, (style + 1) / columns, point, s, 1,
                  LayerColor::TwoColorOverlay(shirtItem, clothes), rotation, {0.0f, 1.0f}, facingLeft);
}
