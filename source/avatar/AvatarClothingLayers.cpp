// The clothing layers of the avatar renderer. Each is first offered to the worn render objects of
// its item (one hook routine, with the layer's own rule for when the built-in drawing is given up)
// and otherwise drawn from the item's own sheet and cell in the layer colours.
#include "avatar/AvatarRenderer.h"

#include "avatar/AvatarHost.h"
#include "avatar/AvatarItemLook.h"
#include "avatar/AvatarRenderData.h"
#include "avatar/AvatarRenderObject.h"
#include "items/ItemInfo.h"
#include "items/ItemPredicates.h"

#include "engine/core/Log.h"
#include "engine/util/ColorUtils.h"
#include "engine/util/MathUtils.h"

namespace {

// When a layer gives up its built-in drawing after offering it to the worn objects.
enum class LayerSkipRule {
    AnyMatch,  // an object of the item was called
    Replaces,  // a called object answers true to ReplacesDefaultLayer(slot)
};

// Offers a layer to every worn object that `matches` picks (`draw` calls the layer's hook) and says
// whether the built-in drawing is to be skipped.
template <typename Matches, typename Draw>
bool OfferLayerToWornObjects(AvatarRenderer& renderer, AvatarRenderData& d, LayerSkipRule rule, int32_t slot,
                             Matches matches, Draw draw)
{
    bool matched = false;
    bool replaced = false;
    for (AvatarRenderObject* object : d.m_renderObjects) {
        if (!matches(*object))
            continue;
        object->m_pAvatarRenderData = &d;
        object->m_pAvatarRenderer = &renderer;
        object->m_scale = renderer.m_scale;
        matched = true;
        draw(*object);
        if (rule == LayerSkipRule::Replaces && object->ReplacesDefaultLayer(slot))
            replaced = true;
    }
    return rule == LayerSkipRule::AnyMatch ? matched : replaced;
}

auto ObjectOfItem(int32_t item)
{
    return [item](const AvatarRenderObject& object) { return item != 0 && object.m_itemId == item; };
}

bool IsClothingSuppressed(const AvatarRenderData& d) { return (d.m_ownerStateFlags & 0x10000) != 0; }

int32_t TwoFrameColumn(int32_t kind)
{
    if (kind == 4 || kind == 7)
        return static_cast<int32_t>((GetAvatarHost().GetSystemTick() / 200) % 2);
    return 0;
}

CL_Vec2<float> HeadPoint(const AvatarRenderData& d, float x, float y, CL_Vec2<float> scale)
{
    return {x + d.m_headBob.x * 0.5f * scale.x, y - 16.0f * scale.y + d.m_headBob.y * 0.5f * scale.y};
}

}  // namespace

void AvatarRenderer::RenderBackBehindLayer(float x, float y, int32_t backItem, uint32_t color, bool facingLeft)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || backItem == 0 || d->m_isDisguised || d->IsBodyHiddenByFeetItem(false))
        return;
    if (backItem == 8586 && IsClothingSuppressed(*d))
        return;
    if (OfferLayerToWornObjects(*this, *d, LayerSkipRule::Replaces, 6, ObjectOfItem(backItem),
                                [&](AvatarRenderObject& object) {
                                    object.RenderBackBehind(x, y, backItem, color, facingLeft);
                                }))
        return;
    const ItemInfo* item = FindAvatarItem(backItem);
    const int32_t kind = GetItemVisualKind(item);
    int32_t column = TwoFrameColumn(kind);
    if (kind == 22)
        column = static_cast<int32_t>((GetAvatarHost().GetSystemTick() / 200) % 2) * 2;
    color = LayerColor::Override(*d, LayerColor::Rainbow(item, color));
    if (DrawBackWingPair(x, y, backItem, color))
        return;
    if (!item)
        return;
    if (backItem == 820 || backItem == 1934 || backItem == 7670) {
        // Two bobbing copies, 35 pixels apart.
        const uint32_t tick = GetAvatarHost().GetSystemTick();
        x -= (2.0f * SinPulse(1800, tick) + 20.0f) * m_scale.x;
        y -= (4.0f * SinPulse(1000, tick) + 26.0f) * m_scale.y;
        for (float copyX : {x, x + 35.0f * m_scale.x})
            DrawFrame(GetAvatarItemSheet(item), item->textureX + column, item->textureY, {copyX, y}, m_scale, 1, color,
                      0.0f, {}, facingLeft);
        return;
    }
    if (backItem == 3512)
        y += 8.0f;
    const bool twoColor = LayerColor::IsTwoColorKind(kind) && LayerColor::IsOpaque(color);
    DrawItemCell(item, column, {x, y}, twoColor ? CombineColors(LayerColor::FirstColor(item), m_clothesColor, 1.0f) : color,
                 facingLeft);
    if (twoColor)
        DrawItemCell(item, column + 1, {x, y}, LayerColor::TwoColorOverlay(item, m_clothesColor), facingLeft);
}

// Wings drawn as a pair of halves from a wing sheet, the frame by the avatar's wing animation.
bool AvatarRenderer::DrawBackWingPair(float x, float y, int32_t backItem, uint32_t color)
{
    SurfaceAnim* sheet = nullptr;
    switch (backItem) {
    case 1784: sheet = m_pLdWn; break;
    case 9422: sheet = m_pSpLefor; break;
    case 7734:
    case 7834:
    case 8286: sheet = m_pLdWn2; break;
    default: return false;
    }
    const int32_t n = static_cast<int32_t>(m_pAvatarRenderData->m_wingFrame);
    const CL_Vec2<float> left{x - 7.0f * m_scale.x, y - 16.0f * m_scale.y};
    const CL_Vec2<float> right{x + 7.0f * m_scale.x, y - 16.0f * m_scale.y};
    DrawFrame(sheet, n % 2, n / 2, left, m_scale, 8, color, 0.0f, {}, false);
    DrawFrame(sheet, n % 2, n / 2, right, m_scale, 6, color, 0.0f, {}, true);
    return true;
}

void AvatarRenderer::RenderChestLayer(float x, float y, int32_t chestItem, uint32_t color, bool facingLeft,
                                      bool firstPass)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || chestItem == 9730 || chestItem == 10412 || d->m_isDisguised || d->IsBodyHiddenByFeetItem(false))
        return;
    const auto chestObjects = [chestItem](const AvatarRenderObject& object) {
        return (chestItem != 0 && object.m_itemId == chestItem) || (object.m_itemId >= 7836 && object.m_itemId <= 7842);
    };
    if (OfferLayerToWornObjects(*this, *d, LayerSkipRule::Replaces, 8, chestObjects, [&](AvatarRenderObject& object) {
            object.RenderChest(x, y, chestItem, color, facingLeft, false, firstPass);
        }))
        return;
    if (chestItem == 0 || (chestItem == 5200 && IsClothingSuppressed(*d)))
        return;
    const ItemInfo* item = FindAvatarItem(chestItem);
    const int32_t kind = GetItemVisualKind(item);
    if (firstPass && kind != 11)
        return;
    int32_t column = firstPass ? 1 : 0;
    if (kind == 4 || kind == 7 || kind == 24)
        column = static_cast<int32_t>((GetAvatarHost().GetSystemTick() / 200) % 2);
    if (kind == 23 || kind == 24)
        y -= 16.0f * m_scale.y;
    color = LayerColor::Override(*d, LayerColor::Rainbow(item, color));
    const bool twoColor = LayerColor::IsTwoColorKind(kind) && LayerColor::IsOpaque(color);
    DrawItemCell(item, column, {x, y}, twoColor ? CombineColors(LayerColor::FirstColor(item), color, 1.0f) : color,
                 facingLeft);
    if (twoColor)
        DrawItemCell(item, column + 1, {x, y}, LayerColor::TwoColorOverlay(item, color), facingLeft);
}

void AvatarRenderer::RenderShirtLayer(float x, float y, int32_t shirt, uint32_t skin, uint32_t clothes,
                                      bool facingLeft)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || shirt == 0 || d->m_isDisguised || d->IsBodyHiddenByFeetItem(false))
        return;
    if (!IsClothingSuppressed(*d) &&
        OfferLayerToWornObjects(*this, *d, LayerSkipRule::Replaces, 1, ObjectOfItem(shirt),
                                [&](AvatarRenderObject& object) {
                                    object.RenderShirt(x, y, shirt, skin, clothes, facingLeft);
                                }))
        return;
    const ItemInfo* item = FindAvatarItem(shirt);
    const int32_t kind = GetItemVisualKind(item);
    const int32_t column = TwoFrameColumn(kind);
    uint32_t color = kind == 14 ? skin : clothes;
    color = LayerColor::Override(*d, LayerColor::Rainbow(item, color));
    color = LayerColor::TwoColorBase(item, clothes, color);
    DrawItemCell(item, column, {x, y}, color, facingLeft);
    if (kind == 19 || kind == 45)
        DrawItemCell(item, column + 1, {x, y}, LayerColor::PulseAlpha(item, color, GetAvatarHost().GetNowTick()),
                     facingLeft);
    if (LayerColor::IsTwoColorKind(kind) && LayerColor::IsOpaque(color))
        DrawItemCell(item, column + 1, {x, y}, LayerColor::TwoColorOverlay(item, clothes), facingLeft);
}

void AvatarRenderer::RenderBackFrontLayer(float x, float y, int32_t back, uint32_t clothes, bool facingLeft)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || back == 0 || back == 9088 || d->m_isDisguised || d->IsBodyHiddenByFeetItem(false))
        return;
    if (OfferLayerToWornObjects(*this, *d, LayerSkipRule::AnyMatch, 6, ObjectOfItem(back),
                                [&](AvatarRenderObject& object) {
                                    object.RenderBackFront(x, y, back, clothes, facingLeft);
                                }))
        return;
    const ItemInfo* item = FindAvatarItem(back);
    if (!item || !(item->flags & 0x2000))
        return;
    const uint32_t color = LayerColor::Override(*d, LayerColor::Rainbow(item, clothes));
    DrawItemCell(item, 1, {x, y}, color, facingLeft);
}

void AvatarRenderer::RenderPantsLayer(float x, float y, int32_t pants, uint32_t clothes, uint32_t tint,
                                      bool facingLeft, int32_t mode)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || d->m_isDisguised || d->IsBodyHiddenByFeetItem(false))
        return;
    // A team battle dresses every side in its team's pants.
    if (d->m_battleTeam != 255 && pants >= 1812 && pants <= 1820)
        pants = 1812 + 2 * d->m_battleTeam;
    if (OfferLayerToWornObjects(*this, *d, LayerSkipRule::Replaces, 2, ObjectOfItem(pants),
                                [&](AvatarRenderObject& object) {
                                    object.RenderPants(x, y, pants, clothes, tint, facingLeft, mode);
                                }))
        return;
    const bool legsAllowed = (pants != 0 || !d->IsInvisible()) && !d->m_legsExtended;
    const uint32_t legTint = tint != 0 ? tint : m_bodyColor;
    if (mode == -1) {
        if (pants == 0)
            return;
        const ItemInfo* item = FindAvatarItem(pants);
        const uint32_t color = LayerColor::Override(*d, LayerColor::Rainbow(item, clothes));
        DrawItemCell(item, 0, {x, y}, LayerColor::TwoColorBase(item, color, color), facingLeft);
        if (LayerColor::IsTwoColorKind(GetItemVisualKind(item)) && LayerColor::IsOpaque(color))
            DrawItemCell(item, 1, {x, y}, LayerColor::TwoColorOverlay(item, color), facingLeft);
    } else if (mode == 0 || mode == 1) {
        if (legsAllowed)
            RenderLegs(x, y, legTint, facingLeft, mode);
    } else if (legsAllowed) {
        DrawFrame(m_pPlayerSit, mode, 1, {x, y + 8.0f * m_scale.y}, m_scale, 2, legTint, 0.0f, {}, facingLeft);
    }
}

// Bare feet are the cell of item 832 on the sheet of item 250.
void AvatarRenderer::RenderFeetLayer(float x, float y, int32_t item, float legShift, uint32_t skin, uint32_t clothes,
                                     bool facingLeft)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || d->m_isDisguised || d->IsInvisible())
        return;
    const auto feetObjects = [item](const AvatarRenderObject& object) {
        return item != 0 && object.m_itemId == item;
    };
    if (OfferLayerToWornObjects(*this, *d, LayerSkipRule::Replaces, 3, feetObjects, [&](AvatarRenderObject& object) {
            object.RenderFeet(x, y, item, legShift, skin, clothes, facingLeft, false);
        }))
        return;
    if (d->GetWornObjectFlags() & kWornFlagNoLegs)
        return;
    if (item == 0) {
        const ItemInfo* bareCell = FindAvatarItem(832);
        const ItemInfo* bareSheet = FindAvatarItem(250);
        if (bareCell && bareSheet)
            DrawFrame(GetAvatarItemSheet(bareSheet), bareCell->textureX, bareCell->textureY, {x, y - legShift}, m_scale,
                      2, skin, 0.0f, {}, facingLeft);
        return;
    }
    const ItemInfo* feet = FindAvatarItem(item);
    if (!GetAvatarItemSheet(feet)) {
        ReportMissingFeetSheet();
        return;
    }
    const uint32_t color = LayerColor::Override(*d, LayerColor::Rainbow(feet, clothes));
    DrawItemCell(feet, TwoFrameColumn(GetItemVisualKind(feet)), {x, y - legShift},
                 LayerColor::TwoColorBase(feet, clothes, color), facingLeft);
}

// Every avatar wearing the item asks again each frame: one line a second is enough.
void AvatarRenderer::ReportMissingFeetSheet()
{
    const uint32_t now = GetAvatarHost().GetSystemTick();
    if (m_shoeErrorLogged && now - m_lastShoeErrorTick < kShoeErrorIntervalMs)
        return;
    m_shoeErrorLogged = true;
    m_lastShoeErrorTick = now;
    LogMessage("Error with shoes!");
}

void AvatarRenderer::RenderHairLayer(float x, float y, int32_t hair, uint32_t clothes, bool facingLeft)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || hair == 0 || d->m_isDisguised || (d->GetWornObjectFlags() & kWornFlagWornBody))
        return;
    if (!PlaceForHiddenBody(true, y))
        return;
    if (OfferLayerToWornObjects(*this, *d, LayerSkipRule::AnyMatch, 7, ObjectOfItem(hair),
                                [&](AvatarRenderObject& object) {
                                    object.RenderHair(x, y, hair, clothes, facingLeft);
                                }))
        return;
    const ItemInfo* item = FindAvatarItem(hair);
    const int32_t kind = GetItemVisualKind(item);
    const bool opaque = LayerColor::IsOpaque(clothes);
    uint32_t color = clothes;
    if (opaque && d->m_hairColor != 0)
        color = CombineColors(clothes, d->m_hairColor, 1.0f);
    int32_t column = TwoFrameColumn(kind);
    if (kind == 16)
        column = static_cast<int32_t>((GetAvatarHost().GetSystemTick() / 200) % 2);
    if (kind == 12 || kind == 17)
        y += 16.0f * m_scale.y;
    else if (kind == 47 || kind == 48)
        y += 10.0f * m_scale.y;
    const bool twoColor = LayerColor::IsTwoColorKind(kind) && opaque;
    if (twoColor) {
        color = CombineColors(LayerColor::FirstColor(item), clothes, 1.0f);
        if (d->m_hairColor != 0)
            color = CombineColors(color, d->m_hairColor, 1.0f);
    }
    color = LayerColor::Override(*d, LayerColor::Rainbow(item, LayerColor::BodyForm(m_bodyForm, color)));
    const CL_Vec2<float> head = HeadPoint(*d, x, y, m_scale);
    DrawItemCell(item, column, head, color, facingLeft);
    if (twoColor) {
        uint32_t overlay = LayerColor::TwoColorOverlay(item, clothes);
        if (d->m_hairColor != 0)
            overlay = CombineColors(overlay, d->m_hairColor, 1.0f);
        DrawItemCell(item, column + 1, head, LayerColor::BodyForm(m_bodyForm, overlay), facingLeft);
    }
}

void AvatarRenderer::RenderHatLayer(float x, float y, int32_t hat, uint32_t clothes, bool facingLeft)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || hat == 0 || d->m_isDisguised)
        return;
    if (!PlaceForHiddenBody(true, y))
        return;
    const float hookY = (hat == 8070 || hat == 8072 || hat == 8074) ? y - 16.0f * m_scale.y : y;
    if (OfferLayerToWornObjects(*this, *d, LayerSkipRule::AnyMatch, 0, ObjectOfItem(hat),
                                [&](AvatarRenderObject& object) {
                                    object.RenderHat(x, hookY, hat, clothes, facingLeft);
                                }))
        return;
    const ItemInfo* item = FindAvatarItem(hat);
    const int32_t kind = GetItemVisualKind(item);
    const int32_t column = TwoFrameColumn(kind);
    const uint32_t argument = LayerColor::BodyForm(m_bodyForm, clothes);
    uint32_t color = LayerColor::TwoColorBase(item, clothes, clothes);
    color = LayerColor::Override(*d, LayerColor::Rainbow(item, LayerColor::BodyForm(m_bodyForm, color)));
    const CL_Vec2<float> head = HeadPoint(*d, x, y, m_scale);
    DrawItemCell(item, column, head, color, facingLeft);
    if (LayerColor::IsTwoColorKind(kind) && LayerColor::IsOpaque(clothes))
        DrawItemCell(item, column + 1, head, LayerColor::TwoColorOverlay(item, argument), facingLeft);
}

void AvatarRenderer::RenderFrontArmLayer(float x, float y, float angle, int32_t hand, uint32_t skin,
                                         uint32_t clothes, bool facingLeft, uint32_t tint)
{
    AvatarRenderData* d = m_pAvatarRenderData;
    if (!d || d->m_isDisguised || d->IsBodyHiddenByFeetItem(false) || d->IsIdleCovered())
        return;
    if (hand == 3300)
        hand = 0;
    const uint32_t handClothes = hand == 9316 ? skin : clothes;
    const bool suppressed = IsClothingSuppressed(*d);
    const auto handObjects = [hand, suppressed](const AvatarRenderObject& object) {
        return hand != 0 && object.m_itemId == hand && (!suppressed || object.m_handLayerAlways);
    };
    if (OfferLayerToWornObjects(*this, *d, LayerSkipRule::Replaces, 5, handObjects, [&](AvatarRenderObject& object) {
            if (object.ShouldDrawHandItem())
                object.RenderHandItem(x, y, angle, hand, skin, handClothes, facingLeft, tint);
        }))
        return;
    if (d->IsInvisible())
        return;
    RenderFrontArm(x, y, skin, clothes, facingLeft, nullptr);
    const ItemInfo* item = hand != 0 ? FindAvatarItem(hand) : nullptr;
    if (!item)
        return;
    const float f = facingLeft ? 1.0f : 0.0f;
    const CL_Vec2<float> shoulder{x - 7.0f * m_scale.x + 14.0f * m_scale.x * f, y - 14.0f * m_scale.y};
    DrawFrame(GetAvatarItemSheet(item), item->textureX, item->textureY, shoulder, m_scale, 5,
              LayerColor::Override(*d, handClothes), (1.0f - 2.0f * f) * angle, {0.0f, 1.0f}, facingLeft);
}
